#pragma once
#include <array>

#include "platform/core/Component.h"

namespace rivora {

/// Watches a headless race from a persistent object: counts fixed steps, each bike's crashes (the moments its crash
/// flag rises) and top speed, for the race report. Bikes are by load index of the current race controller.
class RaceRecorder : public rv::Behaviour<RaceRecorder> {
 public:
  /// Last of all, so it sees each step's outcome.
  static constexpr int executionPriority = 1000;

  long fixedSteps = 0;
  std::array<int, 6> crashes{};
  std::array<float, 6> topSpeed{};  ///< BikeControl::speed units

  void fixedUpdate() override;

 private:
  std::array<bool, 6> wasCrashed_{};
};

}  // namespace rivora
