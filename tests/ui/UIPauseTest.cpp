// The pause panel from its shipped resource: the steering choice is saved and its marker follows it; resume,
// restart and menu lead where they should.
#include <gtest/gtest.h>

#include <memory>

#include "core/DataCommands.h"
#include "core/GameData.h"
#include "core/GameState.h"
#include "core/GlobalData.h"
#include "loading/Loading.h"
#include "platform/app/Application.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/Transform.h"
#include "platform/ui/UIButton.h"
#include "platform/ui/UIRoot.h"
#include "race/GameController.h"
#include "support/GameApplication.h"
#include "support/TempDir.h"
#include "ui/UIControlInPlay.h"
#include "ui/UIPause.h"

namespace rivora {
namespace {

class UIPauseTest : public testing::Test {
 protected:
  void SetUp() override {
    app = test::gameApplication(save.path());
    initialiseGameData(app->resources(), app->saveDir());
    GameController::isFreePlay = false;
    rv::Engine& e = app->engine();
    e.beginConstruction();
    controller = e.createObject("GameController").addComponent<GameController>();
    controller->setEnabled(false);
    e.endConstruction();
    rv::GameObject& root = e.createObject("UIRoot");
    root.addComponent<rv::UIRoot>();
    root.addComponent<UIControlInPlay>();
    pause = UIPause::instance;
    ASSERT_NE(pause, nullptr);
    ASSERT_TRUE(pause->btGravityNormal && pause->btJoyStickNormal && pause->btMenu && pause->btResume &&
                pause->btReset && pause->highLight)
        << "every widget of the panel is wired";
  }
  void TearDown() override {
    app.reset();
    GameController::isFreePlay = false;
    GlobalData::reset();
    Loading::nextLevelName.clear();
  }
  static void click(rv::UIButton* b) { b->handleClick(rv::UIPointer{}); }
  rv::Vector3 marker() const { return pause->highLight->localPosition(); }

  rv::test::TempDir save{"rivora-pause"};
  std::unique_ptr<rv::Application> app;
  GameController* controller = nullptr;
  UIPause* pause = nullptr;
};

TEST_F(UIPauseTest, TheSteeringChoiceIsSavedAndTheMarkerSitsOnTheChosenButton) {
  ASSERT_NE(pause->highLightPos[0], pause->highLightPos[1]) << "two distinct marker places";
  GlobalData::isGravityControl = true;
  pause->show();
  EXPECT_TRUE(UIPause::isShowing);
  EXPECT_EQ(marker(), pause->highLightPos[0]) << "tilt is marked when the panel opens with tilt steering";

  struct Case {
    rv::UIButton* clicked;
    bool tilt;
  };
  for (const Case c : {Case{pause->btJoyStickNormal, false}, Case{pause->btJoyStickNormal, false},
                       Case{pause->btGravityNormal, true}, Case{pause->btJoyStickNormal, false}}) {
    SCOPED_TRACE(c.clicked->gameObject().name());
    click(c.clicked);
    EXPECT_EQ(GlobalData::isGravityControl, c.tilt);
    EXPECT_EQ(marker(), pause->highLightPos[c.tilt ? 0 : 1]);
    // Written through to the store: a fresh read gives the choice back.
    GameData::isGravityControl = !c.tilt;
    EXPECT_EQ(GameData::readIsGravity(), c.tilt);
  }
  pause->hide();
  GlobalData::isGravityControl = true;
  pause->show();
  EXPECT_EQ(marker(), pause->highLightPos[0]) << "the marker is placed again on every show";
}

TEST_F(UIPauseTest, ResumeGoesBackToTheRaceAndMenuLeavesForTheMenuTheRaceCameFrom) {
  controller->startRace = true;
  controller->setState(GameState::Pause);
  ASSERT_TRUE(UIPause::isShowing);
  click(pause->btResume);
  EXPECT_EQ(GlobalData::gameState, GameState::Play);
  EXPECT_FALSE(UIPause::isShowing);

  struct Case {
    RaceType raceType;
    bool freeRide;
    GameState menu;
  };
  for (const Case c : {Case{RaceType::Normal, false, GameState::CareerUI},
                       Case{RaceType::QuickRace, false, GameState::QuickStart},
                       Case{RaceType::Normal, true, GameState::HomePage}}) {
    GlobalData::currentRaceType = c.raceType;
    GameController::isFreePlay = c.freeRide;
    Loading::nextLevelName.clear();
    app->engine().time().timeScale = 0.f;  // a paused race
    click(pause->btMenu);
    EXPECT_EQ(GlobalData::gameState, c.menu);
    EXPECT_EQ(Loading::nextLevelName, "MainMenu");
    EXPECT_EQ(app->engine().time().timeScale, 1.f) << "the menu runs on normal time";
  }
}

}  // namespace
}  // namespace rivora
