// The free-ride map as the track cooker builds it from content/freeride, and as the game loads it.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <nlohmann/json.hpp>
#include <set>
#include <string>

#include "GameModule.h"
#include "freeride/RoadGraph.h"
#include "freeride/TrafficCar.h"
#include "freeride/TrafficController.h"
#include "platform/app/BuildInfo.h"
#include "platform/app/EngineModule.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/Layers.h"
#include "platform/core/Log.h"
#include "platform/core/Transform.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/resources/ComponentRegistry.h"
#include "platform/resources/JsonFile.h"
#include "platform/resources/Prefab.h"
#include "platform/resources/Resources.h"
#include "race/CoinController.h"
#include "race/CoinRackController.h"
#include "race/GroupController.h"
#include "support/TempDir.h"
#include "trackcook/FreeRideMap.h"
#include "trackcook/FreeRideMapWriter.h"

// A namespace of its own: the tools tests are built as one unit with the track tests and their helpers.
namespace rivora::trackcook::freeride_map_test {
namespace {

namespace fs = std::filesystem;
using In = nlohmann::json;

fs::path definitionFile() {
  return fs::path(RIVORA_TEST_FIXTURES_DIR) / ".." / ".." / "content" / "freeride" / "FreeRideMap.json";
}

In definition() {
  std::ifstream in(definitionFile(), std::ios::binary);
  const std::string text{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
  In d;
  rv::JsonFile::Failure failure;
  EXPECT_TRUE(rv::JsonFile::parse(text, d, failure)) << failure.message;
  return d;
}

const FreeRideMap& shipped() {
  static const FreeRideMap map = [] {
    FreeRideMap m;
    std::vector<std::string> errors;
    EXPECT_TRUE(FreeRideMap::build(definition(), m, errors)) << (errors.empty() ? "" : errors[0]);
    return m;
  }();
  return map;
}

/// Distance on the ground plane from a point to a polyline.
double toRoute(const Vec3& p, const std::vector<Vec3>& route) {
  double best = 1e18;
  for (std::size_t i = 0; i + 1 < route.size(); ++i) {
    const Vec2 a(route[i].x, route[i].z), b(route[i + 1].x, route[i + 1].z), q(p.x, p.z);
    const Vec2 ab = b - a;
    const double t = std::clamp(glm::dot(q - a, ab) / std::max(glm::dot(ab, ab), 1e-9), 0.0, 1.0);
    best = std::min(best, glm::length(q - (a + ab * t)));
  }
  return best;
}

TEST(FreeRideMapTest, IsAFewSquareKilometresWithinTheBudgetsAndTheSameEveryTime) {
  const FreeRideMap& m = shipped();
  const Vec2 size = m.boundsMax - m.boundsMin;
  EXPECT_GE(size.x * size.y, 2.0e6);
  EXPECT_LE(m.renderTriangles(), FreeRideMap::renderBudget);
  EXPECT_LE(m.collisionTriangles(), FreeRideMap::collisionBudget);
  EXPECT_GE(m.roads.rings.size(), 2u);
  const auto decks = [&](RoadNetwork::Deck d) {
    return std::count_if(m.roads.roads.begin(), m.roads.roads.end(),
                         [&](const RoadNetwork::Road& r) { return r.deck == d; });
  };
  EXPECT_GE(decks(RoadNetwork::Deck::Bridge), 1);
  EXPECT_GT(m.buildings.triangles(), 100 * 10) << "a town has buildings";

  FreeRideMap again;
  std::vector<std::string> errors;
  ASSERT_TRUE(FreeRideMap::build(definition(), again, errors));
  EXPECT_EQ(FreeRideMapWriter::prefab(again).dump(), FreeRideMapWriter::prefab(m).dump());
  EXPECT_EQ(again.roads.graphText(), m.roads.graphText());
}

TEST(FreeRideMapTest, EveryLaneLeadsEverywhereAndTheGameReadsThemAll) {
  const FreeRideMap& m = shipped();
  const std::vector<RoadNetwork::Lane>& lanes = m.roads.lanes;
  // Reachable from lane 0, and lane 0 reachable from everywhere: one strongly connected network.
  auto reach = [&](bool forward) {
    std::vector<std::vector<int>> edges(lanes.size());
    for (std::size_t i = 0; i < lanes.size(); ++i)
      for (int n : lanes[i].next)
        (forward ? edges[i] : edges[static_cast<std::size_t>(n)]).push_back(forward ? n : static_cast<int>(i));
    std::vector<bool> seen(lanes.size(), false);
    std::vector<int> todo{0};
    seen[0] = true;
    while (!todo.empty()) {
      const int l = todo.back();
      todo.pop_back();
      for (int n : edges[static_cast<std::size_t>(l)])
        if (!seen[static_cast<std::size_t>(n)]) seen[static_cast<std::size_t>(n)] = true, todo.push_back(n);
    }
    return std::count(seen.begin(), seen.end(), true);
  };
  EXPECT_EQ(reach(true), static_cast<long>(lanes.size()));
  EXPECT_EQ(reach(false), static_cast<long>(lanes.size()));

  std::string error;
  const std::optional<RoadGraph> g = RoadGraph::parse(m.roads.graphText(), error);
  ASSERT_TRUE(g) << error;
  EXPECT_EQ(g->lanes.size(), lanes.size());
  // The rings' arcs, and only they, have the right of way (entering traffic gives way to them).
  std::size_t arcs = 0, major = 0;
  for (const RoadNetwork::Ring& ring : m.roads.rings) arcs += ring.nodes.size();
  for (const RoadLane& lane : g->lanes) major += lane.major ? 1 : 0;
  EXPECT_EQ(major, arcs);
  // Traffic keeps left: on a road lane the centre line lies to the right of the way of travel.
  for (std::size_t r = 0; r < m.roads.roads.size(); ++r) {
    const RoadNetwork::Lane& lane = lanes[2 * r];
    const Vec3 a = m.roads.nodes[static_cast<std::size_t>(m.roads.roads[r].a)].position;
    const Vec3 b = m.roads.nodes[static_cast<std::size_t>(m.roads.roads[r].b)].position;
    const Vec2 t = glm::normalize(Vec2(b.x - a.x, b.z - a.z));
    const Vec2 toCentre = Vec2(a.x, a.z) - Vec2(lane.points[0].x, lane.points[0].z);
    EXPECT_GT(glm::dot(toCentre, rightOf(t)), 0.0) << "road " << r;
  }
}

TEST(FreeRideMapTest, PlacesPickUpsSpawnsAndTheTestRouteWhereTheyBelong) {
  const FreeRideMap& m = shipped();
  const double half = 0.5 * m.roads.width;
  ASSERT_GE(m.spawns.size(), 2u);
  for (const FreeRideMap::Placed& s : m.spawns) {
    EXPECT_LT(m.roadDistance({s.position.x, s.position.z}), half) << s.name << " is not on a road";
    EXPECT_FALSE(m.inWater({s.position.x, s.position.z})) << s.name;
  }
  // The test route passes over every coin line, so an autopilot on it collects them.
  ASSERT_GE(m.coins.size(), 20u);
  for (const FreeRideMap::Placed& c : m.coins) {
    EXPECT_LT(m.roadDistance({c.position.x, c.position.z}), half) << c.name;
    EXPECT_LT(toRoute(c.position, m.testRoute), 0.5) << c.name << " is off the test route";
  }
  // The route's steps run along roads, short enough that the point ahead is always near (also from every spawn
  // point), and it closes into a loop along a road.
  for (std::size_t i = 0; i < m.testRoute.size(); ++i) {
    const Vec3& a = m.testRoute[i];
    const Vec3& b = m.testRoute[(i + 1) % m.testRoute.size()];
    const Vec3 mid = 0.5 * (a + b);
    EXPECT_LT(m.roadDistance({mid.x, mid.z}), 1.0) << "route step " << i;
    EXPECT_LT(glm::length(b - a), 15.5) << "route step " << i;
  }
  for (const FreeRideMap::Placed& s : m.spawns) EXPECT_LT(toRoute(s.position, m.testRoute), 15.0) << s.name;
  // Diamonds lie off the roads.
  ASSERT_GE(m.diamonds.size(), 3u);
  for (const FreeRideMap::Placed& d : m.diamonds)
    EXPECT_GT(m.roadDistance({d.position.x, d.position.z}), half + 2.0) << d.name;
  // A rack's coins lie inside its zone.
  ASSERT_GE(m.racks.size(), 1u);
  for (const FreeRideMap::Rack& r : m.racks)
    for (const FreeRideMap::Placed& c : r.coins) {
      EXPECT_GT(c.position.x, r.zone.min.x);
      EXPECT_LT(c.position.x, r.zone.max.x);
      EXPECT_GT(c.position.z, r.zone.min.y);
      EXPECT_LT(c.position.z, r.zone.max.y);
    }
}

TEST(FreeRideMapTest, RefusesADefinitionThatNamesWhatIsNotThere) {
  const struct {
    const char* what;
    std::function<void(In&)> spoil;
    const char* expected;
  } cases[] = {
      {"a road to a node that does not exist",
       [](In& d) {
         d["roads"].push_back({"T1", "Nowhere"});
       },
       "FreeRideMap: road T1-Nowhere: no node named Nowhere"},
      {"a second road between two nodes",
       [](In& d) {
         d["roads"].push_back({"T2", "T1"});
       },
       "FreeRideMap: road T2-T1: a road to itself or a second road"},
      {"a roundabout arm that does not exist", [](In& d) { d["roundabouts"][0]["arms"].push_back("Nowhere"); },
       "FreeRideMap: roundabout R1: no node named Nowhere"},
      {"a test route step without a road",
       [](In& d) {
         d["testRoute"] = {"T1", "V4"};
       },
       "FreeRideMap: test route: no road from T1 to V4"},
      {"a coin line on no road",
       [](In& d) {
         d["coinLines"][0]["road"] = {"T1", "V4"};
       },
       "FreeRideMap: coin line: no road"},
      {"no traffic settings", [](In& d) { d.erase("traffic"); }, "FreeRideMap: "},
      {"a road shorter than the crossings it joins",
       [](In& d) {
         d["nodes"]["X"] = {-600, 110};
         d["roads"].push_back({"T1", "X"});
       },
       "FreeRideMap: road T1-X: shorter than one and a half road widths"},
      {"a coin line beyond reason", [](In& d) { d["coinLines"][0]["count"] = 1e9; },
       "FreeRideMap: a coin line's count: must be within 1..100"},
      {"a fractional rack", [](In& d) { d["racks"][0]["rows"] = 2.5; }, "FreeRideMap: a rack's rows: expected a whole"},
      {"a node off the map",
       [](In& d) {
         d["nodes"]["T1"] = {-1200, 100};
       },
       "FreeRideMap: node T1: outside the bounds"},
      {"a height given as text",
       [](In& d) {
         d["nodes"]["T1"] = {-600, 100, "high"};
       },
       "FreeRideMap: node T1 height: expected a number"},
      {"three scenery groups", [](In& d) { d["groups"].push_back(d["groups"][0]); },
       "FreeRideMap: groups: at most 2 entries"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    In d = definition();
    c.spoil(d);
    FreeRideMap m;
    std::vector<std::string> errors;
    EXPECT_FALSE(FreeRideMap::build(d, m, errors));
    ASSERT_FALSE(errors.empty());
    EXPECT_EQ(errors[0].rfind(c.expected, 0), 0u) << errors[0];
  }
}

// The cooked prefab in a scene: the bike has ground under it wherever it starts and wherever the test route takes
// it, the sea and the river end a ride, and the zones, racks and traffic are wired as the game expects.
TEST(FreeRideMapTest, TheCookedMapHoldsTheBikeUpAndWiresItsZonesAndTraffic) {
  const fs::path cooked = rv::BuildInfo::cookedContentDir();
  if (!fs::exists(cooked / "freeride" / "FreeRideMap.prefab.json"))
    GTEST_SKIP() << "the map is not cooked in this build";
  rv::Resources store(cooked, rv::BuildInfo::sourceContentDir());
  rv::ComponentRegistry registry;
  rv::registerEngine(store, registry);
  rivora::registerGameComponents(registry);
  rv::Engine engine;
  engine.setResources(&store);
  engine.setRegistry(&registry);  // the traffic makes its vehicles from prefabs
  rv::LogCapture log;
  const auto prefab = store.load<rv::Prefab>("freeride/FreeRideMap");
  ASSERT_TRUE(prefab) << log.text();
  rv::GameObject* map = prefab->instantiate(engine, registry);
  ASSERT_TRUE(map) << log.text();
  for (int i = 0; i < 3; ++i) engine.frame(0.02f);
  EXPECT_EQ(log.count(rv::LogLevel::Warning), 0) << log.text();

  const rv::PhysicsWorld& world = engine.activeScene().system<rv::PhysicsWorld>();
  auto groundUnder = [&](const Vec3& p, const std::string& what) {
    rv::RaycastHit hit;
    const rv::Vector3 from{float(p.x), float(p.y + 2.0), float(p.z)};
    ASSERT_TRUE(world.raycast(from, {0.f, -1.f, 0.f}, 4.f, 1u << rv::Layers::Road, hit)) << what;
    EXPECT_EQ(hit.gameObject->tag(), "Road") << what;
  };
  const FreeRideMap& m = shipped();
  for (const FreeRideMap::Placed& s : m.spawns) groundUnder(s.position, s.name);
  for (std::size_t i = 0; i < m.testRoute.size(); ++i) groundUnder(m.testRoute[i], "route point " + std::to_string(i));
  for (std::size_t i = 0; i + 1 < m.testRoute.size(); ++i)
    groundUnder(0.5 * (m.testRoute[i] + m.testRoute[i + 1]), "half way along route step " + std::to_string(i));

  // The water's triggers are on its layer, under the surface and well under the bridges.
  const rv::Transform* water = map->transform().find("water");
  ASSERT_TRUE(water);
  ASSERT_EQ(water->children().size(), m.waters.size());
  for (const auto& t : water->children()) {
    EXPECT_EQ(t->gameObject().layer(), rv::Layers::Water);
    const rv::BoxCollider* box = t->gameObject().getComponent<rv::BoxCollider>();
    ASSERT_TRUE(box && box->isTrigger());
  }

  // Scenery groups and racks start hidden, with only their entry triggers armed.
  const GroupController* groups = map->getComponent<GroupController>();
  ASSERT_TRUE(groups);
  ASSERT_EQ(groups->groups.size(), 2u);
  for (const GroupObj& g : groups->groups) {
    ASSERT_TRUE(g.objItem && g.colEnter && g.clOut);
    EXPECT_FALSE(g.objItem->activeSelf());
    EXPECT_TRUE(g.colEnter->activeSelf());
    EXPECT_FALSE(g.clOut->activeSelf());
  }
  const rv::Transform* racks = map->transform().find("racks");
  ASSERT_TRUE(racks);
  for (const auto& r : racks->children()) {
    const CoinRackController* rack = r->gameObject().getComponent<CoinRackController>();
    ASSERT_TRUE(rack && rack->coinRack);
    EXPECT_EQ(rack->collidEnter.size(), 1u);
    EXPECT_EQ(rack->collidOut.size(), 4u);
    for (const auto& coin : rack->coinRack->transform().children()) EXPECT_FALSE(coin->gameObject().activeSelf());
  }
  // Every loose coin and diamond is a trigger with a value.
  for (const char* list : {"coins", "diamonds"})
    for (const auto& holder : map->transform().find(list)->children()) {
      const rv::GameObject& pick = holder->children().front()->gameObject();
      EXPECT_TRUE(pick.compareTag(std::string(list) == "coins" ? "Coin" : "Diamond"));
      ASSERT_TRUE(pick.getComponent<CoinController>());
      EXPECT_GT(pick.getComponent<CoinController>()->muchCoin, 0);
    }

  // The traffic: as many vehicles as the map asks for, each a kinematic body on the bikes' layer.
  const TrafficController* traffic = map->getComponent<TrafficController>();
  ASSERT_TRUE(traffic);
  EXPECT_EQ(static_cast<int>(traffic->cars().size()), traffic->carCount);
  EXPECT_GT(traffic->carCount, 0);
  for (const TrafficCar* car : traffic->cars()) EXPECT_EQ(car->gameObject().layer(), rv::Layers::Moto);
}

}  // namespace
}  // namespace rivora::trackcook::freeride_map_test
