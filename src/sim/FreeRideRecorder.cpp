#include "sim/FreeRideRecorder.h"

#include <algorithm>
#include <cmath>

#include "bike/BikeControl.h"
#include "platform/core/Time.h"
#include "platform/core/Transform.h"
#include "race/GameController.h"

namespace rivora {

void FreeRideRecorder::fixedUpdate() {
  ++fixedSteps;
  const GameController* gc = GameController::instance;
  const BikeControl* bike = gc && GameController::isFreePlay ? gc->playerMoto : nullptr;
  if (!bike) return;
  ++ridingSteps;
  const rv::Vector3 pos = bike->transform().position();
  // A reloaded scene may put its new bike where the old one was in memory: its clock starting again tells.
  const double sceneTime = time().time;
  const bool newRide = bike != bike_ || sceneTime < sceneTime_;
  sceneTime_ = sceneTime;
  if (newRide) {
    if (bike_) ++restarts;
    if (!seenBike) {
      spawnY = lowestY = pos.y;
      seenBike = true;
    }
    bike_ = bike;
    last_ = pos;
    wasCrashed_ = bike->crash;
  }
  distance += std::hypot(pos.x - last_.x, pos.z - last_.z);
  last_ = pos;
  if (bike->crash && !wasCrashed_) ++crashes;
  wasCrashed_ = bike->crash;
  topSpeed = std::max(topSpeed, bike->speed);
  lowestY = std::min(lowestY, pos.y);
}

}  // namespace rivora
