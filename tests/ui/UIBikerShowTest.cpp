// The rider introduction in the real race scene: filled for the race just built while the loading overlay counts,
// then 2 s after the overlay completes it hands over: Play with only the throttle live, and the countdown.
#include <gtest/gtest.h>

#include <memory>

#include "core/GameData.h"
#include "core/GameSettings.h"
#include "core/GameState.h"
#include "core/GlobalData.h"
#include "core/TrackData.h"
#include "loading/FakeLoading.h"
#include "loading/Loading.h"
#include "loading/SceneEntry.h"
#include "platform/app/Application.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/input/ScriptedInputSource.h"
#include "platform/prefs/PrefsStore.h"
#include "platform/ui/UIButton.h"
#include "platform/ui/UILabel.h"
#include "platform/ui/UITexture.h"
#include "race/GameController.h"
#include "race/SceneLoader.h"
#include "sim/RaceSim.h"
#include "support/GameApplication.h"
#include "support/TempDir.h"
#include "ui/SkipWhenSeen.h"
#include "ui/UIBikerShow.h"
#include "ui/UIPlay.h"

namespace rivora {
namespace {

// Starts each test with a race on track 3 whose player does nothing, so only the introduction's
// own timing moves the game state on.
class UIBikerShowTest : public testing::Test {
 protected:
  void SetUp() override {
    app = test::gameApplication(save.path(), 7);
    RaceSim::Options o;
    o.track = 3;
    o.player = RaceSim::Player::Idle;
    sim = std::make_unique<RaceSim>(*app, o);
    sim->begin();
  }
  // The simulation was built on the application, so it goes first. The globals are reset once
  // nothing runs on them any more.
  void TearDown() override {
    sim.reset();
    app.reset();
    GlobalData::reset();
    GameController::debugMode2 = true;
  }
  static bool shown(const rv::GameObject& o) { return o.activeInHierarchy(); }

  // Declared first and so destroyed last: the save directory outlives the application that was
  // opened on it.
  rv::test::TempDir save{"rivora-intro"};
  std::unique_ptr<rv::Application> app;
  std::unique_ptr<RaceSim> sim;
};

TEST_F(UIBikerShowTest, IntroducesTheGridThenEntersPlayWithOnlyTheThrottleAndStartsTheCountdown) {
  // Into the race scene: the introduction is up under the overlay, the HUD away.
  while (!GameController::instance || !GameController::instance->started()) {
    // The bound in simulated seconds turns a scene that never comes up into a failure instead of
    // an endless loop. The later loops are bounded in the same way.
    sim->frame();
    ASSERT_LT(sim->simSeconds(), 10.0) << "the race scene came up";
  }
  GameController& gc = *GameController::instance;
  UIBikerShow* intro = UIBikerShow::instance;
  ASSERT_NE(intro, nullptr);
  EXPECT_EQ(SceneEntry::current, intro) << "the race scene's entry, which the overlay hands over to";
  ASSERT_NE(FakeLoading::instance, nullptr);
  EXPECT_TRUE(shown(intro->gameObject()));
  ASSERT_NE(UIPlay::instance, nullptr);
  EXPECT_FALSE(shown(UIPlay::instance->gameObject()));
  ASSERT_NE(intro->countryName, nullptr);
  EXPECT_EQ(intro->countryName->text, TrackData::trackName[3]);
  for (int j = 0; j < UIBikerShow::riderCount; ++j) {
    SCOPED_TRACE(j);
    const auto k = static_cast<std::size_t>(j);
    ASSERT_TRUE(intro->flag[k] && intro->bikerName[k]);
    EXPECT_EQ(intro->bikerName[k]->text, SceneLoader::aiInfo[k].name);
    // playerLoadID is the player's slot in the grid; the flag in that slot is hidden and the
    // others are shown.
    EXPECT_EQ(shown(intro->flag[k]->gameObject()), j != gc.playerLoadID) << "no flag beside the player's name";
  }

  // The overlay completes; the race waits 2 s more.
  while (FakeLoading::instance) {
    sim->frame();
    ASSERT_LT(sim->simSeconds(), 10.0) << "the overlay completed";
  }
  // The moment the overlay went away is the zero point for every delay checked below.
  const double handedAt = sim->simSeconds();
  EXPECT_TRUE(Loading::hasGet100);
  EXPECT_EQ(Loading::progress, 100);
  EXPECT_NE(GlobalData::gameState, GameState::Play);
  while (shown(intro->gameObject())) {
    sim->frame();
    ASSERT_LT(sim->simSeconds(), handedAt + 3.0);
  }
  // The loop can only stop on a whole frame, so the measured delay is compared with a tolerance of
  // 0.05 s.
  EXPECT_NEAR(sim->simSeconds() - handedAt, UIBikerShow::continueDelay, 0.05);
  EXPECT_EQ(GlobalData::gameState, GameState::Play);
  UIPlay& hud = *UIPlay::instance;
  EXPECT_TRUE(shown(hud.gameObject()));
  ASSERT_TRUE(hud.btAddSpeed && hud.btPause && hud.btReduceSpeed);
  EXPECT_TRUE(hud.btAddSpeed->isEnabled()) << "the throttle may be held through the countdown";
  EXPECT_FALSE(hud.btPause->isEnabled());
  EXPECT_FALSE(hud.btReduceSpeed->isEnabled());
  EXPECT_FALSE(gc.startRace);
  EXPECT_TRUE(gc.isInvoking("countTime")) << "the countdown runs";

  // The countdown: red at once, the green light and the start 2 s later, the controls with it.
  while (!gc.startRace) {
    sim->frame();
    ASSERT_LT(sim->simSeconds(), handedAt + 6.0);
  }
  // Measured from the overlay's end, not from Play: 2 s of introduction and 2 s of countdown put
  // the start at about 4 s.
  EXPECT_NEAR(sim->simSeconds() - handedAt, UIBikerShow::continueDelay + 2.0, 0.05);
  EXPECT_TRUE(hud.btPause->isEnabled());
  EXPECT_TRUE(hud.btReduceSpeed->isEnabled());
}

// Runs three races on one save directory. The wait is cut only for option 1 with seen 1; if either
// is 0 the tap changes nothing and the full delay runs.
TEST_F(UIBikerShowTest, ATapCutsTheWaitShortOnlyWhenTheOptionIsOnAndTheIntroductionWasSeen) {
  struct Case {
    int option, seen;
    bool cut;
  };
  const Case cases[] = {{1, 1, true}, {1, 0, false}, {0, 1, false}};
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.option) + " " + std::to_string(c.seen));
    // SetUp has already begun a race, so it is taken down in TearDown's order before a new
    // application opens the same save directory.
    sim.reset();
    app.reset();
    GlobalData::reset();
    app = test::gameApplication(save.path(), 7);
    RaceSim::Options o;
    o.track = 3;
    o.player = RaceSim::Player::Idle;
    sim = std::make_unique<RaceSim>(*app, o);
    sim->begin();
    rv::PrefsStore* plain = GameData::plainStore();
    ASSERT_NE(plain, nullptr);
    // Both values are written in every round, since the round before has left the introduction
    // marked as seen in the shared save directory.
    plain->setInt(GameSettings::SKIP_SEEN, c.option);
    plain->setInt(SkipWhenSeen::riderIntro, c.seen);
    while (!UIBikerShow::instance || FakeLoading::instance || !GameController::instance) {
      sim->frame();
      ASSERT_LT(sim->simSeconds(), 10.0) << "the overlay completed";
    }
    const double handedAt = sim->simSeconds();
    rv::ScriptedInputSource tap;
    // The press and the release are on successive steps of the script, which is why two frames are
    // run below. The source is a local, so it is detached before the round ends.
    tap.pressKey(0, rv::Key::Space);
    tap.releaseKey(1, rv::Key::Space);
    app->setInputSource(&tap);
    sim->frame();
    sim->frame();
    app->setInputSource(nullptr);
    // Two frames are far shorter than the delay, so Play at this point can only come from the tap.
    EXPECT_EQ(GlobalData::gameState == GameState::Play, c.cut);
    while (GlobalData::gameState != GameState::Play) {
      sim->frame();
      ASSERT_LT(sim->simSeconds(), handedAt + 3.0);
    }
    if (!c.cut) {
      EXPECT_NEAR(sim->simSeconds() - handedAt, UIBikerShow::continueDelay, 0.05);
    }
    // The introduction is marked as seen in every round, also where the option is off or the wait
    // ran its full length.
    EXPECT_EQ(plain->getInt(SkipWhenSeen::riderIntro, 0), 1) << "seen now";
  }
}

}  // namespace
}  // namespace rivora
