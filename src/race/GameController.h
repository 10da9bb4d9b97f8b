#pragma once
#include <array>
#include <string>
#include <vector>

#include "bike/RaceStatus.h"
#include "core/ExecutionOrder.h"
#include "core/GameState.h"
#include "platform/core/AnimationCurve.h"
#include "platform/core/Component.h"

namespace rv {
class GameObject;
class Transform;
}  // namespace rv

namespace rivora {

class BikeControl;

/// The race scene's controller, one per "Racing" (and free-ride) scene: has the scene assembly build the race,
/// wires up the six bikes and the AI handicaps, runs the countdown, ranks the bikes every frame (RaceRanking),
/// applies the rules of the race's play method and moves the race through `Play`, `Pause` and `Complete`. What the
/// player sees and hears of all this (HUD and panels, chase camera, minimap, sound) reacts to it through
/// RaceListener.
///
/// Per-bike arrays are indexed by load index, the order of the track's start grid (the player is at 5 on every
/// track). Times are seconds of scaled game time unless a name says otherwise.
class GameController : public rv::Behaviour<GameController>, public RaceStatus {
 public:
  /// Its place in each frame phase: see ExecutionOrder.
  static constexpr int executionPriority = ExecutionOrder::GameController;
  static constexpr int motoNum = 6;
  static constexpr int EndCountShowAds = 1;

  // --- shared by the whole game ---
  // `instance` and `isFreePlay` belong to the live scene and are cleared with it; the others outlive races.
  static GameController* instance;
  static bool isFreePlay;
  /// Development switch: a race started while it is set writes the debug track and bike into GlobalData as its
  /// start-up begins (so the whole race agrees on them) and asks for AI bike 0. The main menu clears it.
  static bool debugMode2;
  static int endCount;
  /// Real seconds since process start when the race scene started.
  static float startTime;

  GameController() = default;
  GameController(const GameController&) = default;

  // --- scene values ---
  bool freePlayGame = false;
  int camSwitchPos = 0;
  std::vector<rv::Transform*> posPlayerFreePlay;
  std::vector<std::string> posPlayerFreePlayPaths;  ///< scene paths, resolved into posPlayerFreePlay at awake
  rv::GameObject* Sky = nullptr;
  /// The race's track and player's bike, copied from GlobalData at start-up (after the debug switch has written its
  /// pick there) and never written again: they cannot differ from the record the rest of the race reads.
  int trackID = 0;
  int playerMotoID = 0;
  int playerLoadID = 0;
  std::array<int, motoNum> aiMotoID{};
  bool startRace = false;
  int startRaceTime = 3;
  rv::AnimationCurve gravityControlCurve;
  rv::AnimationCurve joyControlCurve;
  bool loadAI = true;
  int trackIDForDebug = 0;
  int playerMotoIDForDebug = 0;
  bool testTrackLength = false;
  bool hasComplete = false;
  std::vector<rv::Transform*> miniPoint;
  std::vector<std::string> miniPointPaths;  ///< scene paths, resolved into miniPoint at awake
  std::array<float, motoNum> hasPassPoint{};
  std::array<int, motoNum> rank{};
  float knockOutTime = 10.f;
  float knockOutLeftTime = 10.f;
  float knockOutPassedTime = 0.f;
  int nextKnockOutRank = 6;
  std::array<bool, motoNum> hasKnockOut{};
  float timeTrailTimeLeft = 60.f;
  rv::GameObject* thisRoot = nullptr;
  float levelTime = 0.f;
  rv::Transform* uiCamera = nullptr;
  bool isSwitchVision = false;
  BikeControl* playerMoto = nullptr;
  /// 1..3, worked out once at start-up from GlobalData (the career level's; 3 in a quick race). The race reads it
  /// from here alone: the AI drivers through RaceStatus, the scene assembly as an argument.
  int difficulty = 1;
  std::array<float, 3> aiTorqueRatio{1.2f, 1.1f, 1.f};
  /// The bike every AI rider rides, worked out once at start-up: by career level, or the player's bike in a quick race.
  int aiID = 0;
  float aiTorque = 0.f;
  float aiMaxSpeed = 0.f;
  float timeRewardInTimeTrail = 0.f;
  std::array<float, 4> timeExtraAddAtCount{};
  std::array<float, 3> timeExtraAddWithDifficult{};
  std::array<BikeControl*, motoNum> motoCtrl{};
  std::array<rv::Transform*, motoNum> motoTransform{};
  std::array<bool, motoNum> hasAddFloatPart{};
  bool isFailed = false;
  /// The race was refused when it was set up (no such track, or a bike without the attributes to move): it will
  /// never start, and whoever waits for it can stop waiting.
  bool cannotStart = false;

  // --- operations ---
  void setState(GameState state);
  /// Restarts the same race (the bikes' reset reloads the race scene through the loading screen).
  void reset();
  void startCountTime();
  int getMotoRank(int loadIndex) const { return rank.at(static_cast<std::size_t>(loadIndex)); }
  float getAIPassePoint(int loadIndex) const { return hasPassPoint.at(static_cast<std::size_t>(loadIndex)); }

  /// The AI bike id of a career level: levels 1..4 give 0, 5..8 give 1, ..., 25 and above 6.
  static int aiIDForLevel(int levelID);

  // --- what the bikes and their drivers read (RaceStatus) ---
  bool freeRide() const override { return freePlayGame; }
  bool raceStarted() const override { return startRace; }
  bool raceComplete() const override { return hasComplete; }
  int raceDifficulty() const override { return difficulty; }
  BikeControl* playerBike() const override { return playerMoto; }
  int playerLoadIndex() const override { return playerLoadID; }
  float passedPointsOf(int loadIndex) const override { return getAIPassePoint(loadIndex); }

  // --- engine callbacks ---
  void awake() override;
  void start() override;
  void update() override;
  void onDestroy() override;
  void onApplicationFocus(bool focused) override;

 private:
  void startFreePlay();
  /// The development switch's pick: the debug track and bike into GlobalData.
  void useDebugRace();
  void startRaceScene();
  void wireBikes();
  void applyAIHandicaps();
  void changeLastTwoAITorque();
  void setAiTorqueNormal();
  void computeTimeTrailBudget();
  float timeTrailStartClock() const;
  void countTime();
  void updateRanking();
  void applyRules(float dt);
  void knockOutNext();
  void showCompleteUI();
};

}  // namespace rivora
