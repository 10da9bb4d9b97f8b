#pragma once
#include <array>

#include "platform/core/Component.h"

namespace rivora {

/// Watches a headless race from a persistent object: counts fixed steps, each bike's crashes (the moments its crash
/// flag rises) and top speed, and when each bike finished, for the race report. Bikes are by load index of the
/// current race controller.
///
/// Once the player's race is complete the track's lines count nothing more, so a bike still racing then is timed
/// by its progress: it finishes when it has passed as many waypoints as the player had at the player's finish.
class RaceRecorder : public rv::Behaviour<RaceRecorder> {
 public:
  /// Last of all, so it sees each step's outcome.
  static constexpr int executionPriority = 1000;

  long fixedSteps = 0;
  double raceSeconds = 0.0;  ///< since the countdown ended
  std::array<int, 6> crashes{};
  std::array<float, 6> topSpeed{};      ///< BikeControl::speed units
  std::array<double, 6> finishTime{};   ///< race seconds; negative while the bike has not finished
  std::array<bool, 6> finishByProgress{};  ///< timed by progress after the player's finish

  RaceRecorder() { finishTime.fill(-1.0); }
  RaceRecorder(const RaceRecorder&) = default;

  void fixedUpdate() override;

 private:
  std::array<bool, 6> wasCrashed_{};
  float playerFinishPoints_ = -1.f;
};

}  // namespace rivora
