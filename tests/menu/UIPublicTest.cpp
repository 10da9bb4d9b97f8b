// The top bar from its shipped panel: counters, the achievement marker, and its back button.
#include <gtest/gtest.h>

#include "core/AchievementData.h"
#include "core/GameData.h"
#include "core/GameState.h"
#include "core/GlobalData.h"
#include "menu/UICareerMode.h"
#include "menu/UIControlInMainMenu.h"
#include "menu/UIPublic.h"
#include "platform/core/GameObject.h"
#include "platform/ui/UIButton.h"
#include "platform/ui/UILabel.h"
#include "MenuFixture.h"

namespace rivora {
namespace {

// Checks the top bar in two ways: the early tests write GameData and ask the bar to redraw, the
// later ones click its buttons and follow the game state, the panel manager's flags and the open
// panels. The bar member serves the tests that stay on one screen. Those that navigate read
// UIPublic::instance afresh after each move and never hold a widget from an earlier step.
class UIPublicTest : public test::MenuFixture {
 protected:
  void SetUp() override {
    MenuFixture::SetUp();
    ASSERT_NO_FATAL_FAILURE(launch());
    // A player past the map's guided first card, whose step would hold the bar's buttons.
    GameData::setHasPassTutorial(1, true);
    // Entered only after the tutorial flag is set, so the guided step is already passed when the
    // map comes up.
    menu().setState(GameState::CareerUI);
    bar = UIPublic::instance;
    ASSERT_NE(bar, nullptr);
    ASSERT_TRUE(bar->btAchievement && bar->btBack && bar->btGold && bar->btMoney && bar->moneyValue &&
                bar->goldValue && bar->uiStateIcon && bar->careerIcon && bar->quickGameIcon && bar->selectMotoIcon &&
                bar->storeIcon && bar->achievementIcon && bar->achievementHint)
        << "every widget of the panel is wired";
  }
  UIPublic* bar = nullptr;
};

TEST_F(UIPublicTest, TheCountersShowMoneyAndDiamondsAsPlainNumbers) {
  // Five digits, so a thousands separator such as 10,750 would be caught.
  GameData::setMoney(10750);
  GameData::setGold(42);
  bar->refreshMoneyAndGold();
  EXPECT_EQ(bar->moneyValue->text, "10750");
  EXPECT_EQ(bar->goldValue->text, "42");
}

TEST_F(UIPublicTest, TheMarkerShowsWhileAReachedStepWaitsForItsReward) {
  // The row with two steps reached and one collected uses step index 1, which exists only if this
  // achievement has at least two steps.
  ASSERT_GT(AchievementData::achievementItems[3].num, 1);
  const int steps = AchievementData::achievementItems[3].num;
  struct Case {
    const char* what;
    // next is the index of the first step not yet collected, reached that of the last one earned,
    // -1 for none. The marker is due when reached is not below next: 1 and 1 show it, next 1 with
    // reached 0 does not.
    int next, reached;
    bool marker;
  };
  for (const Case c : {Case{"nothing reached", 0, -1, false}, Case{"step 0 reached, uncollected", 0, 0, true},
                       Case{"step 0 collected", 1, 0, false}, Case{"two reached, one collected", 1, 1, true},
                       Case{"every step collected", steps, steps - 1, false}}) {
    SCOPED_TRACE(c.what);
    // One marker serves all achievements, so the others are set to nothing reached; a reward
    // waiting in any of them would light it in each row.
    for (int a = 0; a < GameData::achievementCount; ++a) {
      GameData::nextAchievementGetIndex[static_cast<std::size_t>(a)] = 0;
      GameData::canGetAchievementIndex[static_cast<std::size_t>(a)] = -1;
    }
    GameData::nextAchievementGetIndex[3] = c.next;
    GameData::canGetAchievementIndex[3] = c.reached;
    bar->showAchievementHint();
    EXPECT_EQ(bar->achievementHint->activeSelf(), c.marker);
  }
}

TEST_F(UIPublicTest, TheBackButtonTakesAFreeRideGarageHomeAndACareerGarageToTheMap) {
  struct Case {
    GameState from;
    bool freePlay;
    GameState to;
  };
  for (const Case c : {Case{GameState::SelectMoto, false, GameState::CareerUI},
                       Case{GameState::SelectMoto, true, GameState::HomePage},
                       Case{GameState::CareerUI, false, GameState::HomePage},
                       Case{GameState::QuickStart, true, GameState::HomePage}}) {
    SCOPED_TRACE(static_cast<int>(c.from));
    menu().setState(c.from);
    // Written after the state change, so that the row's value is the one in force at the click.
    panels().isFreePlay = c.freePlay;
    ASSERT_NE(UIPublic::instance, nullptr);
    click(UIPublic::instance->btBack);
    // Read before any frame runs: the click itself has to change the state.
    EXPECT_EQ(GlobalData::gameState, c.to);
    frames(1);
  }
}

TEST_F(UIPublicTest, TheWalletButtonsOpenTheirScreensOverTheMapAndBackReturnsToIt) {
  struct Case {
    const char* what;
    // Members are named rather than widgets, so that each row can be applied to whichever bar is
    // up at that moment.
    rv::UIButton* UIPublic::*button;
    bool UIControlInMainMenu::*flag;
    const char* resource;
    rv::GameObject* UIPublic::*icon;
  };
  for (const Case c : {Case{"money", &UIPublic::btMoney, &UIControlInMainMenu::isShowMoney,
                            UIControlInMainMenu::moneyResource, &UIPublic::storeIcon},
                       // The diamond counter leads to the money screen too: it has the diamond video.
                       Case{"diamonds", &UIPublic::btGold, &UIControlInMainMenu::isShowMoney,
                            UIControlInMainMenu::moneyResource, &UIPublic::storeIcon},
                       Case{"achievements", &UIPublic::btAchievement, &UIControlInMainMenu::isShowAchievement,
                            UIControlInMainMenu::achievementResource, &UIPublic::achievementIcon}}) {
    SCOPED_TRACE(c.what);
    ASSERT_NE(UIPublic::instance, nullptr);
    click(UIPublic::instance->*c.button);
    frames(1);
    EXPECT_TRUE(panels().*c.flag);
    EXPECT_TRUE(panels().isOpen(c.resource));
    EXPECT_EQ(GlobalData::gameState, GameState::CareerUI) << "the state under the screen stays";
    ASSERT_NE(UIPublic::instance, nullptr);
    EXPECT_TRUE((UIPublic::instance->*c.icon)->activeSelf());
    click(UIPublic::instance->btBack);
    frames(1);
    // All three flags are checked, not just the row's own, so a screen left marked as open by
    // another button fails as well.
    EXPECT_FALSE(panels().isShowMoney || panels().isShowGold || panels().isShowAchievement);
    EXPECT_FALSE(panels().isOpen(c.resource));
    EXPECT_NE(UICareerMode::instance, nullptr) << "back on the map";
    ASSERT_NE(UIPublic::instance, nullptr);
    EXPECT_TRUE(UIPublic::instance->careerIcon->activeSelf());
  }
}

}  // namespace
}  // namespace rivora
