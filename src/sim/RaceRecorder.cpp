#include "sim/RaceRecorder.h"

#include <algorithm>

#include "bike/BikeControl.h"
#include "platform/core/Time.h"
#include "race/GameController.h"

namespace rivora {

void RaceRecorder::fixedUpdate() {
  ++fixedSteps;
  const GameController* gc = GameController::instance;
  if (!gc) return;
  if (gc->startRace) raceSeconds += time().deltaTime;
  if (gc->hasComplete && !gc->isFailed && playerFinishPoints_ < 0.f && gc->playerMoto) {
    playerFinishPoints_ = gc->playerMoto->hasPassedPoint;
    finishTime[static_cast<std::size_t>(gc->playerLoadID)] = gc->levelTime;
  }
  for (std::size_t i = 0; i < gc->motoCtrl.size(); ++i) {
    const BikeControl* c = gc->motoCtrl[i];
    if (!c) continue;
    if (c->crash && !wasCrashed_[i]) ++crashes[i];
    wasCrashed_[i] = c->crash;
    topSpeed[i] = std::max(topSpeed[i], c->speed);
    if (finishTime[i] >= 0.0 || static_cast<int>(i) == gc->playerLoadID || gc->hasKnockOut[i]) continue;
    if (c->hasCompleteRace) {
      finishTime[i] = raceSeconds;
    } else if (playerFinishPoints_ > 0.f && c->hasPassedPoint >= playerFinishPoints_) {
      finishTime[i] = raceSeconds;
      finishByProgress[i] = true;
    }
  }
}

}  // namespace rivora
