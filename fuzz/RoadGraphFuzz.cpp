// The free-ride traffic's lane graph (freeride/<Map>_roads): lanes, their points, limits, crossings and successors.
#include "FuzzSupport.h"
#include "freeride/RoadGraph.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  using rivora::RoadGraph;
  rivora::fuzz::quietLog();
  std::string error;
  const std::optional<RoadGraph> g = RoadGraph::parse(rivora::fuzz::text(data, size), error);
  if (!g) {
    if (error.empty()) __builtin_trap();  // a refusal always says why
    return 0;
  }
  // Whatever was accepted can be walked: every successor exists, every lane has a length, and sampling stays on it.
  for (std::size_t i = 0; i < g->lanes.size(); ++i) {
    const rivora::RoadLane& lane = g->lanes[i];
    if (lane.points.size() < 2 || lane.distance.size() != lane.points.size() || !(lane.length > 0.f)) __builtin_trap();
    for (int n : lane.next)
      if (n < 0 || n >= static_cast<int>(g->lanes.size())) __builtin_trap();
    if (lane.junction >= g->junctionCount) __builtin_trap();
    rv::Vector3 d;
    (void)g->pointAt(static_cast<int>(i), lane.length * 0.5f, &d);
    float along = 0.f, aside = 0.f;
    g->project(static_cast<int>(i), lane.points[0], along, aside);
  }
  return 0;
}
