#pragma once
#include <array>
#include <cstdint>
#include <nlohmann/json_fwd.hpp>
#include <optional>
#include <string>
#include <vector>

namespace rivora {

/// Everything a replay needs besides its frames to run its race again, and what the race came to when it was run:
/// the game and content it ran on, the race as the menus set it up, the generator's state at the race's load, the
/// rider, and every bike's state hash of each second of race (50 fixed steps), which a re-run must match.
struct ReplayHeader {
  std::string gameVersion;
  /// A digest of the content the race read (data tables, lanes, tracks, scenes): a race on other content is
  /// another race.
  std::uint64_t contentDigest = 0;

  // The race as set up.
  int track = 0;            ///< 0..17
  int level = 0;            ///< career level 1..67; 0 for a quick race or a career-style race of its own
  bool quickRace = false;   ///< from the quick race list
  /// A career-style race on a track from a level record of its own (`sim --track N --method …`).
  bool customLevel = false;
  int method = 1;           ///< PlayMethod value
  int laps = 1;
  int difficulty = 2;       ///< 1..3
  float knockOutInterval = 10.f;  ///< s
  int bike = 0;             ///< 0..14
  int bikeLevel = 1;        ///< 1..6
  int paint = 0;            ///< the player's colour index
  std::uint64_t seed = 0;   ///< the run's `--seed`
  /// The gameplay generator's state when the race's load began: a race started after a walk through the menus
  /// has drawn from it before.
  std::array<std::uint32_t, 4> randomState{};
  std::string playerName;
  /// The device counted as one with memory to spare (the race scene then has its full dressing).
  bool goodDevice = true;
  /// Recorded in the game rather than by a headless run: the frames start with the loading screen's first frame,
  /// the load having been asked for in a menu frame that is not kept; a re-run loads in a frame of no time, with
  /// the fixed steps' owed time (`fixedAccumulator`, s) carried over.
  bool startsAtLoad = false;
  double fixedAccumulator = 0.0;
  std::string date;         ///< local time the race was run, "YYYY-MM-DD HH:MM:SS"
  /// What the run did once the race was over, so that its report can be made again.
  float runOnSeconds = 0.f;
  float maxSeconds = 600.f;
  bool results = false;

  // What the race came to.
  bool completed = false;
  bool failed = false;
  float levelTime = 0.f;    ///< the race clock at the end (s)
  /// The player's finish (race s), or a negative value when the player did not finish.
  double playerTime = -1.0;
  int playerRank = 0;       ///< 1-based; 0 unknown
  /// The player's fastest lap (race s); negative without a whole lap.
  double bestLap = -1.0;
  long fixedSteps = 0;
  /// Every bike's state (pose, velocity, speed, progress) hashed at each full second of fixed steps.
  std::vector<std::uint64_t> stateHashes;

  nlohmann::json toJson() const;
  /// Reads what toJson wrote; nullopt with `error` set for anything missing, of the wrong type or out of range.
  static std::optional<ReplayHeader> fromJson(const nlohmann::json& j, std::string& error);
};

}  // namespace rivora
