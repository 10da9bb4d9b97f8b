// The free-ride traffic in a scene: its vehicles as bodies on the bikes' layer, seeded, stopping for the bike, and
// the near misses and collisions a ride reports.
#include <gtest/gtest.h>

#include <cmath>
#include <fstream>

#include "GameModule.h"
#include "freeride/TrafficCar.h"
#include "freeride/TrafficController.h"
#include "platform/app/EngineModule.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/Layers.h"
#include "platform/core/Log.h"
#include "platform/core/Random.h"
#include "platform/core/Transform.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/Rigidbody.h"
#include "platform/resources/ComponentRegistry.h"
#include "platform/resources/Resources.h"
#include "race/SceneLoader.h"
#include "support/TempDir.h"

namespace rivora {
namespace {

constexpr float FRAME = 0.02f;

// A square block, 100 m a side, driven round anticlockwise from above: lane k runs along side k.
const char* const kBlock =
    "roadgraph 1\nlanes 4\n"
    "lane 0 speed 10 junction -1 major 0 points 2\n0 0 0\n0 0 100\nnext 1\n"
    "lane 1 speed 10 junction -1 major 0 points 2\n0 0 100\n-100 0 100\nnext 2\n"
    "lane 2 speed 10 junction -1 major 0 points 2\n-100 0 100\n-100 0 0\nnext 3\n"
    "lane 3 speed 10 junction -1 major 0 points 2\n-100 0 0\n0 0 0\nnext 0\n";

const char* const kCar = R"({"name": "car", "layer": "Moto", "components": [
  {"type": "Rigidbody", "mass": 1200, "isKinematic": true, "useGravity": false},
  {"type": "BoxCollider", "center": [0, 0.7, 0], "size": [1.8, 1.4, 4.4]},
  {"type": "TrafficCar", "length": 4.4, "width": 1.8, "speedFactor": 1}]})";

class TrafficControllerTest : public ::testing::Test {
 protected:
  void SetUp() override {
    std::ofstream(dir_.path() / "roads.txt") << kBlock;
    std::ofstream(dir_.path() / "car.prefab.json") << kCar;
    rv::registerEngine(store_, registry_);
    registerGameComponents(registry_);
  }
  void TearDown() override { SceneLoader::reset(); }

  /// An engine with the block's traffic of `cars` vehicles, seeded.
  std::unique_ptr<rv::Engine> makeScene(int cars, std::uint64_t seed, TrafficController*& traffic) {
    auto engine = std::make_unique<rv::Engine>();
    engine->setResources(&store_);
    engine->setRegistry(&registry_);
    engine->random().setSeed(seed);
    rv::GameObject& root = engine->createObject("map");
    traffic = root.addComponent<TrafficController>();
    traffic->roadGraph = "roads";
    traffic->carPrefabs = {"car"};
    traffic->carCount = cars;
    engine->frame(FRAME);
    return engine;
  }

  rv::test::TempDir dir_;
  rv::Resources store_{dir_.path(), dir_.path()};
  rv::ComponentRegistry registry_;
};

TEST_F(TrafficControllerTest, SpawnsItsVehiclesAsMoversOnTheBikesLayerTheSameWayForTheSameSeed) {
  auto positions = [&](std::uint64_t seed) {
    TrafficController* traffic = nullptr;
    auto engine = makeScene(5, seed, traffic);
    for (int i = 0; i < 10 * 50; ++i) engine->frame(FRAME);
    std::vector<float> out;
    EXPECT_EQ(traffic->cars().size(), 5u);
    for (std::size_t i = 0; i < traffic->cars().size(); ++i) {
      const TrafficCar* car = traffic->cars()[i];
      EXPECT_EQ(car->gameObject().layer(), rv::Layers::Moto);
      const PathMover* mover = car;
      EXPECT_NEAR(mover->moverSpeed(), car->speed * 2.7f, 1e-4f);
      // The body stands where the simulation has it.
      rv::Vector3 p, f;
      traffic->flow()->pose(i, p, f);
      EXPECT_LT((car->transform().position() - p).magnitude(), 0.05f);
      out.push_back(p.x);
      out.push_back(p.z);
    }
    float fastest = 0.f;
    for (const TrafficCar* car : traffic->cars()) fastest = std::max(fastest, car->speed);
    EXPECT_GT(fastest, 5.f) << "the traffic moves";
    return out;
  };
  const std::vector<float> a = positions(9);
  EXPECT_EQ(a, positions(9));
  EXPECT_NE(a, positions(10));
}

TEST_F(TrafficControllerTest, AVehicleStopsBehindTheBikeStandingInItsLane) {
  TrafficController* traffic = nullptr;
  auto engine = makeScene(1, 4, traffic);
  ASSERT_EQ(traffic->cars().size(), 1u);
  // The bike stands in the lane a quarter of the way round from the car, whichever side it is on.
  const TrafficFlow::Vehicle& v = traffic->flow()->vehicles()[0];
  const int lane = (v.path[0] + 1) % 4;
  const rv::Vector3 at = traffic->flow()->graph().pointAt(lane, 50.f);
  rv::GameObject& bike = engine->createObject("bike");
  bike.setLayer(rv::Layers::PlayerMoto);
  bike.addComponent<rv::BoxCollider>();
  bike.transform().setPosition(at);
  SceneLoader::playerMoto = &bike;
  for (int i = 0; i < 40 * 50; ++i) {
    engine->frame(FRAME);
    const TrafficFlow::Vehicle& now = traffic->flow()->vehicles()[0];
    const bool pastIt = now.path[0] == lane && now.s + 0.5f * now.length > 50.f - 1.2f;
    ASSERT_FALSE(pastIt) << "frame " << i;
  }
  const TrafficFlow::Vehicle& stopped = traffic->flow()->vehicles()[0];
  EXPECT_EQ(stopped.path[0], lane);
  EXPECT_EQ(traffic->cars()[0]->speed, 0.f);
  EXPECT_LT((traffic->cars()[0]->transform().position() - at).magnitude(), 12.f);
}

TEST_F(TrafficControllerTest, CountsACloseUntouchedPassAsANearMissAndATouchAsACollision) {
  const struct {
    const char* what;
    float aside;   // metres from the vehicle's side
    bool touches;  // the bike touches it during the pass
    int nearMisses, collisions;
  } cases[] = {
      {"a close pass", 1.0f, false, 1, 0},
      {"a wide pass", 6.0f, false, 0, 0},
      {"a pass that touches", 0.2f, true, 0, 1},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    SceneLoader::playerMoto = nullptr;  // the last case's bike went with its engine
    TrafficController* traffic = nullptr;
    auto engine = makeScene(1, 4, traffic);
    ASSERT_EQ(traffic->cars().size(), 1u);
    traffic->nearMissSpeed = 0.f;  // the test's bike has no driving model, so no speed
    // Something standing just ahead keeps the vehicle where it is.
    rv::Vector3 p, f;
    traffic->flow()->pose(0, p, f);
    rv::GameObject& block = engine->createObject("block");
    block.transform().setPosition(p + f * 3.5f);
    traffic->watch(block.transform());
    rv::GameObject& bike = engine->createObject("bike");
    SceneLoader::playerMoto = &bike;
    const rv::Vector3 side(f.z, 0.f, -f.x);  // the vehicle's right
    for (int i = 0; i <= 40; ++i) {
      const float along = -20.f + i;  // from 20 m behind to 20 m ahead of its centre
      bike.transform().setPosition(p + f * along + side * (0.9f + c.aside));
      if (c.touches && i == 20) traffic->touchedByPlayer(*traffic->cars()[0]);
      engine->frame(FRAME);
    }
    EXPECT_EQ(traffic->nearMisses, c.nearMisses);
    EXPECT_EQ(traffic->collisions, c.collisions);
  }
}

// A body that lands on a vehicle: the player's bike counts as a collision, anything else does not.
TEST_F(TrafficControllerTest, AContactWithThePlayersBikeIsACollision) {
  for (const int layer : {rv::Layers::PlayerMoto, rv::Layers::Default}) {
    SCOPED_TRACE(layer == rv::Layers::PlayerMoto ? "the player's bike" : "a crate");
    TrafficController* traffic = nullptr;
    auto engine = makeScene(1, 4, traffic);
    ASSERT_EQ(traffic->cars().size(), 1u);
    rv::Vector3 p, f;
    traffic->flow()->pose(0, p, f);
    rv::GameObject& block = engine->createObject("block");  // holds the vehicle still
    block.transform().setPosition(p + f * 3.5f);
    traffic->watch(block.transform());
    rv::GameObject& body = engine->createObject("body");
    body.setLayer(layer);
    body.addComponent<rv::BoxCollider>();
    body.addComponent<rv::Rigidbody>()->setMass(200.f);
    body.transform().setPosition(p + rv::Vector3(0.f, 3.f, 0.f));
    for (int i = 0; i < 2 * 50; ++i) engine->frame(FRAME);
    EXPECT_LT(body.transform().position().y, p.y + 2.5f) << "it came down on the vehicle";
    EXPECT_EQ(traffic->collisions, layer == rv::Layers::PlayerMoto ? 1 : 0);
  }
}

}  // namespace
}  // namespace rivora
