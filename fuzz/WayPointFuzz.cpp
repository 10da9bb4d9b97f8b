// A waypoint lane file (AIWayPoints/<name>): the points, their speed limits and the loop's length.
#include "FuzzSupport.h"
#include "core/AIWayPointReader.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  using rivora::AIWayPointReader;
  rivora::fuzz::quietLog();
  const AIWayPointReader::Lane lane = AIWayPointReader::parse(rivora::fuzz::text(data, size), "AIWayPoints/Fuzz");
  if (lane.maxSpeeds.size() != lane.points.size()) __builtin_trap();
  (void)AIWayPointReader::roadLength(lane.points);
  return 0;
}
