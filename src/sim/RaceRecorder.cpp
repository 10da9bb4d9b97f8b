#include "sim/RaceRecorder.h"

#include <algorithm>

#include "bike/BikeControl.h"
#include "race/GameController.h"

namespace rivora {

void RaceRecorder::fixedUpdate() {
  ++fixedSteps;
  const GameController* gc = GameController::instance;
  if (!gc) return;
  for (std::size_t i = 0; i < gc->motoCtrl.size(); ++i) {
    const BikeControl* c = gc->motoCtrl[i];
    if (!c) continue;
    if (c->crash && !wasCrashed_[i]) ++crashes[i];
    wasCrashed_[i] = c->crash;
    topSpeed[i] = std::max(topSpeed[i], c->speed);
  }
}

}  // namespace rivora
