#include "ai/AIControl.h"

#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <memory>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "../bike/BikeTestRig.h"
#include "../bike/RaceStandIn.h"
#include "ai/AIComponents.h"
#include "bike/BikeControl.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/Layers.h"
#include "platform/core/Log.h"
#include "platform/core/MathUtil.h"
#include "platform/core/Quaternion.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/Rigidbody.h"
#include "platform/resources/ComponentRegistry.h"
#include "platform/resources/DefaultLoaders.h"
#include "platform/resources/Prefab.h"
#include "platform/resources/Resources.h"

namespace rivora {
namespace {

using V = rv::Vector3;

// Three straight lanes along +z, a point every 20 m: the left lane 4 m to the bike's left (−x), the right one 4 m
// to its right.
std::vector<V> lane(float x) {
  std::vector<V> out;
  for (int i = 0; i < 11; ++i) out.push_back({x, 0.f, 20.f * static_cast<float>(i)});
  return out;
}
constexpr float LEFT_X = -4.f;
constexpr float RIGHT_X = 4.f;

class AIControlTest : public ::testing::Test {
 protected:
  void SetUp() override { build(); }

  /// A fresh engine with the road and one AI bike at the origin facing +z, at the start of its middle lane.
  void build() {
    ai = nullptr;
    bike = {};
    engine_ = std::make_unique<rv::Engine>();
    biketest::flatGround(engine());
    bike = biketest::testBike(engine(), [](BikeControl& c) {
      c.isAI = true;
      c.currentLoadID = 1;
      c.progress.mWayPoints = lane(0.f);
      c.progress.lWayPoints = lane(LEFT_X);
      c.progress.rWayPoints = lane(RIGHT_X);
      c.progress.wayPointsCount = 11;
      c.progress.isBendRoad.assign(11, false);
      c.progress.currentTargetCursor = 1;
      c.progress.previousTargetCursor = 0;
    });
    ai = bike.root->addComponent<AIControl>();
    ai->init(false);
  }

  /// A 1 × 2 × 2 m box standing on the road, on the bike layer.
  void blocker(const V& foot) {
    rv::GameObject& o = engine().createObject("blocker");
    o.setLayer(rv::Layers::Moto);
    o.transform().setPosition(foot + V{0.f, 1.f, 0.f});
    o.addComponent<rv::BoxCollider>()->setSize({1.f, 2.f, 2.f});
  }

  /// One physics step of the driver at `speed`, outside the engine's own steps.
  void step(float speed) {
    bike.control->speed = speed;
    ai->fixedUpdate();
  }

  rv::Engine& engine() { return *engine_; }

  biketest::RaceStandIn race;
  std::unique_ptr<rv::Engine> engine_;
  biketest::TestBike bike;
  AIControl* ai = nullptr;
};

// --- lanes ---------------------------------------------------------------------------------------------------------

TEST_F(AIControlTest, ABikeAheadIsIgnoredForTenSecondsAfterTheStart) {
  blocker({0.f, 0.f, 8.f});
  biketest::frames(engine(), 490);  // 9.8 s
  ai->avoidObstacle();
  EXPECT_TRUE(ai->notBrake);
  EXPECT_EQ(ai->currentRoad, CurrentRoad::Mid);
  EXPECT_FALSE(ai->isChangeRoad);

  biketest::frames(engine(), 20);  // 10.2 s
  ai->avoidObstacle();
  EXPECT_FALSE(ai->notBrake);
  EXPECT_EQ(ai->currentRoad, CurrentRoad::Left);
}

TEST_F(AIControlTest, ABikeAheadSendsAMiddleRiderLeftElseRightElseBraking) {
  const struct {
    bool leftTaken, rightTaken;
    CurrentRoad lane;
    bool brakes;
  } cases[] = {
      {false, false, CurrentRoad::Left, false},
      {false, true, CurrentRoad::Left, false},
      {true, false, CurrentRoad::Right, false},
      {true, true, CurrentRoad::Mid, true},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string("left ") + (c.leftTaken ? "taken" : "free") + ", right " +
                 (c.rightTaken ? "taken" : "free"));
    build();
    blocker({0.f, 0.f, 8.f});
    if (c.leftTaken) blocker({LEFT_X, 0.f, 8.f});
    if (c.rightTaken) blocker({RIGHT_X, 0.f, 8.f});
    ai->setCanBrake();
    ai->setRayLengths();
    ai->avoidObstacle();
    EXPECT_EQ(ai->currentRoad, c.lane);
    EXPECT_EQ(ai->cannotChangeRoad, c.brakes);
    EXPECT_FALSE(ai->noForwardMoto);
    bike.control->speed = 60.f;
    ai->calculateSpeedCtrl();
    EXPECT_EQ(ai->braking, c.brakes);
    EXPECT_EQ(ai->accel, c.brakes ? -1.f : 1.f);
    EXPECT_FALSE(ai->isBrake) << "both brakes, not the rear-wheel brake flag, while moving";
    EXPECT_EQ(ai->isChangeRoad, !c.brakes);  // boxed in ends the swerve
  }
}

TEST_F(AIControlTest, ABikeWithinTheBrakingLookBrakesWhileOneFurtherOnOnlyMakesTheRiderSwerve) {
  // Below speed 50 the braking look is 10 m and the look for a bike ahead 20 m; they share one ray.
  const struct {
    float ahead;
    bool swerves, brakes;
  } cases[] = {{8.f, true, true}, {15.f, true, false}, {25.f, false, false}};
  for (const auto& c : cases) {
    SCOPED_TRACE("a bike " + std::to_string(c.ahead) + " m ahead");
    build();
    ai->brakeLayer = ai->motoLayer;
    blocker({0.f, 0.f, c.ahead});
    ai->setCanBrake();
    bike.control->speed = 30.f;
    ai->setRayLengths();
    ai->avoidObstacle();
    ai->calculateSpeedCtrl();
    EXPECT_EQ(ai->currentRoad != CurrentRoad::Mid, c.swerves);
    EXPECT_EQ(ai->braking, c.brakes);
  }
}

TEST_F(AIControlTest, SteeringPutsTheFrontWheelOnTheCircleThroughTheAimPointAtAnySpeed) {
  BikeControl& c = *bike.control;
  c.bikeSetting.maxSteerAngle = 35.f;
  const float frontMax = c.wheels[0].maxSteer;
  ASSERT_GT(frontMax, 0.f);
  ai->wheelBase = 1.3f;
  // A point at bearing a and distance d lies on the circle of radius d / (2 sin a) through the bike, which the
  // front wheel rides at atan(wheel base / radius); the bike controller divides the wheel's angle by the speed
  // factor, which the driver undoes.
  const struct {
    float bearing, distance, speed;
  } cases[] = {{5.f, 20.f, 0.f}, {-5.f, 20.f, 0.f}, {12.f, 10.f, 40.f}, {-3.f, 25.f, 140.f}, {1.f, 28.f, 160.f}};
  for (const auto& k : cases) {
    SCOPED_TRACE("bearing " + std::to_string(k.bearing) + " speed " + std::to_string(k.speed));
    const float a = k.bearing * rv::MathUtil::DEG2RAD;
    ai->pointLocalPos = {k.distance * std::sin(a), 0.f, k.distance * std::cos(a)};
    c.speed = k.speed;
    ai->calculateSteer();
    const float radius = k.distance / (2.f * std::sin(std::fabs(a)));
    const float wheel = BikeControl::steerAngleFor(ai->steer, frontMax, k.speed, c.bikeSetting.maxSteerAngle);
    EXPECT_NEAR(std::fabs(wheel), std::atan(ai->wheelBase / radius) * rv::MathUtil::RAD2DEG, 1e-3f);
    EXPECT_EQ(wheel > 0.f, k.bearing > 0.f);
  }
  // Straight ahead, and a point behind: full lock towards its side.
  for (const auto& [local, steer] : {std::pair{V{0.f, 0.f, 20.f}, 0.f}, std::pair{V{-2.f, 0.f, -10.f}, -1.f},
                                     std::pair{V{3.f, 0.f, -1.f}, 1.f}}) {
    ai->pointLocalPos = local;
    c.speed = 80.f;
    ai->calculateSteer();
    EXPECT_EQ(ai->steer, steer) << local.x << ", " << local.z;
  }
}

TEST_F(AIControlTest, TheAimPointRunsAlongTheLaneFromTheWaypointAhead) {
  bike.root->transform().setPosition({1.f, 0.f, 4.f});
  ai->currentRoad = CurrentRoad::Left;
  ai->currentTargetCursor = 1;  // (−4, 0, 20)
  const V first = V{-4.f, 0.f, 20.f};
  const float toFirst = V::distance({1.f, 0.f, 4.f}, first);
  EXPECT_NEAR(V::distance(ai->aimPoint(toFirst), first), 0.f, 1e-4f);
  const V further = ai->aimPoint(toFirst + 30.f);  // 30 m on along the lane
  EXPECT_NEAR(further.x, LEFT_X, 1e-4f);
  EXPECT_NEAR(further.z, 50.f, 1e-3f);
}

// --- speed ---------------------------------------------------------------------------------------------------------

TEST_F(AIControlTest, BrakesAboveOverspeedAndInABrakingZoneUntilDownTo100) {
  rv::GameObject& zone = engine().createObject("colliderBrakeStart");
  auto* trigger = zone.addComponent<rv::BoxCollider>();
  trigger->setTrigger(true);
  ai->aiMaxSpeed = 150.f;
  const struct {
    bool enterZone;
    float speed;
    bool brakes, inZone;
  } steps[] = {
      {false, 180.f, false, false}, {false, 181.f, true, false},  // aiMaxSpeed + 30
      {true, 140.f, true, true},    {false, 101.f, true, true},
      {false, 100.f, false, false}, {false, 140.f, false, false},  // the zone ended at 100, before its end volume
  };
  for (const auto& s : steps) {
    SCOPED_TRACE("speed " + std::to_string(s.speed));
    if (s.enterZone) ai->onTriggerEnter(*trigger);
    bike.control->speed = s.speed;
    ai->calculateSpeedCtrl();
    EXPECT_EQ(ai->braking, s.brakes);
    EXPECT_EQ(ai->accel, s.brakes ? -1.f : 1.f);
    EXPECT_EQ(ai->brakeByCol, s.inZone);
  }
  // Held at a near standstill: the brake flag and a closed throttle, never the brake control that backs up.
  ai->brakeByCol = false;
  ai->aiMaxSpeed = -40.f;  // any speed is overspeed
  bike.control->speed = 3.f;
  ai->calculateSpeedCtrl();
  EXPECT_TRUE(ai->isBrake);
  EXPECT_EQ(ai->accel, 0.f);
}

TEST_F(AIControlTest, TopSpeedFollowsTheWrongWayLimitTiltAndTheRubberBandForDifficulty2) {
  BikeControl player;
  float lead = 0.f;  // waypoints of this bike (load index 1) over the player (load index 5)
  race.player = &player;
  race.playerLoadID = 5;
  race.difficulty = 2;
  race.passedPoints = [&lead](int loadIndex) { return loadIndex == 1 ? 40.f + lead : 40.f; };
  ai->speedChange = true;
  ai->speedChangeRatio = 0.1f;
  const float limit = bike.control->bikeSetting.LimitForwardSpeed;
  const struct {
    float lead;
    bool wrongWay;
    float roll;
    float maxSpeed;
  } steps[] = {
      {1.5f, false, 0.f, limit * 0.9f},  {0.1f, false, 0.f, limit * 0.9f},  // below 1.5: unchanged
      {-0.5f, false, 0.f, limit},        {-0.9f, false, 0.f, limit},        {-1.f, false, 0.f, limit * 1.1f},
      {-0.3f, false, 0.f, limit * 1.1f}, {-0.6f, false, 0.f, limit},        {1.f, false, 0.f, limit},
      {-3.f, true, 0.f, 20.f},           {-3.f, false, 20.f, limit * 0.8f}, {-3.f, false, 320.f, limit * 0.8f},
      {-3.f, false, 0.f, limit * 1.1f},
  };
  for (const auto& s : steps) {
    SCOPED_TRACE("lead " + std::to_string(s.lead) + " roll " + std::to_string(s.roll));
    lead = s.lead;
    player.progress.isWrongDirection = s.wrongWay;
    bike.root->transform().setRotation(rv::Quaternion::euler(0.f, 0.f, s.roll));
    ai->calculateSpeedCtrl();
    EXPECT_FLOAT_EQ(bike.control->currentMaxSpeed, s.maxSpeed);
  }
  EXPECT_NEAR(ai->getPointIndexToPlayer(), -3.f, 1e-5f);
}

TEST_F(AIControlTest, ABikeWithoutTheRubberBandGetsItsTopSpeedBackOnceThePlayerTurnsOrItIsLevel) {
  BikeControl player;
  race.player = &player;
  ai->speedChange = false;
  const float limit = bike.control->bikeSetting.LimitForwardSpeed;
  const struct {
    bool wrongWay;
    float roll, maxSpeed;
  } steps[] = {{true, 0.f, 20.f}, {false, 0.f, limit}, {false, 30.f, limit * 0.8f}, {false, 0.f, limit},
               {true, 0.f, 20.f}, {false, 0.f, limit}};
  for (const auto& s : steps) {
    player.progress.isWrongDirection = s.wrongWay;
    bike.root->transform().setRotation(rv::Quaternion::euler(0.f, 0.f, s.roll));
    ai->calculateSpeedCtrl();
    EXPECT_FLOAT_EQ(bike.control->currentMaxSpeed, s.maxSpeed) << "wrong way " << s.wrongWay << " roll " << s.roll;
  }
}

TEST_F(AIControlTest, OverTheBendPlanTheThrottleClosesAndWellOverItBothBrakesComeOn) {
  // A lane round a circle of 20 m: every point's cornering speed is √(grip × 20).
  std::vector<V> circle;
  for (int i = 0; i < 24; ++i) {
    const float a = static_cast<float>(i) * rv::MathUtil::PI * 2.f / 24.f;
    circle.push_back({20.f * std::cos(a), 0.f, 20.f * std::sin(a)});
  }
  ai->bendPlan.build(circle, ai->bendGrip, ai->bendBraking);
  const float bend = std::sqrt(ai->bendGrip * 20.f) * BikeControl::speedPerMetrePerSecond;
  ai->setCanBrake();
  const struct {
    float speed, accel;
    bool bendBrake;
  } cases[] = {{bend - 5.f, 1.f, false},
               {bend + 1.f, 0.f, true},
               {bend + ai->bendCoastMargin - 0.5f, 0.f, true},
               {bend + ai->bendCoastMargin + 1.f, -1.f, true}};
  for (const auto& k : cases) {
    bike.control->speed = k.speed;
    ai->calculateSpeedCtrl();
    EXPECT_NEAR(ai->bendSpeedLimit(), bend, 0.05f);
    EXPECT_EQ(ai->accel, k.accel) << "speed " << k.speed;
    EXPECT_EQ(ai->bendBrake, k.bendBrake) << "speed " << k.speed;
    EXPECT_FALSE(ai->isBrake) << "the bend brakes without the sliding brake flag";
  }
}

TEST_F(AIControlTest, BoostVolumesBoostHalfTheAIEntriesForFiveSecondsAndNeverTheFinishedPlayer) {
  rv::GameObject& volume = engine().createObject("colliderShifting");
  auto* trigger = volume.addComponent<rv::BoxCollider>();
  trigger->setTrigger(true);
  for (bool fromPlayer : {true, false}) {
    SCOPED_TRACE(fromPlayer ? "finished player" : "AI rider");
    ai->init(fromPlayer);
    int boosts = 0;
    for (int i = 0; i < 40; ++i) {
      ai->onTriggerEnter(*trigger);
      if (ai->shift) ++boosts;
      ai->SetShiftFalse();
    }
    if (fromPlayer)
      EXPECT_EQ(boosts, 0);
    else
      EXPECT_TRUE(boosts > 8 && boosts < 32) << boosts;  // about one entry in two
  }
  while (!ai->shift) ai->onTriggerEnter(*trigger);
  biketest::frames(engine(), 245);  // 4.9 s
  EXPECT_TRUE(ai->shift);
  biketest::frames(engine(), 10);
  EXPECT_FALSE(ai->shift);
}

TEST_F(AIControlTest, TheOutputsAreHandedOnAsOneDriverInputAndATakeOverKeepsTheBikesBoostRequest) {
  ai->steer = 0.25f;
  ai->accel = -1.f;
  ai->isBrake = true;
  ai->shift = false;
  const BikeInput out = ai->driverInput();
  EXPECT_EQ(out.steer, 0.25f);
  EXPECT_EQ(out.accel, -1.f);
  EXPECT_TRUE(out.brake);
  EXPECT_FALSE(out.shift);
  EXPECT_FALSE(out.brakeInForwardGear);

  bike.control->setDriverInput({.accel = 1.f, .shift = true});  // the player held the boost over the line
  ai->init(true);
  EXPECT_TRUE(ai->driverInput().shift);
}

// --- recovery ------------------------------------------------------------------------------------------------------

TEST_F(AIControlTest, AStandingBikeIsPutBackOnItsLaneAfterOneSecondOnlyOnceItGotGoing) {
  race.started = true;
  biketest::frames(engine(), 1);  // a frame time for the steps below
  rv::Transform& t = bike.root->transform();
  t.setPositionAndRotation({2.5f, 0.5f, 5.f}, rv::Quaternion::euler(0.f, 90.f, 0.f));
  for (int i = 0; i < 100; ++i) step(0.f);  // never got going
  EXPECT_NEAR(t.position().x, 2.5f, 1e-5f);

  for (int i = 0; i < 5; ++i) {
    t.setPosition(t.position() + V{0.f, 0.f, 0.1f});
    step(6.f);
  }
  EXPECT_TRUE(ai->startReset);
  for (int i = 0; i < 49; ++i) step(0.5f);
  EXPECT_NEAR(t.position().x, 2.5f, 1e-5f) << "reset before 1 s";
  step(0.5f);
  step(0.5f);
  EXPECT_NEAR(t.position().x, 0.f, 1e-4f);   // on the middle lane, level with the bike
  EXPECT_NEAR(t.position().z, 5.5f, 1e-4f);
  EXPECT_NEAR(t.position().y, 0.1f, 1e-4f);  // on the road
  EXPECT_GT(t.forward().z, 0.99f);           // facing the waypoint ahead

  // Something in the way ahead: still facing along the lane, never back the way it came.
  blocker({0.f, 0.f, 12.f});
  t.setPositionAndRotation({-1.5f, 0.5f, 6.f}, rv::Quaternion::euler(0.f, 200.f, 0.f));
  ai->resetAIPos();
  EXPECT_GT(t.forward().z, 0.99f);
}

TEST_F(AIControlTest, AFallenBikeIsPutBackOnItsLaneAndBelowMinus1000AtItsStartPose) {
  race.started = true;
  biketest::frames(engine(), 1);
  rv::Transform& t = bike.root->transform();
  const V start = ai->originPos;
  enum class Where { Untouched, OnLane, AtStart };
  const struct {
    float y;
    Where where;
  } cases[] = {{-ai->fallenBelowLane + 0.5f, Where::Untouched},
               {-ai->fallenBelowLane - 0.5f, Where::OnLane},
               {-999.f, Where::OnLane},
               {-1001.f, Where::AtStart}};
  for (const auto& c : cases) {
    SCOPED_TRACE("height " + std::to_string(c.y));
    const int before = ai->stuckResets;
    t.setPositionAndRotation({14.f, c.y, 50.f}, rv::Quaternion::euler(0.f, 45.f, 0.f));
    bike.body->setVelocity({0.f, -40.f, 0.f});
    step(100.f);
    const V p = t.position();
    switch (c.where) {
      case Where::Untouched:
        EXPECT_NEAR(p.y, c.y, 1e-3f);
        EXPECT_NEAR(p.x, 14.f, 1e-4f);
        EXPECT_EQ(bike.body->velocity().y, -40.f);
        break;
      case Where::OnLane:  // level with the bike on its middle lane, on the road, facing along it
        EXPECT_EQ(ai->stuckResets, before + 1);
        EXPECT_NEAR(p.x, 0.f, 1e-3f);
        EXPECT_NEAR(p.y, 0.1f, 1e-3f);
        EXPECT_GT(t.forward().z, 0.99f);
        EXPECT_EQ(bike.body->velocity().y, 0.f);
        break;
      case Where::AtStart:
        EXPECT_NEAR(p.y, start.y + 0.1f, 1e-3f);
        EXPECT_NEAR(p.x, start.x, 1e-4f);
        EXPECT_NEAR(t.eulerAngles().y, 0.f, 1e-3f);
        EXPECT_EQ(bike.body->velocity().y, 0.f);
        break;
    }
  }
}

// --- template fields -----------------------------------------------------------------------------------------------

TEST(AIComponentsTest, ATemplateSetsTheLaneTuningAndLayerMasksAndNamesBadValues) {
  rv::Resources store(std::filesystem::path("/nonexistent/cooked"), std::filesystem::path("/nonexistent"));
  rv::registerDefaultLoaders(store);
  rv::ComponentRegistry registry;
  registerAIComponents(registry);
  rv::Engine engine;
  engine.setResources(&store);
  auto instantiate = [&](nlohmann::json fields) {
    fields["type"] = "AIControl";
    const nlohmann::json root = {{"name", "moto"},
                                 {"components", nlohmann::json::array({fields})},
                                 {"children", nlohmann::json::array({{{"name", "body"}}})}};
    rv::Prefab prefab(root, "moto_ai.prefab.json", store);
    return prefab.instantiate(engine, registry);
  };

  rv::LogCapture log;
  rv::GameObject* moto = instantiate(nlohmann::json::parse(R"({
      "currentRoad": "Left", "boxCol": {"node": "body"}, "motoLayer": ["Moto", "PlayerMoto"],
      "brakeLayer": ["Default"], "roadLayer": ["Road"], "highBrakeDis": 40,
      "startReduceSpeedIndex": [0.2, 1.6, 2.1]})"));
  ASSERT_TRUE(moto) << log.text();
  const AIControl& c = *moto->getComponent<AIControl>();
  EXPECT_EQ(c.currentRoad, CurrentRoad::Left);
  EXPECT_EQ(c.boxCol, moto->transform().find("body"));
  EXPECT_EQ(c.motoLayer, (1u << rv::Layers::Moto) | (1u << rv::Layers::PlayerMoto));
  EXPECT_EQ(c.brakeLayer, 1u << rv::Layers::Default);
  EXPECT_EQ(c.roadLayer, 1u << rv::Layers::Road);
  EXPECT_EQ(c.highBrakeDis, 40.f);
  EXPECT_EQ(c.startReduceSpeedIndex[1], 1.6f);

  const struct {
    const char* fields;
    const char* report;
  } bad[] = {
      {R"({"motoLayer": ["Moto", "Bikes"]})", "/components/0/motoLayer: \"Bikes\" is not a layer name"},
      {R"({"startAddSpeedIndex": [-2, -1]})", "/components/0/startAddSpeedIndex: expected three values"},
      {R"({"currentRoad": "Centre"})", "/components/0/currentRoad: \"Centre\" is not one of Right, Mid, Left"},
      {R"({"bendGrip": 0})", "/components/0/bendGrip: must be > 0"},
  };
  for (const auto& b : bad) {
    log.clear();
    EXPECT_FALSE(instantiate(nlohmann::json::parse(b.fields))) << b.fields;
    EXPECT_EQ(log.countContaining(std::string("moto_ai.prefab.json: ") + b.report), 1) << b.fields << "\n"
                                                                                       << log.text();
  }
}

}  // namespace
}  // namespace rivora
