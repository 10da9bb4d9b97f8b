// When contacts crash a bike, and how the track's trigger lines count laps.
#include <gtest/gtest.h>

#include "bike/BikeControl.h"
#include "race/MotoCollider.h"
#include "core/GlobalData.h"
#include "core/PlayMethod.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/Layers.h"
#include "platform/core/Log.h"
#include "platform/core/Quaternion.h"
#include "platform/core/Transform.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/Collision.h"
#include "race/GameController.h"
#include "race/TimeFlagTrack.h"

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

// An AI rider's race ends with its laps in a lap race and in a time trial (its time and distance stop there); in a
// knock-out laps end nothing.
TEST_F(MotoColliderTest, AnAIRidersLapsEndItsRaceExceptInAKnockOut) {
  GlobalData::laps = 1;
  control->isAI = true;
  control->currentGear = 1;
  for (const auto& [method, finished] : {std::pair{PlayMethod::Normal, true}, std::pair{PlayMethod::TimeTrail, true},
                                         std::pair{PlayMethod::KnockOut, false}}) {
    GlobalData::currentPlayMethod = method;
    control->hasPassedLaps = 0;
    control->hasCompleteRace = false;
    control->willPassHalfWay = true;
    cross("colliderHalf");
    cross("colliderTerminal");
    EXPECT_EQ(control->hasPassedLaps, 1);
    EXPECT_EQ(control->hasCompleteRace, finished) << playMethodName(method);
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

// A time trial's four checkpoints (the last on the finish line) on a track of their own, with the race controller
// that keeps the clock: 10 s a checkpoint, 1 s more at each index.
class TimeTrialCheckpoints : public MotoColliderTest {
 protected:
  void SetUp() override {
    MotoColliderTest::SetUp();
    GlobalData::currentPlayMethod = PlayMethod::TimeTrail;
    GlobalData::laps = 2;
    rv::LogCapture quiet;
    engine.beginConstruction();
    gc = engine.createObject("GameController").addComponent<GameController>();
    gc->testTrackLength = true;  // no scene to build
    rv::GameObject& root = engine.createObject("track");
    rv::GameObject& parent = engine.createObject("timeFlags", &root.transform());
    for (int i = 0; i < 4; ++i) {
      rv::GameObject& flag = engine.createObject("timeFlag", &parent.transform());
      flag.addComponent<rv::BoxCollider>()->setTrigger(true);
      engine.createObject("glare", &flag.transform());
    }
    flags = root.addComponent<TimeFlagTrack>();
    flags->timeFlagParent = &parent;
    engine.endConstruction();
    engine.frame(0.02f);
    gc->timeRewardInTimeTrail = 10.f;
    gc->timeExtraAddAtCount = {0.f, 1.f, 2.f, 3.f};
    gc->timeTrailTimeLeft = 0.f;
    flags->currentIndex = 0;
    flags->hideTimeFlags();
    flags->showTimeFlag(0);
    control->isAI = false;
    control->currentGear = 1;
  }
  void TearDown() override {
    GlobalData::reset();
  }
  // The bike enters checkpoint `i`, as the physics reports it.
  void pass(int i) { collider->onTriggerEnter(*flags->timeFlags[static_cast<std::size_t>(i)]->getComponent<rv::BoxCollider>()); }

  GameController* gc = nullptr;
  TimeFlagTrack* flags = nullptr;
};

TEST_F(TimeTrialCheckpoints, EachCountsOnceAndOnlyInLapOrder) {
  EXPECT_TRUE(flags->timeFlags[0]->activeSelf());
  for (int i = 1; i < 4; ++i) EXPECT_FALSE(flags->timeFlags[static_cast<std::size_t>(i)]->activeSelf()) << i;
  pass(3);  // the finish line just after the start
  pass(1);
  EXPECT_EQ(gc->timeTrailTimeLeft, 0.f) << "not the checkpoint the rider is sent to";
  pass(0);
  pass(0);  // still inside it as the flags are switched off and on
  EXPECT_EQ(gc->timeTrailTimeLeft, 10.f);
  EXPECT_EQ(flags->currentIndex, 1);
  EXPECT_FALSE(flags->timeFlags[0]->activeSelf()) << "a checkpoint passed is taken down";
  pass(1);
  pass(2);
  pass(3);
  EXPECT_EQ(gc->timeTrailTimeLeft, 10.f + 11.f + 12.f + 13.f);
  control->hasPassedLaps = 1;  // the last lap: its checkpoint before the finish is the last one
  pass(0);
  pass(1);
  pass(2);
  pass(3);
  pass(2);
  EXPECT_EQ(gc->timeTrailTimeLeft, 2.f * (10.f + 11.f + 12.f) + 13.f);
  EXPECT_FALSE(flags->timeFlags[2]->activeSelf());
  EXPECT_FALSE(flags->timeFlags[3]->activeSelf()) << "the flag at the finish is never shown on the last lap";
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
