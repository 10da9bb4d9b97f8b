#pragma once
#include <cstddef>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "core/ExecutionOrder.h"
#include "core/GhostRun.h"
#include "platform/core/Component.h"
#include "race/RaceListener.h"

namespace rv {
class GameObject;
class Transform;
}  // namespace rv

namespace rivora {

/// The race's ghost: records the player's bike at every fixed step of a career or quick race and, when the run
/// becomes its track and rule's best record (the records say so through `keepRun`), keeps it as the ghost of that
/// track and rule (GhostStore), so that the ghost always rides the record run; and, when a ghost is kept and the plain
/// setting `ghosts` is on (the default), shows it as a translucent copy of its bike riding the kept run step for
/// step beside the player, and works out the player's split against it at each lap line and time-trial checkpoint.
///
/// The ghost takes no part in the race: its copy of the bike has meshes only (no body, collider, driver, rider or
/// sound), it is not ranked, and nothing here draws on the race's random generator or touches a bike. Its step
/// counter starts with the first fixed step after the countdown, for the recording and the playback alike, so the
/// ghost stands where the kept run's bike stood that many steps into its race.
class RaceGhost : public rv::Behaviour<RaceGhost>, public RaceListener {
 public:
  /// Its place in each frame phase: see ExecutionOrder.
  static constexpr int executionPriority = ExecutionOrder::RaceGhost;
  /// The plain setting that shows ghosts (1, the default) or hides them (0).
  static constexpr const char* settingKey = "ghosts";
  /// The material every mesh of the ghost's bike is drawn with.
  static constexpr const char* materialPath = "materials/ghostBike";
  /// Room reserved for the recording before the race, in fixed steps (10 minutes): no allocation while racing.
  static constexpr std::size_t reservedSteps = 30000;

  static RaceGhost* instance;

  RaceGhost() = default;
  RaceGhost(const RaceGhost&) = default;

  // --- what the HUD reads ---
  /// A ghost rides in this race.
  bool hasGhost() const { return ghost_.has_value(); }
  /// The player's last split against the ghost, s: negative ahead of it, positive behind.
  float lastSplit() const { return lastSplit_; }
  /// Counts the splits taken this race (0 before the first): a change means a new split to show.
  int splitSerial() const { return splitSerial_; }
  /// The ghost's bike, or null when no ghost rides.
  rv::GameObject* ghostBike() const { return ghostBike_; }
  /// Fixed steps since the countdown ended (0 before it); the pose shown or recorded last was that step's.
  std::size_t raceStep() const { return raceStep_; }
  /// The run being recorded.
  const GhostRun& recording() const { return recording_; }
  /// The ghost's run, when one rides.
  const std::optional<GhostRun>& ghostRun() const { return ghost_; }

  /// The split at a line: `time` against the kept run's `ghostTime`, s (negative: ahead).
  static float splitOf(float time, float ghostTime) { return time - ghostTime; }
  /// A split is ahead of the ghost, or level with it, to the hundredth of a second the HUD shows.
  static bool ahead(float split);
  /// Keeps the run just finished as the ghost of `track` and `rule`: it has become their best record, of `time` s
  /// (the record's), kept in the replay `replay`. False when there is no whole finished run to keep (a failed or
  /// overflowed one, or none since the last start), when the run recorded is of another track or rule, or when it
  /// cannot be written.
  bool keepRun(int track, const std::string& rule, float time, const std::string& replay);

  // --- engine callbacks ---
  void awake() override;
  void fixedUpdate() override;
  void onDestroy() override;

  // --- race events ---
  void raceBuilt(const GameController& race) override;
  void raceRestarted() override;
  void playerLapCounted() override;
  void timeAdded(float seconds) override;
  void raceCompleted() override;

 private:
  void takeSplit(GhostRun::Split::Kind kind);
  /// The kept run of this race's track and rule as its ghost, when ghosts are shown; replaces one shown before.
  void loadGhost();
  void buildGhostBike(int bike);
  void placeGhost();

  std::filesystem::path saveDir_;
  bool racing_ = false;     // a career or quick race with a save folder
  bool recordOn_ = false;   // recording the player's steps
  bool finished_ = false;   // the recording holds a whole finished run, not kept yet
  GhostRun recording_;
  std::optional<GhostRun> ghost_;
  std::optional<float> keptTime_;  // s, the kept run's time (shown or not)
  std::optional<float> shownTime_;  // s, the time of the run the ghost rides
  std::vector<GhostRun::Pose> ghostPoses_;
  rv::GameObject* ghostBike_ = nullptr;
  rv::Transform* ghostBody_ = nullptr;
  std::size_t raceStep_ = 0;
  float lastSplit_ = 0.f;
  int splitSerial_ = 0;
};

}  // namespace rivora
