/*
 * Feeds race events and hand-made flight steps to a RumbleFeedback and checks the pulses a
 * scripted pad records in pad.rumbles. Crashes and bumps arrive through RaceListener::notify;
 * landings come from calling step with a grounded flag, a vertical speed and a time step. SetUp
 * links the engine to the input and the input to the pad, the route a pulse takes. The rumble
 * setting or a pad without motors stops a pulse on the way.
 */
#include <gtest/gtest.h>

#include "bike/BikeControl.h"
#include "core/GameData.h"
#include "core/GameSettings.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/input/Input.h"
#include "platform/input/ScriptedInputSource.h"
#include "platform/prefs/PlainPrefs.h"
#include "race/RaceListener.h"
#include "sound/RumbleFeedback.h"
#include "support/TempDir.h"

namespace rivora {
namespace {

// The race's events reach a scripted controller's motors through the input layer.
class RumbleFeedbackTest : public ::testing::Test {
 protected:
  void SetUp() override {
    GameData::attach(nullptr, &settings);
    pad.padRumbles = true;
    engine.setInput(&input);
    input.setRumbleTarget(&pad);
    feedback = engine.createObject("RumbleFeedback").addComponent<RumbleFeedback>();
    feedback->setEnabled(false);  // driven by hand: no race, so no player's bike to follow
    bike = engine.createObject("moto").addComponent<BikeControl>();
    bike->setEnabled(false);
  }
  // GameData was given the address of this fixture's settings, so it is reset before they are
  // destroyed.
  void TearDown() override { GameData::reset(); }

  rv::test::TempDir dir{"rivora-rumble"};
  rv::PlainPrefs settings{dir.path()};
  rv::Input input;
  rv::Engine engine;
  rv::ScriptedInputSource pad;
  RumbleFeedback* feedback = nullptr;
  BikeControl* bike = nullptr;
  rv::LogCapture quiet;  // a bare bike reports its missing parts
};

TEST_F(RumbleFeedbackTest, TheThreeEventsRumbleThePadWithTheirOwnPulses) {
  // The rival crashes first, while the list is still empty; the player's crash, bump and landing
  // then fill entries 0, 1 and 2.
  bike->isAI = true;
  RaceListener::notify(&RaceListener::bikeCrashed, *bike, bike->transform());
  EXPECT_TRUE(pad.rumbles.empty()) << "a rival's crash is not felt";
  bike->isAI = false;
  RaceListener::notify(&RaceListener::bikeCrashed, *bike, bike->transform());
  RaceListener::notify(&RaceListener::playerBumped);
  // A jump: 0.4 s in the air, falling at up to 6 m/s, then down.
  for (int i = 0; i < 20; ++i) EXPECT_FALSE(feedback->step(false, -0.3f * static_cast<float>(i), 0.02f));
  // The last step in the air passed -0.3 * 19 = -5.7 m/s, while this one passes 0: the landing is
  // judged by the flight before it.
  EXPECT_TRUE(feedback->step(true, 0.f, 0.02f));
  ASSERT_EQ(pad.rumbles.size(), 3u);
  EXPECT_FLOAT_EQ(pad.rumbles[0].seconds, feedback->crash.seconds);
  EXPECT_FLOAT_EQ(pad.rumbles[0].low, feedback->crash.low);
  EXPECT_FLOAT_EQ(pad.rumbles[1].seconds, feedback->bump.seconds);
  EXPECT_FLOAT_EQ(pad.rumbles[2].seconds, feedback->hardLanding.seconds);
  // The factor 0.99 lets two equal strengths pass a strict comparison.
  EXPECT_GT(pad.rumbles[0].low, pad.rumbles[2].low * 0.99f) << "a crash shakes at least as hard as a landing";
}

TEST_F(RumbleFeedbackTest, OnlyALongFastFallIsAHardLanding) {
  struct Case {
    int airSteps;      // 0.02 s each
    float fallSpeed;   // m/s at the end of the flight
    bool hard;
  };
  // At 0.02 s a step, 5 steps (0.1 s) are too short even at 6 m/s, while 13 steps (0.26 s) at 4
  // m/s are enough. 20 steps at 3 m/s are too slow, and 1.2 s in the air without falling does not
  // count.
  const Case cases[] = {{20, 6.f, true}, {20, 3.f, false}, {5, 6.f, false}, {13, 4.f, true}, {60, 0.f, false}};
  for (const Case& c : cases) {
    pad.rumbles.clear();
    // Only the last step in the air carries the fall speed; the earlier ones pass 0.
    for (int i = 0; i < c.airSteps; ++i) feedback->step(false, i + 1 == c.airSteps ? -c.fallSpeed : 0.f, 0.02f);
    EXPECT_EQ(feedback->step(true, 0.f, 0.02f), c.hard) << c.airSteps << " steps, " << c.fallSpeed << " m/s";
    EXPECT_FALSE(feedback->step(true, 0.f, 0.02f)) << "once per landing";
    EXPECT_EQ(pad.rumbles.size(), c.hard ? 1u : 0u);
  }
}

TEST_F(RumbleFeedbackTest, NothingHappensWithTheSettingOffOrOnAPadWithoutMotors) {
  GameSettings::setInt(settings, GameSettings::RUMBLE, 0);
  RaceListener::notify(&RaceListener::playerBumped);
  EXPECT_TRUE(pad.rumbles.empty());
  // Turned on again so that the refusals below come from the pad alone.
  GameSettings::setInt(settings, GameSettings::RUMBLE, 1);
  pad.padRumbles = false;
  EXPECT_FALSE(feedback->send(feedback->bump));
  EXPECT_TRUE(pad.rumbles.empty());
  // And no controller at all.
  engine.input().setRumbleTarget(nullptr);
  EXPECT_FALSE(feedback->send(feedback->crash));
  pad.padRumbles = true;
  engine.input().setRumbleTarget(&pad);
  // The same feedback sends again once the pad is back, so the earlier refusals left nothing
  // switched off.
  EXPECT_TRUE(feedback->send(feedback->crash));
}

}  // namespace
}  // namespace rivora
