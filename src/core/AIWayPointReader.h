#pragma once
#include <string>
#include <vector>

#include "platform/core/Vector3.h"

namespace rv {
class Resources;
}

namespace rivora {

/// Reads the waypoint lanes of the tracks: text resources "AIWayPoints/<fileName>" whose first non-empty line is the
/// point count N and whose next N lines are points "x,y,z" in metres, in driving order around a closed loop, with
/// an optional fourth field, the point's speed limit. Further fields are ignored.
///
/// A well-formed file is read as it is. A damaged one never causes a read outside it: a missing resource gives no
/// points; a count line that is not an integer gives no points; a file with fewer point lines than its count gives
/// the points present; a point line without three numbers is skipped. Each such problem is logged with the file
/// and the line number in the file, on the first read of that text only (a race reads a lane several times). A point on the same spot as the one before it (or, for the last
/// point, as the first: the loop closes there) is dropped and logged the same way: a leg of no length has no
/// direction, and a rider aiming along it would never pass it. The count answered is always the number of points
/// read, so the callers' lane lists and counts agree.
class AIWayPointReader {
 public:
  AIWayPointReader() = delete;

  static constexpr const char* folder = "AIWayPoints/";

  /// The text of the last resource read, and the list of the last getWayPoints.
  static std::string originData;
  static std::vector<rv::Vector3> wayPoints;

  static int getWayPointsCount(rv::Resources& resources, const std::string& fileName);
  /// A new list on every call (also kept in `wayPoints`).
  static std::vector<rv::Vector3> getWayPoints(rv::Resources& resources, const std::string& fileName);
  /// Per point its speed limit, or 0 when the line has no fourth field.
  static std::vector<float> getMaxSpeed(rv::Resources& resources, const std::string& fileName);
  /// Length of the closed loop in metres, the last point back to the first included.
  static float getRoadLength(rv::Resources& resources, const std::string& fileName);
  /// "" when the lane gives at least the two points a rider needs to have a direction, else what is wrong
  /// ("AIWayPoints/MWayPoints has 0 points; a lane needs at least 2"). Read as the race reads it.
  static std::string unusable(rv::Resources& resources, const std::string& fileName);
  /// Loads the text into `originData` and releases the resource at once; false (logged) when it is missing.
  static bool getOriginData(rv::Resources& resources, const std::string& fileName);
  static void releaseOriginData();

  /// The reader's work on a text already in hand; `fileName` only names it in the log.
  struct Lane {
    std::vector<rv::Vector3> points;
    std::vector<float> maxSpeeds;  ///< one per point
  };
  static Lane parse(const std::string& text, const std::string& fileName);
  static float roadLength(const std::vector<rv::Vector3>& points);
  /// Two points closer than a millimetre: the leg between them has no length to ride.
  static bool sameSpot(const rv::Vector3& a, const rv::Vector3& b);
};

}  // namespace rivora
