// The menu's panel manager on the shipped panels: one screen at a time with the top bar above all but the home
// page, the wallet screens over a state, and the back key from every screen with its guards.
#include <gtest/gtest.h>

#include <filesystem>

#include "core/GameData.h"
#include "core/GameState.h"
#include "core/GlobalData.h"
#include "loading/FakeLoading.h"
#include "menu/UICareerMode.h"
#include "menu/UIControlInMainMenu.h"
#include "menu/UIHomePage.h"
#include "menu/UIPublic.h"
#include "menu/UIQuickStart.h"
#include "platform/app/BuildInfo.h"
#include "platform/core/GameObject.h"
#include "support/TempDir.h"
#include "ui/UIExit.h"
#include "MenuFixture.h"

namespace rivora {
namespace {

// Drives the panel manager through state switches and back-key presses, then reads the result from
// the screens' static instance pointers, the icons of the top bar and the game state in
// GlobalData. Tests begin on a freshly launched menu, which comes up on the home page. A panel
// being closed goes only at the end of a frame, so checks for a missing screen come after
// frames(1) or a longer run. The later tests add what can hold the key back or change its meaning:
// a raised wallet flag, the exit dialog and the loading overlay.
class UIControlInMainMenuTest : public test::MenuFixture {
 protected:
  void SetUp() override {
    MenuFixture::SetUp();
    ASSERT_NO_FATAL_FAILURE(launch());
  }
  // Accepts null and treats a destroyed object as not shown. It asks for activity in the
  // hierarchy, so an icon that is itself active under an inactive parent also counts as hidden.
  bool shown(rv::GameObject* o) const { return o && o->activeInHierarchy() && !o->destroyed(); }
};

TEST_F(UIControlInMainMenuTest, EachStateHasItsOwnScreenAloneWithTheTopBarAndItsIcon) {
  struct Case {
    GameState state;
    bool home, career, quick;
    rv::GameObject* UIPublic::*icon;
  };
  // QuickStart and CareerUI come round twice, the second time after the home page, so a screen
  // that cannot be opened again after closing fails here. SelectMoto has false in all three
  // columns because none of the three checked screens belongs to it; its icon is what identifies
  // it.
  for (const Case c : {Case{GameState::CareerUI, false, true, false, &UIPublic::careerIcon},
                       Case{GameState::QuickStart, false, false, true, &UIPublic::quickGameIcon},
                       Case{GameState::SelectMoto, false, false, false, &UIPublic::selectMotoIcon},
                       Case{GameState::HomePage, true, false, false, nullptr},
                       Case{GameState::QuickStart, false, false, true, &UIPublic::quickGameIcon},
                       Case{GameState::CareerUI, false, true, false, &UIPublic::careerIcon}}) {
    SCOPED_TRACE(static_cast<int>(c.state));
    menu().setState(c.state);
    frames(1);  // hidden panels go at the end of the frame
    EXPECT_EQ(UIHomePage::instance != nullptr, c.home);
    EXPECT_EQ(UICareerMode::instance != nullptr, c.career);
    EXPECT_EQ(UIQuickStart::instance != nullptr, c.quick);
    EXPECT_EQ(engine().find("UIHomePage") != nullptr, c.home) << "one of each at most, none left behind";
    ASSERT_EQ(UIPublic::instance != nullptr, !c.home);
    // The home page has no top bar, so UIPublic::instance is null there and must not be
    // dereferenced below.
    if (!c.icon) continue;
    UIPublic& bar = *UIPublic::instance;
    // The loop compares member pointers, so the icon of the case must be lit and the other four
    // dark. The store and achievement icons belong to no case and are expected dark each time.
    for (rv::GameObject* UIPublic::*i : {&UIPublic::careerIcon, &UIPublic::quickGameIcon, &UIPublic::selectMotoIcon,
                                         &UIPublic::storeIcon, &UIPublic::achievementIcon})
      EXPECT_EQ(shown(bar.*i), i == c.icon);
    EXPECT_TRUE(shown(bar.uiStateIcon)) << "the frame of the state's icon";
  }
}

TEST_F(UIControlInMainMenuTest, AStateSwitchRemembersThePreviousStateUnlessAskedNotTo) {
  menu().setState(GameState::CareerUI);
  EXPECT_EQ(GlobalData::previousState, GameState::HomePage);
  // With false the state changes but previousState is left alone: it still reads HomePage,
  // although the menu came from CareerUI.
  menu().setState_2(GameState::QuickStart, false);
  EXPECT_EQ(GlobalData::previousState, GameState::HomePage);
  EXPECT_EQ(GlobalData::gameState, GameState::QuickStart);
  // The state recorded is the one being left, QuickStart, even though that one was itself entered
  // without remembering.
  menu().setState(GameState::HomePage);
  EXPECT_EQ(GlobalData::previousState, GameState::QuickStart);
}

TEST_F(UIControlInMainMenuTest, TheBackKeyLeadsFromEachScreenToTheOneBeforeIt) {
  struct Case {
    GameState from;
    bool freePlay;
    GameState to;
  };
  GameData::setHasPassTutorial(1, true);  // past the map's guided first card, which holds the key
  for (const Case c : {Case{GameState::CareerUI, false, GameState::HomePage},
                       Case{GameState::QuickStart, false, GameState::HomePage},
                       Case{GameState::SelectMoto, false, GameState::CareerUI},
                       Case{GameState::SelectMoto, true, GameState::CareerUI}}) {  // the key, unlike the button
    SCOPED_TRACE(static_cast<int>(c.from));
    menu().setState(c.from);
    // Set after the switch and right before the key, so the key press meets exactly this value.
    // Both SelectMoto cases must end in CareerUI, which shows that the flag has no say in where
    // the key leads.
    panels().isFreePlay = c.freePlay;
    panels().onBackKey();
    frames(1);
    EXPECT_EQ(GlobalData::gameState, c.to);
  }
}

TEST_F(UIControlInMainMenuTest, TheBackKeyFirstClosesAWalletScreenBringingTheStateBack) {
  menu().setState(GameState::QuickStart);
  for (bool UIControlInMainMenu::*flag : {&UIControlInMainMenu::isShowGold, &UIControlInMainMenu::isShowMoney,
                                          &UIControlInMainMenu::isShowAchievement}) {
    // Only the flag is raised and the bar refreshed; none of the show methods is called. The flag
    // is thus enough for the key to take the press as closing a wallet screen.
    panels().*flag = true;
    UIPublic::instance->showIcon();
    panels().onBackKey();
    frames(1);
    EXPECT_FALSE(panels().*flag);
    // Without the flag, the same press in QuickStart would lead to the home page, as the test
    // above shows. One press does one thing: it lowers the flag and goes no further.
    EXPECT_EQ(GlobalData::gameState, GameState::QuickStart) << "the state stays";
    EXPECT_NE(UIQuickStart::instance, nullptr);
    ASSERT_NE(UIPublic::instance, nullptr);
    EXPECT_TRUE(shown(UIPublic::instance->quickGameIcon)) << "the state's icon is back";
  }
}

TEST_F(UIControlInMainMenuTest, TheBackKeyOnTheHomePageOpensTheExitDialogAndClosesItAgain) {
  ASSERT_EQ(GlobalData::gameState, GameState::HomePage);
  ASSERT_NE(UIHomePage::instance, nullptr);
  panels().onBackKey();
  frames(1);
  EXPECT_TRUE(panels().isOpen(UIControlInMainMenu::exitResource));
  EXPECT_FALSE(UIHomePage::instance->btCareer->isEnabled()) << "the page is off under the dialog";
  // The same key now closes what it opened. The state never leaves HomePage, so the dialog lies
  // over the page and is not a state of its own.
  panels().onBackKey();
  frames(1);
  EXPECT_FALSE(panels().isOpen(UIControlInMainMenu::exitResource));
  EXPECT_TRUE(UIHomePage::instance->btCareer->isEnabled());
  EXPECT_EQ(GlobalData::gameState, GameState::HomePage);
}

TEST_F(UIControlInMainMenuTest, TheExitDialogsNoButtonGivesTheHomePageBack) {
  // Opened directly this time, so the button's way out is tested apart from the key's.
  panels().showExit();
  ASSERT_NE(UIExit::instance, nullptr);
  ASSERT_NE(UIExit::instance->btNo, nullptr);
  EXPECT_FALSE(UIHomePage::instance->btSetting->isEnabled());
  click(UIExit::instance->btNo);
  frames(1);
  EXPECT_FALSE(panels().isOpen(UIControlInMainMenu::exitResource));
  EXPECT_EQ(UIExit::instance, nullptr);
  EXPECT_TRUE(UIHomePage::instance->btSetting->isEnabled());
}

TEST_F(UIControlInMainMenuTest, TheBackKeyWaitsForTheLoadingOverlay) {
  GameData::setHasPassTutorial(1, true);  // past the map's guided first card, which holds the key
  ASSERT_NO_FATAL_FAILURE(backFromRace(GameState::CareerUI, 0.2f));
  ASSERT_NE(FakeLoading::instance, nullptr) << "the overlay counts on to 100 before the map opens";
  panels().onBackKey();
  // Without the overlay this press would have led to HomePage, so an unchanged state means the
  // press was dropped.
  EXPECT_EQ(GlobalData::gameState, GameState::CareerUI);
  run(3.f);
  ASSERT_EQ(FakeLoading::instance, nullptr);
  EXPECT_NE(UICareerMode::instance, nullptr) << "the overlay handed over to the menu";
  // The press that did nothing before now works. This shows that the overlay was what held the
  // key, and that the dropped press was not saved up: the state is still CareerUI until this one.
  panels().onBackKey();
  EXPECT_EQ(GlobalData::gameState, GameState::HomePage);
}

TEST_F(UIControlInMainMenuTest, ADialogOfAPartNotInTheBuildLeavesTheHomePageOn) {
  // A build without the VR ride's hint dialog: the content with its panel taken out.
  rv::test::TempDir content{"rivora-content"};
  // Works on a copy, so that taking the panel out leaves the source content whole for the other
  // tests.
  std::filesystem::copy(rv::BuildInfo::sourceContentDir(), content.path(), std::filesystem::copy_options::recursive);
  // remove returns false when there was no such file. The assertion therefore stops the test if
  // the panel is ever renamed; otherwise it would go on with the dialog still in the build.
  ASSERT_TRUE(std::filesystem::remove(content.path() / "UI" / "UIVRHintWindow.panel.json"));
  // SetUp has already launched on the full content. That application has to go before the
  // process-wide state is reset, and only then is a new one made on the same save folder with the
  // reduced content.
  app.reset();
  resetProcess();
  app = test::gameApplication(save.path(), {}, content.path());
  ASSERT_NO_FATAL_FAILURE(launch());
  // Capturing starts after the launch, so the count covers only what asking for the dialog logs.
  rv::LogCapture log;
  panels().showVrHintVindow();
  frames(1);
  EXPECT_FALSE(panels().isOpen(UIControlInMainMenu::vrHintResource));
  ASSERT_NE(UIHomePage::instance, nullptr);
  EXPECT_TRUE(UIHomePage::instance->btCareer->isEnabled()) << "no dialog to close: the page stays usable";
  EXPECT_EQ(log.count(rv::LogLevel::Warning), 0) << log.text();
}

}  // namespace
}  // namespace rivora
