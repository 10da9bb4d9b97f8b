// The race scene's panel manager: which panel is up in each state, and what the back key does in each state and
// behind each of its guards.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "bike/BikeControl.h"
#include "core/DataCommands.h"
#include "core/GameData.h"
#include "core/GameState.h"
#include "core/GlobalData.h"
#include "core/TurtorialStatus.h"
#include "loading/FakeLoading.h"
#include "loading/Loading.h"
#include "platform/app/Application.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/input/ScriptedInputSource.h"
#include "platform/ui/UILabel.h"
#include "platform/ui/UIRoot.h"
#include "race/GameController.h"
#include "race/RaceListener.h"
#include "race/SceneLoader.h"
#include "support/GameApplication.h"
#include "support/TempDir.h"
#include "ui/UIControlInPlay.h"
#include "ui/UIPause.h"
#include "ui/UIPlay.h"
#include "ui/UIRate.h"

namespace rivora {
namespace {

// A race controller that never runs by itself, the HUD and the panel manager (with the pause panel it makes from
// the shipped resource) under a UI root, over the build's content and a temporary save.
class UIControlInPlayTest : public testing::Test {
 protected:
  void SetUp() override { build(); }
  /// A fresh application and scene (a trip to the menu replaces the scene at the next frame).
  void build() {
    app.reset();
    app = test::gameApplication(save.path());
    initialiseGameData(app->resources(), app->saveDir());
    GameController::isFreePlay = false;
    Loading::nextLevelName = "Racing";
    Loading::hasGet100 = true;
    rv::Engine& e = app->engine();
    e.screen().width = 1280;
    e.screen().height = 720;
    e.beginConstruction();
    controller = e.createObject("GameController").addComponent<GameController>();
    controller->setEnabled(false);
    e.endConstruction();
    root = &e.createObject("UIRoot");
    root->addComponent<rv::UIRoot>();
    manager = root->addComponent<UIControlInPlay>();
    hud = e.createObject("UIPlay", &root->transform()).addComponent<UIPlay>();
  }
  void TearDown() override {
    app.reset();
    GameController::isFreePlay = false;
    GlobalData::reset();
    Loading::nextLevelName.clear();
    Loading::hasGet100 = false;
  }

  rv::test::TempDir save{"rivora-panels"};
  std::unique_ptr<rv::Application> app;
  GameController* controller = nullptr;
  rv::GameObject* root = nullptr;
  UIControlInPlay* manager = nullptr;
  UIPlay* hud = nullptr;
};

TEST_F(UIControlInPlayTest, ThePausePanelIsMadeHiddenAndEachStateShowsItsOwnPanel) {
  ASSERT_NE(UIPause::instance, nullptr) << "made from \"UI/UIPause\" when the manager was created";
  EXPECT_EQ(UIPause::instance->transform().parent(), &root->transform()) << "under the manager";
  EXPECT_FALSE(UIPause::instance->gameObject().activeSelf());
  EXPECT_FALSE(UIPause::isShowing);

  controller->startRace = true;
  controller->setState(GameState::Play);
  EXPECT_TRUE(hud->gameObject().activeSelf());
  EXPECT_TRUE(hud->controlsEnabled);
  EXPECT_FALSE(UIPause::isShowing);

  controller->setState(GameState::Pause);
  EXPECT_TRUE(UIPause::isShowing);
  EXPECT_TRUE(UIPause::instance->gameObject().activeSelf());
  EXPECT_FALSE(hud->gameObject().activeSelf()) << "the HUD makes way for the pause panel";
  EXPECT_FALSE(hud->controlsEnabled);

  controller->setState(GameState::Play);
  EXPECT_FALSE(UIPause::isShowing);
  EXPECT_FALSE(UIPause::instance->gameObject().activeSelf());
  EXPECT_TRUE(hud->gameObject().activeSelf());
  EXPECT_TRUE(hud->controlsEnabled);

  manager->showComplete();
  EXPECT_FALSE(hud->controlsEnabled) << "the results leave the HUD's controls off";
  EXPECT_FALSE(UIPause::isShowing);
}

TEST_F(UIControlInPlayTest, TheBackKeyPausesResumesClosesTheRatingOrLeavesBehindItsGuards) {
  struct Case {
    const char* what;
    GameState state;
    bool started;
    bool freeRide;
    bool overlay;      // the loading overlay is still up
    bool rateOpen;     // the rating prompt is open over the results
    RaceType raceType;
    GameState after;
    bool toMenu;       // the trip to the main menu was asked for
  };
  const Case cases[] = {
      {"play pauses", GameState::Play, true, false, false, false, RaceType::QuickRace, GameState::Pause, false},
      {"pause resumes", GameState::Pause, true, false, false, false, RaceType::QuickRace, GameState::Play, false},
      {"ignored before the start", GameState::Play, false, false, false, false, RaceType::Normal, GameState::Play,
       false},
      {"free ride has no start to wait for", GameState::Play, false, true, false, false, RaceType::Normal,
       GameState::Pause, false},
      {"ignored under the loading overlay", GameState::Play, true, false, true, false, RaceType::Normal,
       GameState::Play, false},
      {"results of a career race leave for the career map", GameState::Complete, true, false, false, false,
       RaceType::Normal, GameState::CareerUI, true},
      {"results of a quick race leave for the race list", GameState::Complete, true, false, false, false,
       RaceType::QuickRace, GameState::QuickStart, true},
      {"an open rating prompt closes first", GameState::Complete, true, false, false, true, RaceType::Normal,
       GameState::Complete, false},
      {"other states ignore it", GameState::SelectMoto, true, false, false, false, RaceType::Normal,
       GameState::SelectMoto, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    build();
    GlobalData::gameState = c.state;
    GlobalData::currentRaceType = c.raceType;
    GameController::isFreePlay = c.freeRide;
    controller->startRace = c.started;
    Loading::nextLevelName = "Racing";
    if (c.overlay) app->engine().createObject("FakeLoading").addComponent<FakeLoading>();
    if (c.rateOpen) app->engine().createObject("UIRate", &root->transform()).addComponent<UIRate>();
    GameData::setMoney(0);
    GameData::currentMoney = 4321;  // in memory only until everything is saved

    manager->onBackKey();

    EXPECT_EQ(GlobalData::gameState, c.after);
    EXPECT_EQ(Loading::nextLevelName == "MainMenu", c.toMenu);
    EXPECT_EQ(GameData::readMoney() == 4321, c.toMenu) << "leaving saves all progress first";
  }
}

TEST_F(UIControlInPlayTest, AChangeOfFocusPausesOnlyARunningRaceWhosePausePanelIsNotUp) {
  rv::Engine& e = app->engine();
  e.frame(0.02f);  // the panel manager's first frame: from now on it hears the focus
  GlobalData::gameState = GameState::Play;
  e.dispatchFocus(true);
  EXPECT_EQ(GlobalData::gameState, GameState::Play) << "the countdown is still running";

  controller->startRace = true;
  e.dispatchFocus(true);
  EXPECT_EQ(GlobalData::gameState, GameState::Pause) << "back from elsewhere";
  EXPECT_TRUE(UIPause::isShowing);
  GlobalData::gameState = GameState::CareerUI;  // the pause panel's menu button, the panel still up
  e.dispatchFocus(true);
  EXPECT_EQ(GlobalData::gameState, GameState::CareerUI) << "not again while the pause panel is up";

  controller->setState(GameState::Play);
  e.dispatchFocus(false);
  EXPECT_EQ(GlobalData::gameState, GameState::Pause) << "a desktop window left behind another one";

  controller->setState(GameState::Play);
  controller->hasComplete = true;
  e.dispatchFocus(true);
  EXPECT_EQ(GlobalData::gameState, GameState::Play) << "the race is over";
  controller->hasComplete = false;
  GameController::isFreePlay = true;
  e.dispatchFocus(true);
  EXPECT_EQ(GlobalData::gameState, GameState::Play) << "free ride rides on";
}

TEST_F(UIControlInPlayTest, ARunningTutorialStepHoldsTheBackKeyAndTheFocusPause) {
  struct Step : TurtorialStatus {
    bool on = true;
    bool inTurtorial() const override { return on; }
    void onButtonClick() override {}
  } step;
  rv::Engine& e = app->engine();
  e.frame(0.02f);
  controller->startRace = true;
  GlobalData::gameState = GameState::Play;
  TurtorialStatus::current = &step;
  manager->onBackKey();
  EXPECT_EQ(GlobalData::gameState, GameState::Play) << "the key is held while the step runs";
  e.dispatchFocus(true);
  EXPECT_EQ(GlobalData::gameState, GameState::Play) << "so is the pause a regained focus brings";
  step.on = false;
  manager->onBackKey();
  EXPECT_EQ(GlobalData::gameState, GameState::Pause) << "a tutorial with no step running holds nothing";
  TurtorialStatus::current = nullptr;
  manager->onBackKey();
  EXPECT_EQ(GlobalData::gameState, GameState::Play) << "nor does a race with none";
}

TEST_F(UIControlInPlayTest, TheHudFollowsTheRacesMoments) {
  rv::Engine& e = app->engine();
  rv::LogCapture quiet;  // bare bikes report their missing parts
  BikeControl* player = e.createObject("playerMoto").addComponent<BikeControl>();
  BikeControl* rider = e.createObject("AIMoto").addComponent<BikeControl>();
  player->setEnabled(false);
  rider->setEnabled(false);
  player->isAI = false;
  rider->isAI = true;
  hud->init();
  auto shown = [](const rv::GameObject* o) { return o && o->activeInHierarchy(); };
  ASSERT_TRUE(hud->countStartTime && hud->redLight && hud->yellowLight && hud->outFlag && hud->addTimeHint);

  RaceListener::notify(&RaceListener::countdown, 2);
  EXPECT_TRUE(shown(hud->countStartTime));
  EXPECT_TRUE(shown(hud->redLight));
  EXPECT_FALSE(shown(hud->yellowLight));
  RaceListener::notify(&RaceListener::countdownOver);
  EXPECT_TRUE(hud->controlsEnabled) << "the controls come on with the start";
  for (int i = 0; i < 20; ++i) e.frame(0.02f);
  EXPECT_TRUE(shown(hud->countStartTime)) << "the lights stay up for half a second";
  for (int i = 0; i < 6; ++i) e.frame(0.02f);
  EXPECT_FALSE(shown(hud->countStartTime));

  RaceListener::notify(&RaceListener::bikeCrashed, *rider, rider->transform());
  EXPECT_TRUE(hud->controlsEnabled) << "an AI bike's crash is not the player's business";
  RaceListener::notify(&RaceListener::bikeCrashed, *player, player->transform());
  EXPECT_FALSE(hud->controlsEnabled);
  RaceListener::notify(&RaceListener::bikeBackOnTrack, *player, false);
  EXPECT_TRUE(hud->isSetNormalScreen);
  EXPECT_FALSE(hud->controlsEnabled) << "a restart leaves the controls to its countdown";
  RaceListener::notify(&RaceListener::bikeBackOnTrack, *player, true);
  EXPECT_TRUE(hud->controlsEnabled) << "back on the track after a crash";

  SceneLoader::aiInfo[2].name = "Rider Two";
  RaceListener::notify(&RaceListener::bikeKnockedOut, 2, false);
  EXPECT_EQ(hud->outFlag->text, "Rider Two out");
  EXPECT_TRUE(shown(&hud->outFlag->gameObject()));
  RaceListener::notify(&RaceListener::bikeKnockedOut, 5, true);
  EXPECT_EQ(hud->outFlag->text, "You out");
  RaceListener::notify(&RaceListener::timeAdded, 12.f);
  EXPECT_EQ(hud->addTimeHint->text, "+ 12s");
  EXPECT_TRUE(shown(&hud->addTimeHint->gameObject()));

  RaceListener::notify(&RaceListener::raceCompleted);
  EXPECT_FALSE(hud->controlsEnabled);
  EXPECT_FALSE(hud->gameObject().activeSelf());
  SceneLoader::reset();
}

TEST_F(UIControlInPlayTest, EscapeIsTheBackKey) {
  rv::ScriptedInputSource keys;
  keys.pressKey(1, rv::Key::Escape);
  keys.releaseKey(2, rv::Key::Escape);
  app->setInputSource(&keys);
  controller->startRace = true;
  GlobalData::gameState = GameState::Play;
  app->engine().frame(0.02f);
  EXPECT_EQ(GlobalData::gameState, GameState::Play);
  app->engine().frame(0.02f);
  EXPECT_EQ(GlobalData::gameState, GameState::Pause);
  for (int i = 0; i < 5; ++i) app->engine().frame(0.02f);
  EXPECT_EQ(GlobalData::gameState, GameState::Pause) << "one press, one change";
  app->setInputSource(nullptr);
}

}  // namespace
}  // namespace rivora
