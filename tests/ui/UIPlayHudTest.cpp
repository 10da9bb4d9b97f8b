// The race HUD's read-outs on the real panel resource: laps, gear, the time-trial warning and the countdown lights.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "bike/BikeControl.h"
#include "core/GlobalData.h"
#include "platform/app/Application.h"
#include "platform/app/CommandLine.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/ui/UILabel.h"
#include "platform/ui/UIRoot.h"
#include "race/GameController.h"
#include "support/TempDir.h"
#include "ui/UIPlay.h"

namespace rivora {
namespace {

// The HUD with its panel, under a UI root of an application over the build's content, beside a race controller
// that never runs by itself (the test moves its clock and start flag) and a player's bike whose read-outs the test
// sets by hand.
class UIPlayHudTest : public testing::Test {
 protected:
  void SetUp() override {
    GlobalData::reset();
    GameController::isFreePlay = false;
    rv::GlobalOptions options;
    options.saveDir = dir.path();
    app = std::make_unique<rv::Application>(rv::Application::settingsFrom(options));
    engine().screen().width = 1280;
    engine().screen().height = 720;
    rv::GameObject& root = engine().createObject("UIRoot");
    root.addComponent<rv::UIRoot>();
    engine().beginConstruction();
    controller = engine().createObject("GameController").addComponent<GameController>();
    controller->setEnabled(false);
    engine().endConstruction();
    bike = engine().createObject("Player").addComponent<BikeControl>();
    bike->setEnabled(false);
    controller->playerMoto = bike;
    hud = engine().createObject("UIPlay", &root.transform()).addComponent<UIPlay>();
    ASSERT_NE(hud->lapsValue, nullptr) << "the panel resource loaded";
    hud->init();
  }
  void TearDown() override {
    GlobalData::reset();
    GameController::isFreePlay = false;
  }
  rv::Engine& engine() { return app->engine(); }
  void frame() { engine().frame(1.f / 60.f); }
  static bool shown(const rv::GameObject* o) { return o && o->activeInHierarchy(); }

  rv::test::TempDir dir;
  std::unique_ptr<rv::Application> app;
  GameController* controller = nullptr;
  BikeControl* bike = nullptr;
  UIPlay* hud = nullptr;
};

TEST_F(UIPlayHudTest, TheLapsLabelNeverShowsMoreThanTheTotal) {
  GlobalData::laps = 3;
  struct Case {
    int passed;
    const char* label;
    bool finalLap;
  };
  for (const Case& c : {Case{0, "1/3", false}, Case{1, "2/3", false}, Case{2, "3/3", true}, Case{3, "3/3", false},
                        Case{7, "3/3", false}}) {
    bike->hasPassedLaps = c.passed;
    hud->show();  // clears the final-lap banner, then shows the laps
    EXPECT_EQ(hud->lapsValue->text, c.label) << "laps passed " << c.passed;
    EXPECT_EQ(shown(hud->finalLapFlag), c.finalLap) << "laps passed " << c.passed;
  }
  GlobalData::currentPlayMethod = PlayMethod::KnockOut;
  hud->showLaps();
  EXPECT_EQ(hud->lapsValue->text, "0/0") << "a knock-out counts no laps";
}

TEST_F(UIPlayHudTest, TheGearLabelShowsNeutralBelowSpeedOneAndReverseAndTheGear) {
  struct Case {
    bool automatic;
    float speed;
    int gear;
    bool neutral;
    const char* label;
  };
  for (const Case& c : {Case{true, 0.f, 1, false, "N"}, Case{true, 0.99f, 3, false, "N"},
                        Case{true, 1.f, 2, false, "N"}, Case{true, 1.01f, 2, false, "2"},
                        Case{true, 12.f, 0, false, "R"}, Case{true, 12.f, -1, false, "R"}, Case{false, 30.f, 4, true, "N"},
                        Case{false, 0.f, 0, false, "R"}, Case{false, 0.5f, 1, false, "1"}}) {
    bike->bikeSetting.automaticGear = c.automatic;
    bike->speed = c.speed;
    bike->currentGear = c.gear;
    bike->NeutralGear = c.neutral;
    frame();
    EXPECT_EQ(hud->GearText->text, c.label)
        << (c.automatic ? "automatic" : "manual") << " at speed " << c.speed << " in gear " << c.gear;
  }
  bike->speed = 80.f;
  frame();
  EXPECT_EQ(hud->speedText->text, "120") << "speed shown is 1.5 × the bike's";
}

TEST_F(UIPlayHudTest, TheTimeTrialWarningComesOnAtSixSecondsAndTurnsTheTimeRed) {
  GlobalData::currentPlayMethod = PlayMethod::TimeTrail;
  rv::GameObject* warning = &hud->timeHintInTimaTrail->gameObject();
  struct Case {
    float left;
    bool warn;
    const char* clock;
  };
  for (const Case& c : {Case{65.f, false, "01:05"}, Case{6.01f, false, "00:06"}, Case{6.f, true, "00:06"},
                        Case{4.7f, true, "00:04"}, Case{0.f, true, "00:00"}, Case{12.f, false, "00:12"},
                        Case{754.f, false, "12:34"}, Case{6030.f, false, "99:30"}}) {
    controller->timeTrailTimeLeft = c.left;
    frame();
    EXPECT_EQ(hud->timeValue->text, c.clock) << c.left << " s left";
    EXPECT_EQ(shown(warning), c.warn) << c.left << " s left";
    const rv::Color col = hud->timeValue->color;
    if (c.warn) {
      EXPECT_EQ(hud->timeHintInTimaTrail->text, std::to_string(static_cast<int>(c.left)));
      EXPECT_TRUE(col.r == 1.f && col.g == 0.f && col.b == 0.f) << c.left << " s left: red";
    } else {
      EXPECT_NEAR(col.r, 0.39f, 1e-6f) << c.left << " s left: grey";
      EXPECT_NEAR(col.g, 0.39f, 1e-6f);
    }
  }
}

TEST_F(UIPlayHudTest, TheCountdownLightsRedThenYellowThenGreen) {
  hud->showStartTime(3);  // the countdown begins: the group comes up, no light changes
  EXPECT_TRUE(shown(hud->countStartTime));
  struct Case {
    int n;
    bool red, yellow, green;
  };
  for (const Case& c : {Case{2, true, false, false}, Case{1, true, true, false}, Case{0, true, true, true}}) {
    hud->showStartTime(c.n);
    EXPECT_EQ(shown(hud->redLight), c.red) << "at " << c.n;
    EXPECT_EQ(shown(hud->yellowLight), c.yellow) << "at " << c.n;
    EXPECT_EQ(shown(hud->greenLight), c.green) << "at " << c.n;
  }
  hud->hideStartTime();
  EXPECT_FALSE(shown(hud->countStartTime));
}

}  // namespace
}  // namespace rivora
