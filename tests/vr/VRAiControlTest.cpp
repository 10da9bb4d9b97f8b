// The traffic spawner's lane choices by the rider's speed and barriers, its caps per stage, and the car pool.
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>

#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/Transform.h"
#include "vr/VRAiControl.h"
#include "vr/VRAiMoveControl.h"
#include "vr/VRAiPool.h"
#include "vr/VRCameraController.h"
#include "vr/VRGameController.h"

namespace rivora {
namespace {

// A rider standing at z 1000 (its own frame update off, so that only the calls made here move anything), the game
// controller, a car pool of `cars` and the spawner with every lane attempt succeeding.
class VRAiControlTest : public ::testing::Test {
 protected:
  void build(int cars) {
    game = engine->createObject("game").addComponent<VRGameController>();
    rig = engine->createObject("rig").addComponent<VRCameraController>();
    rv::GameObject& poolObject = engine->createObject("pool");
    for (int i = 0; i < cars; ++i)
      engine->createObject("car" + std::to_string(i), &poolObject.transform()).addComponent<VRAiMoveControl>();
    pool = poolObject.addComponent<VRAiPool>();
    spawner = poolObject.addComponent<VRAiControl>();
    spawner->spawnAiCarRate = {1.f, 1.f, 1.f};
    engine->frame(0.02f);
    rig->setEnabled(false);
    spawner->setEnabled(false);
    rig->transform().setPosition({33.5f, 1.2f, 1000.f});
  }
  // One wave as the rider asks for it; the cars it placed, lane by lane (null where none went).
  std::array<rv::GameObject*, 4> wave() {
    const std::size_t before = pool->usingList.size();
    rig->canSpawnAiCar = true;
    spawner->update();
    EXPECT_FALSE(rig->canSpawnAiCar);
    std::array<rv::GameObject*, 4> lanes{};
    for (std::size_t i = before; i < pool->usingList.size(); ++i) {
      rv::GameObject* car = pool->usingList[i];
      for (std::size_t lane = 0; lane < 4; ++lane)
        if (car->transform().position().x == spawner->aiPosx[lane]) lanes[lane] = car;
    }
    return lanes;
  }

  std::unique_ptr<rv::Engine> engine = std::make_unique<rv::Engine>();
  VRGameController* game = nullptr;
  VRCameraController* rig = nullptr;
  VRAiPool* pool = nullptr;
  VRAiControl* spawner = nullptr;
};

TEST_F(VRAiControlTest, TheRidersSpeedAndBarriersChooseTheLanesAndWhereTheCarsGo) {
  // Ahead 200 or behind 10; lanes 0 and 1 turned to face the rider.
  enum Where { None, Ahead, Behind };
  const struct {
    const char* name;
    float speed;
    bool left, right;
    std::array<Where, 4> lanes;
  } cases[] = {
      {"faster than the traffic", 20.f, false, false, {Ahead, Ahead, Ahead, Ahead}},
      {"faster, on a barrier", 20.f, true, true, {Ahead, Ahead, Ahead, Ahead}},
      {"slower, on the right barrier", 10.f, false, true, {Ahead, Ahead, Behind, None}},
      {"slower, on both barriers", 10.f, true, true, {Ahead, Ahead, Behind, None}},
      {"slower, on the left barrier", 10.f, true, false, {Ahead, Ahead, Behind, Behind}},
      {"slower, on no barrier", 10.f, false, false, {None, None, None, None}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    engine.reset();  // the last case's objects go first, and their instances with them
    engine = std::make_unique<rv::Engine>();
    build(8);
    game->currentRoadIndex = 9;  // past the last stage: two cars a wave
    rig->currentSpeed = c.speed;
    rig->isCollidLeftSide = c.left;
    rig->isCollideRightSide = c.right;
    // Two waves: lanes that got a car in the first get none in the second, so between them every lane tried fills.
    std::array<rv::GameObject*, 4> got = wave();
    const std::array<rv::GameObject*, 4> second = wave();
    for (std::size_t lane = 0; lane < 4; ++lane) {
      if (!got[lane]) got[lane] = second[lane];
      else EXPECT_FALSE(second[lane]) << "lane " << lane << " twice running";
      rv::GameObject* car = got[lane];
      if (c.lanes[lane] == None) {
        EXPECT_FALSE(car) << "lane " << lane;
        continue;
      }
      ASSERT_TRUE(car) << "lane " << lane;
      const rv::Vector3 p = car->transform().position();
      EXPECT_FLOAT_EQ(p.y, spawner->aiCarHeight);
      EXPECT_FLOAT_EQ(p.z, c.lanes[lane] == Ahead ? 1200.f : 990.f) << "lane " << lane;
      const rv::Vector3 forward = car->transform().forward();
      EXPECT_NEAR(forward.z, lane < 2 ? -1.f : 1.f, 1e-5f) << "lane " << lane;
    }
    EXPECT_EQ(spawner->currentIndex, 2);  // the stage, limited to the rate table
  }
}

TEST_F(VRAiControlTest, StageZeroPlacesOneCarAWaveAndLaterStagesTwo) {
  build(12);
  rig->currentSpeed = 20.f;
  for (int stage : {0, 1, 2}) {
    SCOPED_TRACE(stage);
    game->currentRoadIndex = stage;
    for (int w = 0; w < 3; ++w) {
      const std::size_t before = pool->usingList.size();
      wave();
      EXPECT_EQ(pool->usingList.size() - before, stage == 0 ? 1u : 2u);
      EXPECT_EQ(spawner->hasSetCarCount, stage == 0 ? 1 : 2);
    }
    pool->recycleAllCar();
    spawner->reset();
  }
}

TEST_F(VRAiControlTest, AnEmptyPoolIgnoresThePlacementButTheLaneIsStillMarkedAndCounted) {
  build(1);
  rig->currentSpeed = 20.f;
  game->currentRoadIndex = 2;
  const std::array<rv::GameObject*, 4> got = wave();
  EXPECT_TRUE(got[0]);
  EXPECT_FALSE(got[1]);
  EXPECT_EQ(spawner->hasSetCarCount, 2);
  EXPECT_TRUE(spawner->hasSpawnCar[1]);
  EXPECT_TRUE(pool->useableList.empty());
  EXPECT_EQ(pool->usingList.size(), 1u);
}

TEST_F(VRAiControlTest, CarsLeaveTheRoadBehindAFasterRiderOrFarAheadOfASlowerOne) {
  build(4);
  auto place = [&](float z) { return pool->setAiCar(41.f, 0.f, z, 0.f, 0.f, 0.f); };
  rig->currentSpeed = 20.f;
  rv::GameObject* behind = place(989.f);  // rider z > car z + 10: gone
  rv::GameObject* beside = place(991.f);
  spawner->update();
  EXPECT_FALSE(behind->activeSelf());
  EXPECT_TRUE(beside->activeSelf());
  EXPECT_EQ(pool->useableList.back(), behind);

  rig->currentSpeed = 10.f;  // slower than the traffic: only what is more than 201 ahead goes
  rv::GameObject* far = place(1201.5f);
  spawner->update();
  EXPECT_FALSE(far->activeSelf());
  EXPECT_TRUE(beside->activeSelf());
  // A crash or a stop holds the spawner and its recycling.
  rig->isPlayCrashAnim = true;
  rig->currentSpeed = 20.f;
  spawner->update();
  EXPECT_TRUE(beside->activeSelf());
}

TEST_F(VRAiControlTest, EveryCarIsInExactlyOneListAndARestartFreesThemAllInListOrder) {
  build(5);
  for (int i = 0; i < 3; ++i) pool->setAiCar(26.f, 0.f, 1100.f, 0.f, 180.f, 0.f);
  pool->recycleAiCar(pool->usingList[1]);
  pool->recycleAiCar(pool->carList[4]);  // not on the road: nothing happens
  EXPECT_EQ(pool->usingList.size() + pool->useableList.size(), pool->carList.size());
  for (rv::GameObject* car : pool->carList) {
    const bool using_ = std::count(pool->usingList.begin(), pool->usingList.end(), car) == 1;
    const bool free = std::count(pool->useableList.begin(), pool->useableList.end(), car) == 1;
    EXPECT_NE(using_, free) << car->name();
    EXPECT_EQ(car->activeSelf(), using_) << car->name();
  }
  pool->recycleAllCar();
  EXPECT_TRUE(pool->usingList.empty());
  EXPECT_EQ(pool->useableList, pool->carList);
}

}  // namespace
}  // namespace rivora
