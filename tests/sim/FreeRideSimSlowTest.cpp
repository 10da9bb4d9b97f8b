// Whole free rides through the real free-ride scene on the real map, with the autopilot on the map's test route:
// a seeded ride repeats, the route's coins are collected, the autopilot keeps to its side of the road, and a crash
// restarts the ride at a spawn point with the money kept.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "bike/BikeControl.h"
#include "core/GameData.h"
#include "freeride/RoadGraph.h"
#include "freeride/TrafficController.h"
#include "freeride/TrafficFlow.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/MathUtil.h"
#include "platform/core/Transform.h"
#include "race/GameController.h"
#include "race/MotoCollider.h"
#include "sim/FreeRideRecorder.h"
#include "sim/FreeRideSim.h"
#include "support/GameApplication.h"
#include "support/TempDir.h"

namespace rivora {
namespace {

nlohmann::json ride(float seconds, std::uint64_t seed) {
  rv::test::TempDir save("rivora-freeride");
  std::unique_ptr<rv::Application> app = test::gameApplication(save.path(), seed);
  FreeRideSim::Options o;
  o.seconds = seconds;
  nlohmann::json r = FreeRideSim::run(*app, o);
  r.erase("wallSeconds");
  r.erase("realtimeFactor");
  return r;
}

const BikeControl* playerBike() {
  return GameController::instance && GameController::isFreePlay ? GameController::instance->playerMoto : nullptr;
}

TEST(FreeRideSimSlow, ASeededRideReportsTheSameFiguresTwice) {
  const nlohmann::json first = ride(40.f, 5);
  const nlohmann::json second = ride(40.f, 5);
  EXPECT_FALSE(first.contains("error")) << first.dump(2);
  EXPECT_EQ(first, second);
  EXPECT_GT(first["distance"].get<double>(), 300.0) << "the ride went somewhere";
  EXPECT_EQ(first["traffic"]["cars"].get<int>() > 0, true) << "with traffic about";
  EXPECT_FALSE(first["fellThroughMap"].get<bool>());
}

// Each coin of the map by its path, with where it stands.
struct Coin {
  std::string path;
  rv::Vector3 position;
  int dueAt = -1;  // the frame the bike rode through it
};

// Ground-plane distance from `p` to the step the bike made from `a` to `b`.
float groundDistanceToStep(const rv::Vector3& p, const rv::Vector3& a, const rv::Vector3& b) {
  const float dx = b.x - a.x, dz = b.z - a.z, len2 = dx * dx + dz * dz;
  const float t = len2 > 0.f ? std::clamp(((p.x - a.x) * dx + (p.z - a.z) * dz) / len2, 0.f, 1.f) : 0.f;
  return std::hypot(p.x - (a.x + t * dx), p.z - (a.z + t * dz));
}

std::vector<Coin> coinsOf(const rv::Engine& engine) {
  std::vector<Coin> coins;
  if (const rv::GameObject* line = engine.find("FreeRideMap/coins"))
    for (const rv::Transform* c : line->transform().children())
      coins.push_back({"FreeRideMap/coins/" + c->gameObject().name(), c->position()});
  return coins;
}

TEST(FreeRideSimSlow, TheAutopilotCollectsEveryCoinItRidesThrough) {
  rv::test::TempDir save("rivora-freeride");
  std::unique_ptr<rv::Application> app = test::gameApplication(save.path(), 3);
  rv::Engine& engine = app->engine();
  FreeRideSim::Options o;
  FreeRideSim sim(*app, o);
  ASSERT_TRUE(sim.begin());
  ASSERT_TRUE(sim.waitForRide());
  const int moneyBefore = GameData::currentMoney;
  std::vector<Coin> coins = coinsOf(engine);
  ASSERT_FALSE(coins.empty());
  double sceneTime = engine.time().time;
  int passed = 0, frame = 0;
  rv::Vector3 was;
  for (; sim.rideSeconds() < 60.0; ++frame) {
    sim.frame();
    if (engine.time().time < sceneTime) {  // the ride started again: the map's coins are back
      coins = coinsOf(engine);
      frame = 0;
    }
    sceneTime = engine.time().time;
    const BikeControl* bike = playerBike();
    if (!bike) continue;
    const rv::Vector3 at = bike->transform().position();
    if (frame == 0) was = at;
    for (Coin& c : coins) {
      const bool present = engine.find(c.path) != nullptr;
      if (c.dueAt >= 0 && frame - c.dueAt > 3) {
        EXPECT_FALSE(present) << c.path << " was ridden through at frame " << c.dueAt << " and is still there";
        c.dueAt = -2;  // reported or gone; never again
      }
      // Ridden through: the bike's root passed within 1.2 m of the coin (a trigger of 1 m round it; the bike is
      // 0.7 m wide) on the ground during this step, at its height.
      if (c.dueAt == -1 && groundDistanceToStep(c.position, was, at) < 1.2f &&
          std::fabs(at.y + 1.f - c.position.y) < 1.f) {
        c.dueAt = frame;
        ++passed;
      }
    }
    was = at;
  }
  EXPECT_GT(passed, 0) << "the route leads through coin lines";
  EXPECT_GE(GameData::currentMoney - moneyBefore, 10 * passed) << "every coin ridden through paid";
}

// The traffic keeps left, each lane a quarter of the road's width left of its centre line: a rider on its own side
// of the road is nearer the lane of its own way than the lane coming the other way (but where it rides over for a
// coin on the centre line).
TEST(FreeRideSimSlow, TheAutopilotKeepsToTheLaneOfItsWayAsTheTrafficDoes) {
  rv::test::TempDir save("rivora-freeride");
  std::unique_ptr<rv::Application> app = test::gameApplication(save.path(), 4);
  FreeRideSim::Options o;
  FreeRideSim sim(*app, o);
  ASSERT_TRUE(sim.begin());
  ASSERT_TRUE(sim.waitForRide());
  int ownWay = 0, otherWay = 0;
  while (sim.rideSeconds() < 90.0) {
    sim.frame();
    const BikeControl* bike = playerBike();
    const TrafficFlow* flow = TrafficController::instance ? TrafficController::instance->flow() : nullptr;
    if (!bike || !flow || bike->crash || bike->speed < 30.f) continue;
    const RoadGraph& graph = flow->graph();
    const rv::Vector3 at = bike->transform().position();
    const rv::Vector3 heading = bike->transform().forward();
    // The nearest lane, whichever way it runs, away from the crossings (where lanes run every way).
    int nearest = -1;
    float nearestAside = 4.f, nearestAlong = 0.f;
    for (int i = 0; i < static_cast<int>(graph.lanes.size()); ++i) {
      float along = 0.f, aside = 0.f;
      graph.project(i, at, along, aside);
      if (aside < nearestAside) {
        nearest = i;
        nearestAside = aside;
        nearestAlong = along;
      }
    }
    if (nearest < 0 || graph.lanes[static_cast<std::size_t>(nearest)].junction >= 0) continue;
    rv::Vector3 direction;
    graph.pointAt(nearest, nearestAlong, &direction);
    const float cos = (direction.x * heading.x + direction.z * heading.z) /
                      (std::hypot(direction.x, direction.z) * std::hypot(heading.x, heading.z));
    if (cos > 0.7f) ++ownWay;
    if (cos < -0.7f) ++otherWay;
  }
  ASSERT_GT(ownWay + otherWay, 500) << "the ride rode the roads";
  EXPECT_GT(ownWay, 5 * otherWay) << "on its own side of the road " << ownWay << " frames, on the other " << otherWay;
}

TEST(FreeRideSimSlow, ACrashRestartsTheRideAtASpawnPointWithTheMoneyKept) {
  rv::test::TempDir save("rivora-freeride");
  std::unique_ptr<rv::Application> app = test::gameApplication(save.path(), 3);
  rv::Engine& engine = app->engine();
  FreeRideSim::Options o;
  FreeRideSim sim(*app, o);
  ASSERT_TRUE(sim.begin());
  ASSERT_TRUE(sim.waitForRide());
  const int moneyBefore = GameData::currentMoney;
  while (GameData::currentMoney == moneyBefore && sim.rideSeconds() < 60.0) sim.frame();
  const int money = GameData::currentMoney;
  ASSERT_GT(money, moneyBefore) << "a coin first";
  std::vector<rv::Vector3> spawns;
  if (const rv::GameObject* s = engine.find("FreeRideMap/spawnPoints"))
    for (const rv::Transform* p : s->transform().children()) spawns.push_back(p->position());
  ASSERT_EQ(spawns.size(), 4u);

  const int restarts = sim.recorder()->restarts;
  const BikeControl* bike = playerBike();
  ASSERT_NE(bike, nullptr);
  bike->gameObject().getComponent<MotoCollider>()->crash();
  for (const double until = sim.simSeconds() + 20.0; sim.simSeconds() < until && sim.recorder()->restarts == restarts;)
    sim.frame();
  ASSERT_EQ(sim.recorder()->restarts, restarts + 1) << "the crash restarted the ride";
  bike = playerBike();
  ASSERT_NE(bike, nullptr);
  const rv::Vector3 at = bike->transform().position();
  float nearest = INFINITY;
  for (const rv::Vector3& s : spawns) nearest = std::min(nearest, std::hypot(at.x - s.x, at.z - s.z));
  EXPECT_LT(nearest, 0.5f) << "at a spawn point";
  EXPECT_EQ(GameData::currentMoney, money) << "the coins collected stay credited";
  EXPECT_EQ(sim.recorder()->crashes, 1);
}

}  // namespace
}  // namespace rivora
