// The race controller's rules: AI bike by level, ranking every frame, the three play methods, state changes,
// focus handling and the restart.
#include <gtest/gtest.h>

#include <array>
#include <filesystem>

#include "bike/BikeControl.h"
#include "core/GameData.h"
#include "core/GlobalData.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/Transform.h"
#include "race/GameController.h"
#include "race/SceneLoader.h"
#include "support/TempDir.h"

namespace rivora {
namespace {

constexpr float FRAME = 0.02f;

TEST(GameControllerRules, AIBikeByCareerLevel) {
  const std::array<std::pair<int, int>, 12> cases{{{0, 0}, {1, 0}, {4, 0}, {5, 1}, {8, 1}, {9, 2}, {12, 2},
                                                   {21, 5}, {24, 5}, {25, 6}, {28, 6}, {67, 6}}};
  for (auto [level, id] : cases) EXPECT_EQ(GameController::aiIDForLevel(level), id) << "level " << level;
}

// A race controller over six bare bikes (no physics: their progress is set by hand). The track-length switch keeps
// its start from building a scene.
class RaceRules : public ::testing::Test {
 protected:
  void SetUp() override {
    GlobalData::reset();
    GameData::reset();
    GameData::open(saveDir.path());
    rv::LogCapture quiet;  // bare bikes report their missing parts
    engine.beginConstruction();
    gc = engine.createObject("GameController").addComponent<GameController>();
    gc->testTrackLength = true;
    for (std::size_t i = 0; i < bikes.size(); ++i) {
      rv::GameObject& o = engine.createObject("bike" + std::to_string(i));
      bikes[i] = o.addComponent<BikeControl>();
      bikes[i]->isAI = i != 5;
      gc->motoCtrl[i] = bikes[i];
      gc->motoTransform[i] = &o.transform();
    }
    engine.endConstruction();
    engine.frame(FRAME);
    gc->testTrackLength = false;
    gc->playerLoadID = 5;
    gc->playerMoto = bikes[5];
  }
  void TearDown() override {
    GlobalData::reset();
    GameData::reset();
  }
  void progress(std::array<float, 6> points) {
    for (std::size_t i = 0; i < 6; ++i) bikes[i]->progress.hasPassedPoint = points[i];
  }
  void run(float seconds) {
    for (int i = 0, n = static_cast<int>(seconds / FRAME + 0.5f); i < n; ++i) engine.frame(FRAME);
  }

  rv::test::TempDir saveDir{"rivora-race"};
  rv::Engine engine;
  GameController* gc = nullptr;
  std::array<BikeControl*, 6> bikes{};
};

TEST_F(RaceRules, CountdownShowsTwoOneZeroThenStartsTheRace) {
  rv::LogCapture log;
  gc->startCountTime();
  run(0.1f);
  EXPECT_EQ(gc->startRaceTime, 2);
  EXPECT_FALSE(gc->startRace);
  run(1.f);
  EXPECT_EQ(gc->startRaceTime, 1);
  run(1.f);
  EXPECT_EQ(gc->startRaceTime, 0);
  EXPECT_TRUE(gc->startRace);
  EXPECT_EQ(log.countContaining("Count Time Habis"), 1);
}

TEST_F(RaceRules, KnockOutRemovesTheLastBikeEveryIntervalUntilThePlayerHasWon) {
  GlobalData::currentPlayMethod = PlayMethod::KnockOut;
  gc->startRace = true;
  progress({10, 9, 8, 7, 6, 20});  // the player leads; bike 4 is last
  run(9.9f);
  EXPECT_FALSE(gc->hasKnockOut[4]);
  EXPECT_NEAR(gc->knockOutLeftTime, 0.1f, 0.03f);
  run(0.2f);
  EXPECT_TRUE(gc->hasKnockOut[4]);
  EXPECT_TRUE(bikes[4]->hasCompleteRace);
  EXPECT_FALSE(bikes[4]->gameObject().activeSelf());
  EXPECT_EQ(gc->nextKnockOutRank, 5);
  run(10.f);
  EXPECT_TRUE(gc->hasKnockOut[3]);
  EXPECT_FALSE(gc->hasComplete);
  run(30.5f);  // bikes 2, 1, 0
  EXPECT_EQ(gc->hasKnockOut, (std::array<bool, 6>{true, true, true, true, true, false}));
  EXPECT_TRUE(gc->hasComplete);
  EXPECT_FALSE(gc->isFailed);
  EXPECT_EQ(GlobalData::gameState, GameState::Complete);
}

TEST_F(RaceRules, KnockOutOfThePlayerFailsTheRace) {
  GlobalData::currentPlayMethod = PlayMethod::KnockOut;
  gc->startRace = true;
  progress({10, 9, 8, 7, 6, 1});
  run(10.1f);
  EXPECT_TRUE(gc->hasKnockOut[5]);
  EXPECT_TRUE(gc->hasComplete);
  EXPECT_TRUE(gc->isFailed);
  EXPECT_TRUE(bikes[4]->gameObject().activeSelf());
}

TEST_F(RaceRules, TimeTrialFailsWhenTheClockGoesBelowZeroAndShowsZero) {
  GlobalData::currentPlayMethod = PlayMethod::TimeTrail;
  GlobalData::laps = 2;
  gc->startRace = true;
  gc->timeTrailTimeLeft = 1.f;
  run(0.98f);
  EXPECT_FALSE(gc->hasComplete);
  run(0.06f);
  EXPECT_TRUE(gc->hasComplete);
  EXPECT_TRUE(gc->isFailed);
  EXPECT_EQ(gc->timeTrailTimeLeft, 0.f);
}

TEST_F(RaceRules, TimeTrialSucceedsWhenTheLapsAreDoneInTime) {
  GlobalData::currentPlayMethod = PlayMethod::TimeTrail;
  GlobalData::laps = 2;
  gc->startRace = true;
  gc->timeTrailTimeLeft = 5.f;
  bikes[5]->hasPassedLaps = 2;
  run(0.1f);
  EXPECT_TRUE(gc->hasComplete);
  EXPECT_FALSE(gc->isFailed);
  EXPECT_GT(gc->timeTrailTimeLeft, 4.f);
}

TEST_F(RaceRules, LapRaceCompletesOnceAndShowsTheResultsOnce) {
  GlobalData::currentPlayMethod = PlayMethod::Normal;
  GlobalData::laps = 3;
  gc->startRace = true;
  bikes[5]->hasPassedLaps = 2;
  run(1.f);
  EXPECT_FALSE(gc->hasComplete);
  const float timeAtFinish = gc->levelTime;
  EXPECT_NEAR(timeAtFinish, 1.f, 0.03f);
  rv::LogCapture log;
  bikes[5]->hasPassedLaps = 3;
  run(0.1f);
  EXPECT_TRUE(gc->hasComplete);
  EXPECT_TRUE(bikes[5]->isAI);  // the AI driver has taken the player's bike over
  gc->setState(GameState::Complete);
  run(4.f);
  EXPECT_EQ(log.countContaining("race complete"), 1);
  EXPECT_NEAR(gc->levelTime, timeAtFinish + 0.02f, 0.03f);  // the clock stopped at the finish
}

TEST_F(RaceRules, RanksFollowProgressEveryFrameAlsoBeforeTheStart) {
  progress({1, 5, 3, 4, 2, 6});
  run(FRAME);
  EXPECT_EQ(gc->rank, (std::array<int, 6>{6, 2, 4, 3, 5, 1}));
  EXPECT_EQ(gc->getMotoRank(5), 1);
  EXPECT_FLOAT_EQ(gc->getAIPassePoint(1), 5.f);
}

TEST_F(RaceRules, LosingFocusSavesTheProgressExceptInFreeRide) {
  for (const bool freeRide : {true, false}) {
    std::filesystem::remove(saveDir.path() / "progress.dat");
    GameController::isFreePlay = freeRide;
    engine.dispatchFocus(true);
    EXPECT_FALSE(std::filesystem::exists(saveDir.path() / "progress.dat")) << "regained: nothing to save";
    engine.dispatchFocus(false);
    EXPECT_EQ(std::filesystem::exists(saveDir.path() / "progress.dat"), !freeRide) << "free ride " << freeRide;
  }
  GameController::isFreePlay = false;
}

// A pause stops the clock 0.2 s after it is asked for; a resume within that time must cancel the stop, or the
// race freezes with the HUD up.
TEST_F(RaceRules, AResumeWithinThePausesDelayKeepsTheRaceRunning) {
  for (const float resumeAfter : {0.06f, 0.5f}) {
    gc->setState(GameState::Pause);
    run(resumeAfter);
    gc->setState(GameState::Play);
    run(0.5f);
    EXPECT_EQ(engine.time().timeScale, 1.f) << "resumed after " << resumeAfter << " s";
  }
}

TEST_F(RaceRules, TheLastTwoAIBikesStartStrongForTenSeconds) {
  gc->aiTorque = 200.f;
  gc->aiMaxSpeed = 150.f;
  gc->reset();  // bare bikes have no manager: only the controller's own part of the restart runs
  EXPECT_FLOAT_EQ(bikes[0]->curTorque, 240.f);
  EXPECT_FLOAT_EQ(bikes[1]->curTorque, 220.f);
  EXPECT_FLOAT_EQ(bikes[2]->curTorque, 200.f);
  EXPECT_FLOAT_EQ(bikes[3]->curTorque, 240.f);
  EXPECT_FLOAT_EQ(bikes[4]->curTorque, 220.f);
  EXPECT_FLOAT_EQ(bikes[3]->bikeSetting.LimitForwardSpeed, 300.f);
  EXPECT_EQ(bikes[5]->curTorque, 100.f);  // the player's bike keeps its own
  run(9.9f);
  EXPECT_FLOAT_EQ(bikes[4]->curTorque, 220.f);
  run(0.2f);
  EXPECT_FLOAT_EQ(bikes[3]->curTorque, 180.f);
  EXPECT_FLOAT_EQ(bikes[4]->curTorque, 180.f);
  EXPECT_FLOAT_EQ(bikes[4]->bikeSetting.LimitForwardSpeed, 150.f);
}

// The handicaps are the engines' torque from then on: the physics step's boost pass, which sets the torque every
// step, keeps them.
TEST_F(RaceRules, TheAIHandicapsOutlastThePhysicsStep) {
  gc->aiTorque = 200.f;
  gc->aiMaxSpeed = 150.f;
  gc->reset();
  const std::array<float, 5> handicapped{240.f, 220.f, 200.f, 240.f, 220.f};
  for (std::size_t i = 0; i < handicapped.size(); ++i) {
    bikes[i]->updateBoost(FRAME);
    bikes[i]->updateBoost(FRAME);
    EXPECT_FLOAT_EQ(bikes[i]->curTorque, handicapped[i]) << "bike " << i;
  }
  run(10.1f);
  bikes[3]->updateBoost(FRAME);
  EXPECT_FLOAT_EQ(bikes[3]->curTorque, 180.f) << "after the start boost";
}

}  // namespace
}  // namespace rivora
