// The bike manager: the driver's input handed to the bike before each step, and the crash sequence with its recovery.
#include <gtest/gtest.h>

#include "ai/AIControl.h"
#include "bike/BikeTestRig.h"
#include "race/MotoCollider.h"
#include "race/MotoManager.h"
#include "core/GlobalData.h"
#include "platform/core/Log.h"
#include "platform/physics/PhysicsWorld.h"
#include "race/FreezeCollider.h"
#include "race/GameController.h"

namespace rivora {
namespace {

using biketest::frames;

// A bike on flat ground with its manager and collider, and a race controller that never starts (its object is
// inactive): the tests set its fields.
class MotoManagerTest : public ::testing::Test {
 protected:
  void SetUp() override {
    GlobalData::reset();
    biketest::flatGround(engine);
    bike = biketest::testBike(engine);
    manager = bike.root->addComponent<MotoManager>();
    collider = bike.root->addComponent<MotoCollider>();
    rv::GameObject& gcObject = engine.createObject("GameController");
    gcObject.setActive(false);
    gc = gcObject.addComponent<GameController>();
    GameController::instance = gc;
    manager->motoCtrl = bike.control;
    manager->motoCol = collider;
    collider->motoCtrl = bike.control;
    frames(engine, 20);  // settle on the suspension
  }
  void TearDown() override {
    GameController::instance = nullptr;
    MotoManager::playerInput = {};
    GlobalData::reset();
  }

  rv::Engine engine;
  biketest::TestBike bike;
  MotoManager* manager = nullptr;
  MotoCollider* collider = nullptr;
  GameController* gc = nullptr;
};

TEST_F(MotoManagerTest, ThePlayersBikeGetsTheHudsDriverInputOnceTheRaceRuns) {
  MotoManager::playerInput = {.steer = 0.5f, .accel = 0.7f, .shift = true};
  bike.control->isAI = false;
  frames(engine, 1);
  EXPECT_EQ(bike.control->driverInput().accel, 0.f) << "nothing before the start";
  gc->startRace = true;
  frames(engine, 1);
  const BikeInput& in = bike.control->driverInput();
  EXPECT_FLOAT_EQ(in.steer, 0.5f);
  EXPECT_FLOAT_EQ(in.accel, 0.7f);
  EXPECT_TRUE(in.shift);
  EXPECT_FALSE(in.brake);
}

TEST_F(MotoManagerTest, AnAIBikeGetsItsDriversOutputs) {
  rv::LogCapture quiet;
  AIControl* ai = bike.root->addComponent<AIControl>();
  ai->setEnabled(false);  // its outputs are set by hand here
  bike.control->isAI = true;
  manager->motoAI = ai;
  gc->startRace = true;
  ai->steer = -0.3f;
  ai->accel = 0.8f;
  ai->isBrake = true;
  ai->shift = true;
  frames(engine, 1);
  const BikeInput& in = bike.control->driverInput();
  EXPECT_FLOAT_EQ(in.steer, -0.3f);
  EXPECT_FLOAT_EQ(in.accel, 0.8f);
  EXPECT_TRUE(in.brake);
  EXPECT_TRUE(in.shift);
}

TEST_F(MotoManagerTest, ABikeHandedToItsAIDriverCoastsOneStepKeepingItsBoostWhileTheDriverIsLookedUp) {
  rv::LogCapture quiet;
  AIControl* ai = bike.root->addComponent<AIControl>();
  ai->setEnabled(false);
  ai->accel = 0.8f;
  gc->startRace = true;
  MotoManager::playerInput = {.steer = 0.4f, .accel = 1.f, .shift = true};
  frames(engine, 1);
  bike.control->isAI = true;  // the race is over for the player
  frames(engine, 1);
  EXPECT_EQ(manager->motoAI, ai);
  EXPECT_EQ(bike.control->driverInput().steer, 0.f);
  EXPECT_EQ(bike.control->driverInput().accel, 0.f);
  EXPECT_TRUE(bike.control->driverInput().shift);
  frames(engine, 1);
  EXPECT_FLOAT_EQ(bike.control->driverInput().accel, 0.8f) << "then the driver's own";
}

TEST_F(MotoManagerTest, ACrashStopsTheBikeForTwoSecondsThenBikesPassThroughEachOtherForThree) {
  rv::LogCapture quiet;  // the bare test bike has no lane to be put back on
  rv::PhysicsWorld& world = rv::PhysicsWorld::of(*bike.root);
  const rv::Vector3 centre = bike.control->bikeSetting.shiftCentre;
  bike.body->setVelocity({0.f, 0.f, 10.f});
  collider->crash();
  EXPECT_TRUE(bike.control->crash);
  EXPECT_FALSE(bike.control->enabled());
  EXPECT_LT(bike.body->velocity().magnitude(), 0.05f);  // the crash's centre of mass shift leaves a trace
  frames(engine, 95);  // 1.9 s
  EXPECT_TRUE(bike.control->crash);
  frames(engine, 10);
  EXPECT_FALSE(bike.control->crash);
  EXPECT_TRUE(bike.control->enabled());
  EXPECT_EQ(bike.control->bikeSetting.shiftCentre, centre) << "the template's centre of mass again";
  EXPECT_TRUE(world.getIgnoreLayerCollision(rv::Layers::Moto, rv::Layers::PlayerMoto));
  frames(engine, 140);  // 2.8 s after the recovery
  EXPECT_TRUE(world.getIgnoreLayerCollision(rv::Layers::Moto, rv::Layers::PlayerMoto));
  frames(engine, 15);
  EXPECT_FALSE(world.getIgnoreLayerCollision(rv::Layers::Moto, rv::Layers::PlayerMoto));
}

TEST_F(MotoManagerTest, ARestartCancelsAPendingRecoveryAndRestoresContacts) {
  rv::LogCapture quiet;
  collider->crash();
  frames(engine, 105);  // recovered: contacts off for 3 s
  collider->crash();
  manager->reset();  // the bike's own reset asks for the race scene again; none is registered here
  EXPECT_FALSE(bike.control->crash);
  EXPECT_TRUE(bike.control->enabled());
  EXPECT_FALSE(manager->isInvoking("renewDrive"));
  EXPECT_FALSE(rv::PhysicsWorld::of(*bike.root).getIgnoreLayerCollision(rv::Layers::Moto, rv::Layers::PlayerMoto));
}

}  // namespace
}  // namespace rivora
