#include "sim/RaceRecorder.h"

#include <algorithm>
#include <cmath>

#include "ai/AIControl.h"
#include "platform/core/GameObject.h"
#include "platform/core/Transform.h"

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
    playerFinishPoints_ = gc->playerMoto->progress.hasPassedPoint;
    finishTime[static_cast<std::size_t>(gc->playerLoadID)] = gc->levelTime;
  }
  for (std::size_t i = 0; i < gc->motoCtrl.size(); ++i) {
    const BikeControl* c = gc->motoCtrl[i];
    if (!c) continue;
    if (c->crash && !wasCrashed_[i]) ++crashes[i];
    wasCrashed_[i] = c->crash;
    topSpeed[i] = std::max(topSpeed[i], c->speed);
    if (finishTime[i] < 0.0 && gc->startRace) watchHealth(i, *c);
    if (finishTime[i] >= 0.0 || static_cast<int>(i) == gc->playerLoadID || gc->hasKnockOut[i]) continue;
    if (c->hasCompleteRace) {
      finishTime[i] = raceSeconds;
    } else if (playerFinishPoints_ > 0.f && c->progress.hasPassedPoint >= playerFinishPoints_) {
      finishTime[i] = raceSeconds;
      finishByProgress[i] = true;
    }
  }
}

}  // namespace rivora

namespace rivora {

// Where the bike is against its middle lane: below it (through the road or over the edge), far beside it (past
// the run-off) or not upright. The nearest lane segment is searched round the bike's own cursor only.
void RaceRecorder::watchHealth(std::size_t i, const BikeControl& c) {
  if (seen_[i] != &c) {  // a new race controller's bike: look its driver up once
    seen_[i] = &c;
    drivers_[i] = c.gameObject().getComponent<AIControl>();
  }
  if (drivers_[i]) recoveriesInRace[i] = drivers_[i]->stuckResets;
  const std::vector<rv::Vector3>& lane = c.progress.mWayPoints;
  const int n = static_cast<int>(lane.size());
  if (n < 2 || c.crash) return;
  const rv::Vector3 pos = c.transform().position();
  const int prev = std::clamp(c.progress.previousTargetCursor, 0, n - 1);
  deepestBelowLane[i] = std::max(deepestBelowLane[i], lane[static_cast<std::size_t>(prev)].y - pos.y);
  // The nearest segment by squared distance in double (exact for these float differences, so it orders them as
  // their lengths do), then one length for it: the same figure as the least of the five lengths.
  float nearX = 0.f, nearZ = 0.f;
  double nearest2 = -1.0;
  int from = ((prev - 2) % n + n) % n;  // two segments either side of the cursor's, round the closed lane
  for (int d = -2; d <= 2; ++d) {
    const int to = from + 1 == n ? 0 : from + 1;
    const rv::Vector3& a = lane[static_cast<std::size_t>(from)];
    const rv::Vector3& b = lane[static_cast<std::size_t>(to)];
    from = to;
    const float abx = b.x - a.x, abz = b.z - a.z, apx = pos.x - a.x, apz = pos.z - a.z;
    const float len2 = abx * abx + abz * abz;
    const float t = len2 > 0.f ? std::clamp((apx * abx + apz * abz) / len2, 0.f, 1.f) : 0.f;
    const float dx = apx - abx * t, dz = apz - abz * t;
    const double d2 = static_cast<double>(dx) * dx + static_cast<double>(dz) * dz;
    if (nearest2 < 0.0 || d2 < nearest2) {
      nearest2 = d2;
      nearX = dx;
      nearZ = dz;
    }
  }
  widestOffLane[i] = std::max(widestOffLane[i], std::min(1e9f, std::hypot(nearX, nearZ)));
  if (c.transform().up().y < 0.5f) ++flippedSteps[i];  // more than 60 degrees off upright
}

}  // namespace rivora
