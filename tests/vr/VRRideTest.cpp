// The VR ride as the "VRMode" scene builds it: the rig's speed, steering and drift, the boost, the crash, the
// floating origin, the road ring and the pools.
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "core/DataCommands.h"
#include "core/GameData.h"
#include "platform/app/Application.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/Transform.h"
#include "platform/input/ScriptedInputSource.h"
#include "platform/ui/UILabel.h"
#include "support/GameApplication.h"
#include "support/TempDir.h"
#include "vr/VRAiControl.h"
#include "vr/VRAiPool.h"
#include "vr/VRCameraController.h"
#include "vr/VRCoinPool.h"
#include "vr/VRCompletePanel.h"
#include "vr/VRGameController.h"
#include "vr/VRInputController.h"
#include "vr/VROilPool.h"
#include "vr/VRRoadManager.h"

namespace rivora {
namespace {

constexpr float kFrame = 0.02f;

// Counts the completion panel's calls.
class PanelProbe : public rv::Behaviour<PanelProbe>, public VRCompletePanel {
 public:
  void show() override { ++shown; }
  int shown = 0;
};

class VRRideTest : public ::testing::Test {
 protected:
  void SetUp() override {
    app = test::gameApplication(save.path(), 7);
    initialiseGameData(app->resources(), app->saveDir());
    app->engine().loadScene("VRMode");  // at the end of the first frame; the scene starts in the second
    frames(2);
    ASSERT_TRUE(VRCameraController::instance);
    ASSERT_TRUE(VRGameController::instance);
  }
  void TearDown() override { app.reset(); }

  void frames(int n) {
    for (int i = 0; i < n; ++i) app->engine().frame(kFrame);
  }
  void seconds(float s) { frames(static_cast<int>(std::lround(s / kFrame))); }
  VRCameraController& rig() { return *VRCameraController::instance; }
  VRGameController& game() { return *VRGameController::instance; }
  rv::Vector3 rigPos() { return rig().transform().position(); }
  // Keeps traffic, coins and cans off the road so that a test sees the rig alone.
  void emptyRoad() {
    VRAiControl::instance->setEnabled(false);
    VRAiPool::instance->recycleAllCar();
    VRCoinPool::instance->recycleAllCoin();
    VROilPool::instance->recycleAllOil();
    rig().setCoinDis = 1e9f;
    rig().setOilTime = 1e9f;
  }
  // Holds the keys' steering at `ratio` (the input controller would put it back to 0 with no key held).
  void steer(float ratio) {
    app->engine().find("VRInput")->getComponent<VRInputController>()->setEnabled(false);
    VRInputController::ratioX = ratio;
  }

  rv::test::TempDir save{"rivora-vr"};
  std::unique_ptr<rv::Application> app;
};

TEST_F(VRRideTest, TheRigStartsAtItsHeightAndMinimumSpeedAndSpeedsUpToCruise) {
  EXPECT_FLOAT_EQ(rigPos().y, rig().height);
  EXPECT_EQ(rig().originPos.x, 33.5f);
  EXPECT_EQ(rig().originPos.y, rig().height);
  EXPECT_FLOAT_EQ(rig().pitchK, (1.2f - 0.6f) / (100.f - 20.f));
  EXPECT_FLOAT_EQ(rig().pitchB + rig().minSpeed * rig().pitchK, rig().minPitch);
  EXPECT_EQ(VROilPool::instance->usingList.size(), 1u);  // the first can, 1050..1100 ahead
  const float canZ = VROilPool::instance->usingList[0]->transform().position().z;
  EXPECT_GE(canZ - rigPos().z, 1049.f);
  EXPECT_LE(canZ - rigPos().z, 1101.f);
  emptyRoad();
  steer(0.5f);  // off the left barrier
  seconds(0.5f);
  steer(0.f);
  const float accelerating = rig().currentSpeed;
  EXPECT_GT(accelerating, rig().minSpeed);
  seconds(2.f);
  EXPECT_FLOAT_EQ(rig().currentSpeed, rig().maxSpeed);
  EXPECT_EQ(rig().speedLabel->text, "045km/h");
}

TEST_F(VRRideTest, WithNoSteeringTheRigDriftsLeftUntilTheBarrierHoldsItAndBrakesToTheMinimum) {
  emptyRoad();
  const float startX = rigPos().x;
  seconds(1.f);
  EXPECT_NEAR(rigPos().x, startX - 1.f, 0.05f);  // leftOffsetSpeed 1 unit/s
  // On to the left barrier's reach (24 + its half width 0.5 + the rig's 0.4 = 24.9): about 7.6 s more.
  seconds(10.f);
  EXPECT_TRUE(rig().isCollidLeftSide);
  const float heldX = rigPos().x;
  seconds(2.f);
  EXPECT_FLOAT_EQ(rigPos().x, heldX);
  EXPECT_FLOAT_EQ(rig().currentSpeed, rig().minSpeed);
  // Steering right leaves the barrier, and the flag goes with it.
  steer(1.f);
  seconds(1.f);
  EXPECT_FALSE(rig().isCollidLeftSide);
  EXPECT_GT(rigPos().x, heldX);
}

TEST_F(VRRideTest, SteeringIntoATouchedBarrierRunsAlongIt) {
  emptyRoad();
  steer(1.f);
  seconds(4.f);
  ASSERT_TRUE(rig().isCollideRightSide);
  const float x = rigPos().x;
  seconds(1.f);
  EXPECT_NEAR(rigPos().x, x, 1e-3f);
  EXPECT_EQ(rig().moveDirection, rv::Vector3::forward());
}

TEST_F(VRRideTest, ABoostRisesToItsTopInASecondHoldsFiveSecondsAfterThePickUpAndFallsBackInASecond) {
  emptyRoad();
  steer(0.3f);
  seconds(0.5f);
  steer(0.f);
  rig().currentSpeed = rig().maxSpeed;
  rv::GameObject& can = *VROilPool::instance->oilList[0];
  rig().onRideTriggerEnter(can);
  EXPECT_TRUE(rig().isAddOilSpeed);
  seconds(0.5f);
  EXPECT_NEAR(rig().currentSpeed, 30.f + 70.f * 0.5f, 1.5f);
  seconds(0.6f);
  EXPECT_FLOAT_EQ(rig().currentSpeed, rig().maxSpeedWhenAddOil);
  seconds(3.8f);  // 4.9 s after the pick-up: still held
  EXPECT_FLOAT_EQ(rig().currentSpeed, rig().maxSpeedWhenAddOil);
  seconds(0.6f);
  EXPECT_TRUE(rig().isOilReduceSpeed);
  EXPECT_LT(rig().currentSpeed, rig().maxSpeedWhenAddOil);
  seconds(1.f);
  EXPECT_FALSE(rig().isOilReduceSpeed);
  EXPECT_FLOAT_EQ(rig().currentSpeed, rig().maxSpeed);
}

TEST_F(VRRideTest, ABarrierHoldsTheBoostBackAndOnlyBrakesTowardsTheMinimum) {
  emptyRoad();
  seconds(12.f);
  ASSERT_TRUE(rig().isCollidLeftSide);
  rig().currentSpeed = 25.f;
  rig().onRideTriggerEnter(*VROilPool::instance->oilList[0]);
  seconds(0.1f);
  EXPECT_LT(rig().currentSpeed, 25.f);
  EXPECT_TRUE(rig().isAddOilSpeed);
  seconds(1.f);
  EXPECT_FLOAT_EQ(rig().currentSpeed, rig().minSpeed);
}

TEST_F(VRRideTest, ACoinPaysOneDiamondAndShowsTheIndicatorForThreeSeconds) {
  emptyRoad();
  const int before = GameData::currentGold;
  rig().onRideTriggerEnter(*VRCoinPool::instance->coinList[0]);
  EXPECT_EQ(GameData::currentGold, before + 1);
  EXPECT_EQ(rig().currentCoin, 1);
  EXPECT_EQ(rig().coinLabel->text, "1");
  EXPECT_TRUE(rig().coinObj->activeSelf());
  seconds(2.9f);
  EXPECT_TRUE(rig().coinObj->activeSelf());
  seconds(0.2f);
  EXPECT_FALSE(rig().coinObj->activeSelf());
}

TEST_F(VRRideTest, ACarEndsTheRunSpinsForASecondThenStopsAndShowsThePanelAfterTwo) {
  emptyRoad();
  // The probe stands in for the scene's own panel, which would restart the ride by itself.
  if (auto* own = game().uicomplete->getComponent<VRCompletePanel>())
    app->engine().destroy(dynamic_cast<rv::Component*>(own));
  PanelProbe* panel = game().uicomplete->addComponent<PanelProbe>();
  seconds(1.f);
  rv::GameObject* car = VRAiPool::instance->setAiCar(36.f, 0.f, rigPos().z + 100.f, 0.f, 0.f, 0.f);
  ASSERT_TRUE(car);
  const float carZ = car->transform().position().z;
  rig().onRideTriggerEnter(*car);
  EXPECT_TRUE(rig().isPlayCrashAnim);
  EXPECT_EQ(rig().currentSpeed, 0.f);
  EXPECT_EQ(rig().speedLabel->text, "0km/h");
  const float z = rigPos().z;
  seconds(0.5f);
  EXPECT_NEAR(rigPos().z, z + 5.f, 0.1f);  // 10 units/s while the crash runs
  EXPECT_GT(car->transform().position().z, carZ);  // the cars drive on through the crash
  rig().onRideTriggerEnter(*car);  // another car now changes nothing
  seconds(0.55f);
  EXPECT_TRUE(rig().hasStop);
  EXPECT_FALSE(rig().uiPlay->activeSelf());
  const float stoppedCar = car->transform().position().z;
  seconds(1.f);
  EXPECT_EQ(car->transform().position().z, stoppedCar);
  EXPECT_EQ(panel->shown, 1);
  EXPECT_TRUE(game().uicomplete->activeSelf());
  EXPECT_EQ(rig().crashes, 1);

  // The panel's restart: everything back at the start, riding again.
  game().reset();
  EXPECT_FALSE(rig().hasStop);
  EXPECT_EQ(rigPos(), rig().originPos);
  EXPECT_EQ(rig().currentSpeed, rig().minSpeed);
  EXPECT_EQ(game().currentScore, 0.f);
  EXPECT_TRUE(VRAiPool::instance->usingList.empty());
  EXPECT_TRUE(rig().uiPlay->activeSelf());
  EXPECT_FALSE(game().uicomplete->activeSelf());
  EXPECT_EQ(rig().transform().rotation().eulerAngles(), rv::Vector3());
}

TEST_F(VRRideTest, PassingTheShiftDistanceMovesEverythingBackInTheSameFrameAndRaisesTheStage) {
  emptyRoad();
  rig().transform().setPosition({33.5f, 1.2f, 9999.8f});
  rv::GameObject* coin = VRCoinPool::instance->setCoin(31.f, 0.f, 10100.f);
  rv::GameObject* car = VRAiPool::instance->setAiCar(41.f, 0.f, 10150.f, 0.f, 0.f, 0.f);
  rv::Transform* segment = VRRoadManager::instance->road[0];
  const float segmentZ = segment->position().z;
  const float score = game().currentScore;
  frames(1);
  EXPECT_LT(rigPos().z, 10.f);
  EXPECT_NEAR(coin->transform().position().z, 100.f, 1e-2f);
  EXPECT_NEAR(car->transform().position().z, 150.f, 1.f);  // and it drove on a frame
  EXPECT_NEAR(segment->position().z, segmentZ - 10000.f, 1e-2f);
  EXPECT_EQ(game().currentRoadIndex, 1);
  EXPECT_FLOAT_EQ(rig().spawnAiDis, 15.f);
  EXPECT_GT(game().currentScore, score);
  // Later shifts: 10 at the second, and it stays 10 past the table's end.
  for (int stage : {2, 3, 4}) {
    game().shiftOrigin();
    EXPECT_EQ(game().currentRoadIndex, stage);
    EXPECT_FLOAT_EQ(rig().spawnAiDis, 10.f);
  }
}

TEST_F(VRRideTest, TheRoadSegmentsLeapfrogAheadOfTheRiderAsItRides) {
  emptyRoad();
  steer(0.05f);
  VRRoadManager& road = *VRRoadManager::instance;
  // Riding 600 units: the road always reaches at least 149 ahead and never starts more than 51 behind (the rearmost
  // segment leaps as the rider leaves it).
  for (int i = 0; i < 1000; ++i) {
    frames(1);
    rig().currentSpeed = 30.f;
    float lo = 1e9f, hi = -1e9f;
    for (const rv::Transform* t : road.road) {
      lo = std::min(lo, t->position().z);
      hi = std::max(hi, t->position().z + road.roadLength);
    }
    ASSERT_GE(hi - rigPos().z, 149.f) << "frame " << i;
    ASSERT_LE(rigPos().z - lo, 51.f) << "frame " << i;
  }
  road.reset();
  EXPECT_EQ(road.currentIndex, 0);
  for (std::size_t i = 0; i < road.road.size(); ++i) EXPECT_EQ(road.road[i]->position(), road.originPos[i]);
}

TEST_F(VRRideTest, CoinsLeaveTheRoad30BehindTheRiderAndCans1BehindSwitchedOffWhereTheyLie) {
  emptyRoad();
  steer(0.2f);  // off the barrier, so nothing brakes
  const float z = rigPos().z;
  rv::GameObject* coin = VRCoinPool::instance->setCoin(41.f, 0.f, z + 10.f);
  rv::GameObject* can = VROilPool::instance->setOil(41.f, 0.f, z + 10.f);
  ASSERT_TRUE(coin && can);
  // 11.5 past both: the can (taken off 1 behind the rider) is gone, the coin (30 behind) stays a while.
  while (rigPos().z < z + 21.5f) frames(1);
  EXPECT_FALSE(can->activeSelf());
  EXPECT_TRUE(coin->activeSelf());
  while (rigPos().z < z + 40.5f) frames(1);
  EXPECT_FALSE(coin->activeSelf());
  EXPECT_EQ(coin->transform().position(), rv::Vector3(41.f, 0.f, z + 10.f));
  EXPECT_EQ(can->transform().position(), rv::Vector3(41.f, 0.f, z + 10.f));
  EXPECT_EQ(VRCoinPool::instance->useableList.back(), coin);
  EXPECT_EQ(VROilPool::instance->useableList.back(), can);
}

TEST_F(VRRideTest, TheDKeySteersRightAndTheAKeyLeftThroughTheInputLayer) {
  emptyRoad();
  rv::ScriptedInputSource keys;
  app->setInputSource(&keys);
  const float x = rigPos().x;
  keys.holdKey(keys.frame(), keys.frame() + 25, rv::Key::D);  // held for 25 frames, up in the 26th
  frames(25);
  EXPECT_NEAR(VRInputController::ratioX, 0.5f, 0.03f);  // one full turn a second
  EXPECT_GT(rig().transform().position().x, x + 0.5f);
  frames(1);
  EXPECT_EQ(VRInputController::ratioX, 0.f);  // let go: straight at once
  keys.holdKey(keys.frame(), keys.frame() + 100, rv::Key::A);
  frames(80);
  EXPECT_FLOAT_EQ(VRInputController::ratioX, -1.f);
  EXPECT_LT(rig().transform().position().x, x);
  app->setInputSource(nullptr);
}

TEST(VRRoadManagerTest, SetRoadWithNoSegmentsDoesNothingAndTheIndexWrapsRoundTheRing) {
  rv::Engine engine;
  VRRoadManager* road = engine.createObject("road").addComponent<VRRoadManager>();
  road->setRoad();
  EXPECT_EQ(road->currentIndex, 0);
  for (int i = 0; i < 3; ++i) {
    rv::GameObject& s = engine.createObject("s" + std::to_string(i), &road->transform());
    s.transform().setPosition({0.f, 0.f, 50.f * static_cast<float>(i)});
  }
  engine.frame(kFrame);
  ASSERT_EQ(road->road.size(), 3u);
  road->visionRoadNum = 3;
  for (int i = 0; i < 4; ++i) road->setRoad();
  EXPECT_EQ(road->currentIndex, 1);
  EXPECT_FLOAT_EQ(road->road[0]->position().z, 300.f);  // moved twice, 150 each
  EXPECT_FLOAT_EQ(road->road[1]->position().z, 200.f);
  EXPECT_FLOAT_EQ(road->road[2]->position().z, 250.f);
}

TEST(VRInputControllerTest, KeysWalkTheRatioAndTiltHasADeadZone) {
  const struct {
    float ratio;
    bool left, right;
    float expected;
  } keys[] = {
      {0.f, true, false, -0.02f},  {0.5f, true, true, 0.48f},  // A wins over D
      {0.5f, false, true, 0.52f},  {0.99f, false, true, 1.f},  // clamped
      {-0.7f, false, false, 0.f},  {-1.f, true, false, -1.f},
  };
  for (const auto& k : keys)
    EXPECT_FLOAT_EQ(VRInputController::keyRatio(k.ratio, k.left, k.right, 1.f, 0.02f), k.expected)
        << k.ratio << " " << k.left << k.right;
  const struct {
    float x, expected;
  } tilts[] = {{0.f, 0.f}, {0.05f, 0.f}, {-0.05f, 0.f}, {0.051f, 0.051f}, {-0.4f, -0.4f}, {1.3f, 1.3f}};
  for (const auto& t : tilts) EXPECT_FLOAT_EQ(VRInputController::tiltRatio(t.x, 0.05f), t.expected) << t.x;
}

TEST(VRCameraControllerTest, TheSpeedLabelShowsOneAndAHalfTimesTheSpeedInAtLeastThreeDigits) {
  const struct {
    float speed;
    const char* text;
  } cases[] = {{20.f, "030km/h"}, {30.f, "045km/h"}, {0.f, "000km/h"}, {100.f, "150km/h"},
               {1.f, "002km/h"},  // 1.5 rounds away from zero
               {0.3f, "000km/h"}, {700.f, "1050km/h"}};
  std::string out;
  for (const auto& c : cases) {
    VRCameraController::formatSpeed(c.speed, out);
    EXPECT_EQ(out, c.text) << c.speed;
  }
}

}  // namespace
}  // namespace rivora
