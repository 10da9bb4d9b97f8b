// The pools against the densest traffic: the highest stage, at the lowest, the cruising and the boosted speed.
#include <gtest/gtest.h>

#include "core/DataCommands.h"
#include "platform/app/Application.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/Transform.h"
#include "support/GameApplication.h"
#include "support/TempDir.h"
#include "vr/VRAiPool.h"
#include "vr/VRCameraController.h"
#include "vr/VRCoinPool.h"
#include "vr/VRGameController.h"
#include "vr/VROilPool.h"
#include "vr/VRTriggerBox.h"

namespace rivora {
namespace {

struct PoolUse {
  std::size_t mostCars = 0;  ///< on the road at once
  int missedCars = 0, missedCoins = 0, missedCans = 0;
};

// Rides `seconds` at the last stage at one speed with nothing touching the rider.
PoolUse rideAtTheLastStage(float speed, int seed, int seconds = 60) {
  const rv::test::TempDir save{"rivora-vr-pools"};
  auto app = test::gameApplication(save.path(), seed);
  initialiseGameData(app->resources(), app->saveDir());
  app->engine().loadScene("VRMode");
  for (int i = 0; i < 2; ++i) app->engine().frame(0.02f);
  VRCameraController& rig = *VRCameraController::instance;
  VRGameController& game = *VRGameController::instance;
  // No crash, no barrier, no boost timer: the rider rides the middle of the road at `speed`. At the last stage the
  // waves come every 10 units, two cars each.
  rig.triggerBox->setEnabled(false);
  for (int i = 0; i < 2; ++i) game.shiftOrigin();
  PoolUse use;
  for (int frame = 0; frame < seconds * 50; ++frame) {
    rig.currentSpeed = speed;
    rig.transform().setPosition({33.5f, rig.height, rig.transform().position().z});
    app->engine().frame(0.02f);
    use.mostCars = std::max(use.mostCars, VRAiPool::instance->usingList.size());
  }
  EXPECT_GT(game.currentScore, speed * static_cast<float>(seconds - 1));
  EXPECT_GE(game.currentRoadIndex, 2);
  // Whatever happened, every car is in exactly one list.
  EXPECT_EQ(VRAiPool::instance->usingList.size() + VRAiPool::instance->useableList.size(),
            VRAiPool::instance->carList.size());
  use.missedCars = VRAiPool::instance->missedPlacements;
  use.missedCoins = VRCoinPool::instance->missedPlacements;
  use.missedCans = VROilPool::instance->missedPlacements;
  return use;
}

// The densest road: the boost's top speed brings waves fastest; the lowest speed (20, the barriers' brake) lets the
// cars riding its way close at only 5 units/s, so they gather longest (three minutes to fill the road).
TEST(VRPoolsSlowTest, TheScenesPoolsNeverRunDryAtTheHighestStage) {
  const struct {
    float speed;
    int seconds;
  } rides[] = {{30.f, 60}, {100.f, 60}, {20.f, 180}};
  for (const auto& ride : rides)
    for (int seed : {3, 8}) {
      SCOPED_TRACE(testing::Message() << "speed " << ride.speed << ", seed " << seed);
      const PoolUse use = rideAtTheLastStage(ride.speed, seed, ride.seconds);
      EXPECT_GT(use.mostCars, 4u);  // there was traffic
      EXPECT_EQ(use.missedCars, 0) << "most cars at once " << use.mostCars;
      EXPECT_EQ(use.missedCoins, 0);
      EXPECT_EQ(use.missedCans, 0);
    }
}

}  // namespace
}  // namespace rivora
