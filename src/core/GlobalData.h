#pragma once
#include <array>
#include <cstdint>
#include <string>

#include "core/GameState.h"
#include "core/LevelStruct.h"
#include "core/PlayMethod.h"
#include "core/RaceType.h"

namespace rivora {

/// The record of the current play that carries the player's choices from one scene to the next: track, bike,
/// colour, race type and rule, career level, laps, game state and a few device and settings flags. Static only;
/// what must outlive the process lives in GameData, which fills this record once at start-up (`init`). The
/// process-start values are the ones `reset` sets.
///
/// It is the one record of a race's set-up: whoever picks the race (the menus, the `sim`, `play` and `screenshot`
/// commands, and the race controller's development switch) writes it here once, before the race scene is built,
/// and everything in the race reads the track, rule, laps, level and bike from here. What the race derives from it
/// (difficulty, the AI's bike, a career race's laps) is worked out once, by the race controller's start-up.
class GlobalData {
 public:
  GlobalData() = delete;

  static constexpr std::int32_t motoColorNum = 5;  ///< paint colours per bike
  static constexpr std::int32_t MAX_LAPS = 9;
  static constexpr std::int32_t MIN_LAPS = 1;
  static constexpr std::int32_t motoCount = 15;    ///< bikes, ids 0..14
  static constexpr std::int32_t motoMaxLevel = 6;  ///< highest upgrade level of a bike
  static constexpr std::int32_t flagCount = 4;     ///< country flags
  static constexpr bool isTest = false;
  static constexpr std::int32_t jumlahLavel = 67;  ///< career levels

  static std::array<std::string, 6> rankString;
  /// Colour a bike gets when none has been saved for it.
  static std::array<std::int32_t, motoCount> motoDefaultColorIndex;
  static PlayMethod currentPlayMethod;
  static std::int32_t currentColorIndex;
  static std::int32_t currentTrackID;  ///< 0..17
  static std::int32_t currentPlayerMotoID;
  /// Laps to ride: a quick race's 1 comes with the pick, a career race's from its level as the race starts.
  static std::int32_t laps;
  /// The device can afford the optional effects (in-race music, skid marks, win particles, rich materials).
  static bool isGoodDevice;
  static GameState gameState;
  static GameState previousState;
  static RaceType currentRaceType;
  /// Steering by tilting the device rather than with the on-screen buttons.
  static bool isGravityControl;
  /// The last race unlocked the next career level; the career map shows it once and clears the flag.
  static bool unlockNextLevelSuccess;
  /// The VR ride went back to the menu with the back key (the menu reads it as MainMenuGameControl::isVrBack: the
  /// ride sits beside the menu and cannot name it).
  static bool isVrBack;
  static LevelStruct currentLevel;
  static bool canPressVedioReward;
  /// Prize multiplier of finishing rank 1..6.
  static std::array<float, 6> rewardRatioWithRank;

  /// Takes the current track, bike, steering and the bike's colour from the saved progress (after GameData::init).
  static void init();

  /// A career level was picked: its record, its track and its rule, in a career race. (A career race's laps come
  /// from the level when the race starts.)
  static void chooseLevel(const LevelStruct& level);
  /// A quick race on track `trackID` was picked: one lap of the lap race.
  static void chooseQuickRace(std::int32_t trackID);

  /// Sets every field to its process-start value (this runs once before main). The game never calls it again;
  /// tests and tools that run several start-ups in one process do.
  static void reset();
};

}  // namespace rivora
