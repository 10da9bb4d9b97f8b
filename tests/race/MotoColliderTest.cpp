// When contacts crash a bike, and how the track's trigger lines count laps.
#include <gtest/gtest.h>

#include "bike/BikeControl.h"
#include "race/MotoCollider.h"
#include "core/GlobalData.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/Layers.h"
#include "platform/core/Log.h"
#include "platform/core/Quaternion.h"
#include "platform/core/Transform.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/Collision.h"
#include "race/GameController.h"

namespace rivora {
namespace {

class MotoColliderTest : public ::testing::Test {
 protected:
  void SetUp() override {
    GlobalData::reset();
    rv::LogCapture quiet;  // a bare bike reports its missing parts
    engine.beginConstruction();
    rv::GameObject& moto = engine.createObject("moto");
    control = moto.addComponent<BikeControl>();
    collider = moto.addComponent<MotoCollider>();
    collider->motoCtrl = control;
    other = &engine.createObject("other");
    trigger = engine.createObject("trigger").addComponent<rv::BoxCollider>();
    trigger->setTrigger(true);
    engine.endConstruction();
  }
  void TearDown() override { GlobalData::reset(); }

  // A contact with `other` on `layer` with `tag`, the bike rolled by `roll` degrees.
  bool crashesOn(int layer, const char* tag, float roll, float speed, bool ai = false, bool wrongWay = false) {
    control->crash = false;
    control->isAI = ai;
    control->speed = speed;
    control->progress.isWrongDirection = wrongWay;
    control->transform().setRotation(rv::Quaternion::euler(0.f, 0.f, roll));
    other->setLayer(layer);
    other->setTag(tag);
    rv::Collision c;
    c.gameObject = other;
    collider->onCollisionEnter(c);
    return control->crash;
  }
  void cross(const char* line) {
    trigger->gameObject().setName(line);
    collider->onTriggerEnter(*trigger);
  }

  rv::Engine engine;
  BikeControl* control = nullptr;
  MotoCollider* collider = nullptr;
  rv::GameObject* other = nullptr;
  rv::BoxCollider* trigger = nullptr;
};

TEST_F(MotoColliderTest, TiltCountsOnlyBetween65And90DegreesOfRoll) {
  struct Case {
    float z;
    bool tilted;
  };
  // With the default 65° the second range (300 < z < 295) is empty.
  const Case cases[] = {{0, false}, {65, false}, {66, true}, {89, true}, {90, false}, {297, false}, {340, false}};
  for (const Case& c : cases) EXPECT_EQ(collider->isTilted(c.z), c.tilted) << c.z;
}

TEST_F(MotoColliderTest, CrashDecisionsOnContact) {
  const int wall = rv::Layers::Default, road = rv::Layers::Road, moto = rv::Layers::Moto;
  struct Case {
    const char* what;
    int layer;
    const char* tag;
    float roll, speed;
    bool ai, wrongWay, crashes;
  };
  const Case cases[] = {
      {"wall at 150", wall, "Untagged", 0, 150, false, false, false},
      {"wall at 151", wall, "Untagged", 0, 151, false, false, true},
      {"AI bike into a wall at 151", wall, "Untagged", 0, 151, true, false, true},
      {"road at any speed", road, "Road", 0, 300, false, false, false},
      {"tilted player into a wall fast", wall, "Untagged", 70, 160, false, false, true},
      {"tilted player on the road", road, "Road", 70, 160, false, false, false},
      {"tilted AI bike ignores contacts", wall, "Untagged", 70, 200, true, false, false},
      {"upright bike into a bike", moto, "AIMoto", 0, 200, false, false, false},
      {"tilted player into a bike", moto, "AIMoto", 70, 10, false, false, true},
      {"wrong way into an AI bike at rest", moto, "AIMoto", 0, 0, false, true, true},
      {"AI bike into an AI bike", moto, "AIMoto", 0, 200, true, false, false},
  };
  rv::LogCapture quiet;
  for (const Case& c : cases)
    EXPECT_EQ(crashesOn(c.layer, c.tag, c.roll, c.speed, c.ai, c.wrongWay), c.crashes) << c.what;
}

TEST_F(MotoColliderTest, ATouchingTiltedBikeCrashesFromTheFrameCheck) {
  rv::LogCapture quiet;
  EXPECT_FALSE(crashesOn(rv::Layers::Default, "Untagged", 70, 10, true));  // contact ignored...
  EXPECT_TRUE(collider->isInCollision);
  collider->update();  // ...but the frame check sees a tilted bike touching something
  EXPECT_TRUE(control->crash);
  rv::Collision end;
  end.gameObject = other;
  collider->onCollisionExit(end);
  EXPECT_FALSE(collider->isInCollision);
}

TEST_F(MotoColliderTest, ALapCountsHalfWayThenFinishInThatOrderWhileRidingAlong) {
  GlobalData::laps = 3;
  GlobalData::currentPlayMethod = PlayMethod::Normal;
  control->isAI = true;
  control->willPassHalfWay = true;
  control->currentGear = 1;
  cross("colliderTerminal");  // the start line: no half-way line before it
  EXPECT_EQ(control->hasPassedLaps, 0);
  control->progress.isWrongDirection = true;  // riding forwards against the track: no line counts
  cross("colliderHalf");
  EXPECT_TRUE(control->willPassHalfWay);
  control->progress.isWrongDirection = false;
  for (int lap = 1; lap <= 3; ++lap) {
    cross("colliderHalf");
    cross("colliderTerminal");
    cross("colliderTerminal");  // twice over the line counts once
    EXPECT_EQ(control->hasPassedLaps, lap);
    EXPECT_EQ(control->hasCompleteRace, lap == 3);
  }
}

TEST_F(MotoColliderTest, TheShortFinishCountsOnlyInTheFirstCareerRace) {
  control->isAI = true;
  control->currentGear = 1;
  control->willPassTerminal = true;
  GlobalData::currentLevel.levelID = 2;
  cross("tempColliderTerminal");
  EXPECT_FALSE(control->hasCompleteRace);
  GlobalData::currentLevel.levelID = 1;
  cross("tempColliderTerminal");
  EXPECT_TRUE(control->hasCompleteRace);
  EXPECT_EQ(control->hasPassedLaps, 0);
}

TEST_F(MotoColliderTest, WaterInFreeRideMarksTheBikeCrashedWithoutTheCrashSequence) {
  GameController::isFreePlay = true;
  trigger->gameObject().setLayer(rv::Layers::Water);
  cross("sea");
  GameController::isFreePlay = false;
  EXPECT_TRUE(control->crash);
  EXPECT_TRUE(control->enabled()) << "no crash sequence: free ride restarts instead";
}

}  // namespace
}  // namespace rivora
