#pragma once

#include "core/ExecutionOrder.h"
#include "platform/core/Component.h"
#include "platform/core/Vector3.h"

namespace rivora {

class BikeControl;

/// Watches a headless free ride from a persistent object, across the scene reloads that restart the ride: fixed
/// steps, the distance ridden, crashes (the moments the bike's crash flag rises), restarts (a new ride scene after
/// the first), the top speed and the lowest point the bike reached.
class FreeRideRecorder : public rv::Behaviour<FreeRideRecorder> {
 public:
  static constexpr int executionPriority = ExecutionOrder::RaceRecorder;

  long fixedSteps = 0;
  long ridingSteps = 0;        ///< steps with a bike in the scene
  double distance = 0.0;       ///< m on the ground plane
  int crashes = 0;
  int restarts = 0;            ///< rides begun again at a spawn point
  float topSpeed = 0.f;        ///< km/h
  float lowestY = 0.f;         ///< m, lowest bike position seen
  float spawnY = 0.f;          ///< m, height of the first spawn
  bool seenBike = false;

  FreeRideRecorder() = default;
  FreeRideRecorder(const FreeRideRecorder&) = default;

  void fixedUpdate() override;

 private:
  const BikeControl* bike_ = nullptr;
  rv::Vector3 last_;
  bool wasCrashed_ = false;
  double sceneTime_ = 0.0;
};

}  // namespace rivora
