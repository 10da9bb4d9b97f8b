// The free-ride map's definition (content/freeride/<Name>.json), as the track cooker reads and builds it: every
// refusal names what is wrong, and whatever is built stays within its budgets and makes a lane graph the game reads.
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "FuzzSupport.h"
#include "freeride/RoadGraph.h"
#include "platform/resources/JsonFile.h"
#include "trackcook/FreeRideMap.h"
#include "trackcook/FreeRideMapWriter.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  using rivora::trackcook::FreeRideMap;
  rivora::fuzz::quietLog();
  nlohmann::json d;
  rv::JsonFile::Failure failure;
  if (!rv::JsonFile::parse(rivora::fuzz::text(data, size), d, failure) || !d.is_object()) return 0;
  FreeRideMap m;
  std::vector<std::string> errors;
  if (!FreeRideMap::build(d, m, errors)) {
    if (errors.empty()) __builtin_trap();
    return 0;
  }
  if (m.renderTriangles() > FreeRideMap::renderBudget || m.collisionTriangles() > FreeRideMap::collisionBudget)
    __builtin_trap();
  std::string error;
  if (!m.roads.lanes.empty() && !rivora::RoadGraph::parse(m.roads.graphText(), error)) __builtin_trap();
  (void)rivora::trackcook::FreeRideMapWriter::prefab(m);
  return 0;
}
