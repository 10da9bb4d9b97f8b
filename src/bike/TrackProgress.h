#pragma once
#include <string>
#include <vector>

#include "platform/core/Vector2.h"
#include "platform/core/Vector3.h"

namespace rv {
class Resources;
}

namespace rivora {

class LaneDriver;

/// A bike's progress along its track: the track's three waypoint lanes (on a drag track the bike's own lane in all
/// three), the bends of the middle lane, a cursor on the middle lane's waypoint ahead and the count of waypoints
/// passed, by which the race ranks the bikes, the wrong-way test of the player's bike, and where a crashed bike goes
/// back on the lane. The bike is where its visible body is (`BikeControl::bikeSetting.MainBody`). Free ride has no
/// lanes, so there is no progress there.
///
/// Ground-plane directions are the (x, z) of world vectors; distances are metres.
class TrackProgress {
 public:
  // --- the lanes, shared with the bike's AI driver ---
  std::vector<rv::Vector3> mWayPoints;
  std::vector<rv::Vector3> lWayPoints;
  std::vector<rv::Vector3> rWayPoints;
  int wayPointsCount = 0;            ///< points of the middle lane; the side lanes are loaded with as many
  std::vector<bool> isBendRoad;      ///< per middle-lane point
  float bendRoadAngleValue = 173.f;  ///< degrees; a point whose two legs meet at less than this is a bend

  // --- the cursor on the middle lane ---
  int currentTargetCursor = 0;    ///< the waypoint ahead
  int previousTargetCursor = 0;   ///< the waypoint behind
  float hasPassedPoint = 0.f;     ///< +1 per waypoint passed forwards, −1 per waypoint passed backwards
  bool isWrongDirection = false;  ///< the player's bike faces against the track (set by its frame step)
  rv::Vector2 targetToPreviousDirection;
  rv::Vector2 targetToMotoDirection;
  rv::Vector2 previousTotargetDirection;
  rv::Vector2 previousToMotodirection;
  int changeRoadCount = 5;         ///< an AI bike re-chooses its lane every this many waypoints...
  int changeRoadHasCount = 0;
  LaneDriver* thisAi = nullptr;    ///< ...through its driver

  // --- the last recovery ---
  int nextCursor = 0;             ///< the waypoint the bike was turned to
  float isoToPreviousDis = 0.f;   ///< m along the lane from the previous waypoint
  rv::Vector3 tempPos;            ///< the lane point

  /// Loads the lanes of track `trackID` (from a drag track the lane of start slot `slot`) and marks the bends of
  /// the middle lane; a side lane of another length than the middle one is reported and completed from it, so that
  /// each has a point at every index. `owner` names the bike in the log. Without a lane, false, and none is kept.
  bool loadLanes(rv::Resources* resources, int trackID, int slot, const std::string& owner);
  /// The cursor on waypoint 0 with the last one behind, so that a bike on the start grid passes waypoint 0 first.
  void toStartLine();
  /// Moves the cursor over every waypoint the bike at `bodyPosition` has passed since the last call, counting them
  /// in `hasPassedPoint`: forwards when it faces along the track in a forward `gear` or against it in reverse,
  /// backwards otherwise. An `ai` bike has its driver re-choose its lane every `changeRoadCount` waypoints.
  void getTarget(const rv::Vector3& bodyPosition, int gear, bool ai);
  /// Whether a bike heading `bodyForward` faces against the leg the cursor is on.
  bool recogniseDirection(const rv::Vector3& bodyForward) const;
  const std::vector<rv::Vector3>& getMWayPoints() const { return mWayPoints; }
  /// Where a crashed bike goes back on the middle lane, and the point it is turned to: level with the offset of the
  /// last backward walk (zero after riding only forwards, so the waypoint behind) on the leg behind the cursor, 0.4 m
  /// above it, facing the waypoint after the one ahead. Records the last recovery; false without a lane.
  bool crashLanding(rv::Vector3& position, rv::Vector3& lookTarget);

 private:
  void markBends();
};

}  // namespace rivora
