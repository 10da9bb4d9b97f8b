#pragma once
#include <array>
#include <cstddef>

#include "core/ExecutionOrder.h"
#include "platform/core/Component.h"

namespace rivora {

class AIControl;
class BikeControl;

/// Watches a headless race from a persistent object: counts fixed steps, each bike's crashes (the moments its crash
/// flag rises) and top speed, and when each bike finished, for the race report. Bikes are by load index of the
/// current race controller.
///
/// Once the player's race is complete the track's lines count nothing more, so a bike still racing then is timed
/// by its progress: it finishes when it has passed as many waypoints as the player had at the player's finish.
class RaceRecorder : public rv::Behaviour<RaceRecorder> {
 public:
  /// Its place in each frame phase: see ExecutionOrder.
  static constexpr int executionPriority = ExecutionOrder::RaceRecorder;

  long fixedSteps = 0;
  double raceSeconds = 0.0;  ///< since the countdown ended
  std::array<int, 6> crashes{};
  std::array<float, 6> topSpeed{};      ///< BikeControl::speed units
  std::array<double, 6> finishTime{};   ///< race seconds; negative while the bike has not finished
  std::array<bool, 6> finishByProgress{};  ///< timed by progress after the player's finish
  /// Until the bike finished (or to now): times its AI driver put it back on its lane.
  std::array<int, 6> recoveriesInRace{};
  /// Until the bike finished: the most it was ever below the middle lane's waypoint behind it (m), and the
  /// furthest it got from the middle lane on the ground plane (m), out over the run-off towards the barriers.
  std::array<float, 6> deepestBelowLane{};
  std::array<float, 6> widestOffLane{};
  /// Until the bike finished: steps it spent upside down or on its side while not crashed.
  std::array<int, 6> flippedSteps{};

  RaceRecorder() { finishTime.fill(-1.0); }
  RaceRecorder(const RaceRecorder&) = default;

  void fixedUpdate() override;

 private:
  void watchHealth(std::size_t i, const BikeControl& c);

  std::array<bool, 6> wasCrashed_{};
  std::array<const BikeControl*, 6> seen_{};
  std::array<const AIControl*, 6> drivers_{};
  float playerFinishPoints_ = -1.f;
};

}  // namespace rivora
