// The free-ride traffic on its own: BM_TrafficStep times one fixed step of the simulation (48 vehicles on the
// map's cooked lanes, one bike standing among them) and counts its heap allocations per step, which must be 0
// once the vehicles are spawned; BM_TrafficSceneStep does the same for the traffic as a scene runs it (its
// controller, the vehicles' kinematic bodies and the physics step), with no bike or map around it.
#include <benchmark/benchmark.h>

#include <fstream>
#include <memory>
#include <optional>
#include <sstream>

#include "GameModule.h"
#include "freeride/RoadGraph.h"
#include "freeride/TrafficController.h"
#include "freeride/TrafficFlow.h"
#include "platform/app/BuildInfo.h"
#include "platform/app/EngineModule.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/Random.h"
#include "platform/resources/ComponentRegistry.h"
#include "platform/resources/Resources.h"
#include "platform/resources/TextAsset.h"
#include "support/AllocationCounter.h"

namespace {

constexpr int CARS = 48;
constexpr float STEP = 0.02f;

std::optional<rivora::RoadGraph> mapRoads() {
  std::ifstream in(std::string(rv::BuildInfo::cookedContentDir()) + "/freeride/FreeRideMap_roads.txt");
  std::stringstream s;
  s << in.rdbuf();
  std::string error;
  return rivora::RoadGraph::parse(s.str(), error);
}

void BM_TrafficStep(benchmark::State& state) {
  const std::optional<rivora::RoadGraph> graph = mapRoads();
  if (!graph) return state.SkipWithError("the free-ride map is not cooked");
  rv::Random random(7);
  rivora::TrafficFlow flow(*graph);
  flow.reserve(CARS);
  for (int i = 0; i < CARS; ++i) flow.spawn(random, 4.4f, 1.8f, 1.f);
  rv::Vector3 bike, forward;
  flow.pose(0, bike, forward);
  for (int i = 0; i < 500; ++i) flow.step(STEP, random);  // spread out, queues formed
  long long allocations = 0;
  for (auto _ : state) {
    const long long before = rv::test::allocationCount();
    flow.clearObstacles();
    flow.addObstacle({bike, 1.2f});
    flow.step(STEP, random);
    allocations += rv::test::allocationCount() - before;
  }
  state.counters["allocs_per_step"] = static_cast<double>(allocations) / static_cast<double>(state.iterations());
}
BENCHMARK(BM_TrafficStep)->Unit(benchmark::kMicrosecond)->Iterations(5000);

void BM_TrafficSceneStep(benchmark::State& state) {
  rv::Resources store(rv::BuildInfo::cookedContentDir(), rv::BuildInfo::sourceContentDir());
  rv::ComponentRegistry registry;
  rv::registerEngine(store, registry);
  if (!store.exists(typeid(rv::TextAsset), "freeride/FreeRideMap_roads"))
    return state.SkipWithError("the free-ride map is not cooked");
  rivora::registerGameComponents(registry);
  rv::Engine engine;
  engine.setResources(&store);
  engine.setRegistry(&registry);
  engine.random().setSeed(7);
  rivora::TrafficController* traffic = engine.createObject("traffic").addComponent<rivora::TrafficController>();
  traffic->carCount = CARS;
  traffic->roadGraph = "freeride/FreeRideMap_roads";
  traffic->carPrefabs = {"freeride/TrafficCar_sedan", "freeride/TrafficCar_hatch", "freeride/TrafficCar_van",
                         "freeride/TrafficCar_scooter"};
  for (int i = 0; i < 500; ++i) engine.frame(STEP);
  long long allocations = 0;
  for (auto _ : state) {
    const long long before = rv::test::allocationCount();
    engine.frame(STEP);
    allocations += rv::test::allocationCount() - before;
  }
  state.counters["allocs_per_step"] = static_cast<double>(allocations) / static_cast<double>(state.iterations());
  state.counters["cars"] = static_cast<double>(traffic->cars().size());
}
BENCHMARK(BM_TrafficSceneStep)->Unit(benchmark::kMicrosecond)->Iterations(3000);

}  // namespace

BENCHMARK_MAIN();
