#include "bike/TrackProgress.h"

#include <algorithm>
#include <cstddef>
#include <utility>

#include "bike/LaneDriver.h"
#include "bike/LaneRecovery.h"
#include "core/AIWayPointReader.h"
#include "core/LaneWalker.h"
#include "core/TrackData.h"
#include "platform/core/Log.h"
#include "platform/core/MathUtil.h"

namespace rivora {

using rv::MathUtil;
using rv::Vector2;
using rv::Vector3;

namespace {

constexpr float PASSED_AT = 0.8f;        // of the way to the waypoint ahead, where it counts as passed
constexpr float RECOVERY_LIFT = 0.2f;    // m, applied twice: a crashed bike lands 0.4 above the lane line

}  // namespace

// ---------------------------------------------------------------------------------------------------------------
// The lanes

bool TrackProgress::loadLanes(rv::Resources* resources, int trackID, int slot, const std::string& owner) {
  mWayPoints.clear();
  lWayPoints.clear();
  rWayPoints.clear();
  wayPointsCount = 0;
  const bool loaded = [&] {
    const std::vector<std::string> files = TrackData::wayPointFiles(trackID);
    if (files.empty()) {
      rv::Log::error(owner, ": track ", trackID, " is not in the track list; the bike has no waypoints");
      return false;
    }
    if (!resources) {
      rv::Log::error(owner, ": no resource store to read the waypoints of track ", trackID,
                     " from; the bike has no waypoints");
      return false;
    }
    std::string mName, lName, rName;
    if (TrackData::isDragTrack(trackID)) {
      // A drag lane per start slot: the bike keeps to its own in all three lists.
      if (slot < 0 || slot >= static_cast<int>(files.size())) {
        rv::Log::error(owner, ": start slot ", slot, " has no lane on drag track ", trackID,
                       "; the bike has no waypoints");
        return false;
      }
      mName = lName = rName = files[static_cast<std::size_t>(slot)];
    } else {
      mName = files[0];
      lName = files[1];
      rName = files[2];
    }
    // The reader answers the number of points it read, so the count and the middle list always agree.
    wayPointsCount = AIWayPointReader::getWayPointsCount(*resources, mName);
    mWayPoints = AIWayPointReader::getWayPoints(*resources, mName);
    lWayPoints = AIWayPointReader::getWayPoints(*resources, lName);
    rWayPoints = AIWayPointReader::getWayPoints(*resources, rName);
    for (const auto& [name, lane] : {std::pair{&lName, &lWayPoints}, std::pair{&rName, &rWayPoints}}) {
      if (static_cast<int>(lane->size()) == wayPointsCount) continue;
      rv::Log::error(owner, ": waypoint lane \"", *name, "\" has ", lane->size(), " points but \"", mName, "\" has ",
                     wayPointsCount, "; the AI keeps to the middle lane there");
      // Where the side lane has no point, the middle lane's stands in; points past the middle lane's are never
      // reached.
      const std::size_t kept = std::min(lane->size(), mWayPoints.size());
      lane->resize(kept);
      lane->insert(lane->end(), mWayPoints.begin() + static_cast<std::ptrdiff_t>(kept), mWayPoints.end());
    }
    return wayPointsCount > 0;
  }();
  markBends();
  return loaded;
}

void TrackProgress::markBends() {
  const LaneWalker lane(mWayPoints);
  const int n = wayPointsCount;
  isBendRoad.assign(static_cast<std::size_t>(n), false);
  for (int i = 0; i < n; ++i) {
    const Vector3& p = lane.point(i);
    const float legs = Vector2::angle(MathUtil::xz(lane.point(lane.next(i)) - p),
                                      MathUtil::xz(lane.point(lane.previous(i)) - p));
    isBendRoad[static_cast<std::size_t>(i)] = legs < bendRoadAngleValue;  // a straight run gives 180
  }
}

void TrackProgress::toStartLine() {
  currentTargetCursor = 0;
  previousTargetCursor = wayPointsCount - 1;
}

// ---------------------------------------------------------------------------------------------------------------
// The cursor

void TrackProgress::getTarget(const Vector3& bodyPosition, int gear, bool ai) {
  const LaneWalker lane(mWayPoints);
  const int n = lane.count();
  if (n == 0) return;
  if (currentTargetCursor < 0 || currentTargetCursor >= n) currentTargetCursor = 0;  // a lane shorter than before

  previousTargetCursor = lane.previous(currentTargetCursor);
  targetToPreviousDirection = MathUtil::xz(lane.point(previousTargetCursor) - lane.point(currentTargetCursor));
  previousTotargetDirection = -targetToPreviousDirection;

  // Riding forwards in reverse while facing back still moves along the track.
  const bool forward = (!isWrongDirection && gear >= 1) || (isWrongDirection && gear == 0);
  const Vector3& pos = bodyPosition;
  // No bike passes the whole lane in one frame: the cap only stops a lane folded over itself from looping.
  int steps = 0;
  if (forward) {
    // The waypoint counts as passed 80% of the way to it, so the cursor is ahead before the bike gets there.
    targetToMotoDirection = MathUtil::xz(
        pos - Vector3::lerp(lane.point(previousTargetCursor), lane.point(currentTargetCursor), PASSED_AT));
    while (Vector2::dot(targetToPreviousDirection, targetToMotoDirection) < 0.f && steps++ < n) {
      currentTargetCursor = lane.next(currentTargetCursor);
      if (ai && ++changeRoadHasCount >= changeRoadCount) {
        if (thisAi) thisAi->getCurrentRoad();
        changeRoadHasCount = 0;
      }
      hasPassedPoint += 1.f;
      previousTargetCursor = lane.previous(currentTargetCursor);
      targetToPreviousDirection = MathUtil::xz(lane.point(previousTargetCursor) - lane.point(currentTargetCursor));
      previousTotargetDirection = -targetToPreviousDirection;
      targetToMotoDirection = MathUtil::xz(pos - lane.point(currentTargetCursor));
    }
  } else {
    previousToMotodirection = MathUtil::xz(pos - lane.point(previousTargetCursor));
    while (Vector2::dot(previousTotargetDirection, previousToMotodirection) < 0.f && steps++ < n) {
      currentTargetCursor = lane.previous(currentTargetCursor);
      hasPassedPoint -= 1.f;
      previousTargetCursor = lane.previous(currentTargetCursor);
      previousTotargetDirection = MathUtil::xz(lane.point(currentTargetCursor) - lane.point(previousTargetCursor));
      previousToMotodirection = MathUtil::xz(pos - lane.point(previousTargetCursor));
    }
  }
}

bool TrackProgress::recogniseDirection(const Vector3& bodyForward) const {
  return Vector2::dot(MathUtil::xz(bodyForward), previousTotargetDirection) < 0.f;
}

// ---------------------------------------------------------------------------------------------------------------
// Recovery

bool TrackProgress::crashLanding(Vector3& position, Vector3& lookTarget) {
  const LaneWalker lane(mWayPoints);
  const int n = lane.count();
  if (n == 0) return false;
  if (currentTargetCursor < 0 || currentTargetCursor >= n) currentTargetCursor = 0;
  if (previousTargetCursor < 0 || previousTargetCursor >= n) previousTargetCursor = lane.previous(currentTargetCursor);
  // previousToMotodirection is only updated by a backward walk, so after riding forwards it is zero and the bike
  // goes back to the previous waypoint.
  const LaneRecovery::Spot spot = LaneRecovery::levelWith(lane.point(previousTargetCursor),
                                                          lane.point(currentTargetCursor), previousToMotodirection,
                                                          targetToPreviousDirection);
  isoToPreviousDis = spot.along;
  tempPos = spot.point + Vector3::up() * RECOVERY_LIFT;
  position = tempPos + Vector3::up() * RECOVERY_LIFT;
  nextCursor = lane.next(currentTargetCursor);
  lookTarget = lane.point(nextCursor);
  return true;
}

}  // namespace rivora
