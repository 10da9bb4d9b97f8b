// The pop-up on the shipped panel: its reasons with their texts, icons and buttons, and the ways out of it (yes,
// no, ok and the back key).
#include <gtest/gtest.h>

#include <string>

#include "core/GameData.h"
#include "core/GameState.h"
#include "core/GlobalData.h"
#include "menu/UICareerMode.h"
#include "menu/UIControlInMainMenu.h"
#include "menu/UIPopWindow.h"
#include "menu/UIPublic.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/ui/UIButton.h"
#include "platform/ui/UILabel.h"
#include "MenuFixture.h"

namespace rivora {
namespace {

// Opens the pop-up over the career map by raising one of the panel manager's reason flags, then
// checks what it shows and what each way out leaves behind. A finished close means four things
// together: no UIPopWindow instance, the reason flag down, isShowPopWindow down and the top bar's
// back button enabled again. The reference returned by pop() ends with that close, so a new one is
// taken each time.
class UIPopWindowTest : public test::MenuFixture {
 protected:
  void SetUp() override {
    MenuFixture::SetUp();
    ASSERT_NO_FATAL_FAILURE(launch());
    menu().setState(GameState::CareerUI);
    frames(1);
  }
  /// The pop-up for a reason, as a screen that finds something missing opens it.
  UIPopWindow& pop(bool UIControlInMainMenu::*reason) {
    // The reason goes up before the pop-up opens, because the texts and buttons follow from it;
    // with no flag raised the panel stays as it is.
    panels().*reason = true;
    // Switching the bar off here gives the later btBack checks their meaning: only the close can
    // have enabled it again.
    if (UIPublic::instance) UIPublic::instance->disableControl();
    menu().showPopWindow();
    return *UIPopWindow::instance;
  }
  // A null widget counts as hidden. Only the object's own switch is read, not those of its
  // parents.
  static bool shown(const rv::GameObject* o) { return o && o->activeSelf(); }
  static bool shown(const rv::UIButton* b) { return b && b->gameObject().activeSelf(); }
};

TEST_F(UIPopWindowTest, EachReasonHasItsTextIconAndButtons) {
  struct Case {
    bool UIControlInMainMenu::*reason;
    const char* text;
    // The other widgets follow from these: the money icon is the opposite of coin, yes and no
    // appear together for a question, and ok appears only without one.
    bool title, coin, question;
  };
  for (const Case c : {Case{&UIControlInMainMenu::isShowGoldNotEnoughPop, "Diamond not enough,\nsure to buy?", false,
                            true, true},
                       Case{&UIControlInMainMenu::isShowMoneyNotEnoughPop, "Money not enough,\nsure to buy?", false,
                            false, true}}) {
    SCOPED_TRACE(c.text);
    UIPopWindow& p = pop(c.reason);
    EXPECT_TRUE(panels().isShowPopWindow);
    EXPECT_EQ(p.description->text, c.text);
    EXPECT_EQ(shown(p.title), c.title);
    EXPECT_EQ(shown(p.iconCoin), c.coin);
    EXPECT_EQ(shown(p.iconMoney), !c.coin);
    EXPECT_EQ(shown(p.btYes), c.question);
    EXPECT_EQ(shown(p.btNo), c.question);
    EXPECT_EQ(shown(p.btOK), !c.question);
    // Closes this question before the next row raises its own flag, so that two reasons are not up
    // at once.
    panels().onBackKey();
    frames(1);
  }
}

TEST_F(UIPopWindowTest, AVideoRewardOutsideTheWalletAndGarageKeepsTheTextAndShowsOkAlone) {
  UIPopWindow& p = pop(&UIControlInMainMenu::isShowVideoReward);
  const std::string before = p.description->text;
  EXPECT_TRUE(shown(p.title));
  EXPECT_TRUE(shown(p.btOK));
  EXPECT_FALSE(shown(p.btYes));
  EXPECT_FALSE(shown(p.btNo));
  EXPECT_EQ(p.description->text, before);
  EXPECT_FALSE(before.empty()) << "the panel's own words, not an empty notice";
  // Either icon will do here; since both sides are bool, unequal means exactly one is shown.
  EXPECT_NE(shown(p.iconCoin), shown(p.iconMoney)) << "one icon, not both on top of each other";
  click(p.btOK);
  frames(1);
  EXPECT_EQ(UIPopWindow::instance, nullptr);
  EXPECT_FALSE(panels().isShowVideoReward);
  EXPECT_FALSE(panels().isShowPopWindow);
  EXPECT_TRUE(UIPublic::instance->btBack->isEnabled());
}

TEST_F(UIPopWindowTest, YesOnMissingDiamondsOpensTheMoneyPanel) {
  UIPopWindow& p = pop(&UIControlInMainMenu::isShowGoldNotEnoughPop);
  // Has to exist before the click, or the message about a panel that cannot be opened would be
  // missed.
  rv::LogCapture log;
  click(p.btYes);
  frames(1);
  EXPECT_EQ(UIPopWindow::instance, nullptr);
  EXPECT_FALSE(panels().isShowGoldNotEnoughPop);
  EXPECT_FALSE(panels().isShowPopWindow);
  EXPECT_TRUE(UIPublic::instance->btBack->isEnabled());
  if (panels().isOpen(UIControlInMainMenu::moneyResource)) {
    EXPECT_TRUE(panels().isShowMoney);
  } else {
    // A build without the wallet: the money panel was asked for by name, and the state's screen stays.
    EXPECT_NE(log.text().find("no panel \"UI/UIMoney\""), std::string::npos) << log.text();
    EXPECT_NE(UICareerMode::instance, nullptr);
  }
}

TEST_F(UIPopWindowTest, NoAndTheBackKeyCloseTheQuestionAndBringTheScreenBack) {
  // Both rounds run in one launch, so the second also shows that the question can be opened again
  // after a close.
  for (bool byKey : {false, true}) {
    SCOPED_TRACE(byKey ? "back key" : "no");
    UIPopWindow& p = pop(&UIControlInMainMenu::isShowMoneyNotEnoughPop);
    if (byKey) {
      panels().onBackKey();
    } else {
      click(p.btNo);
    }
    frames(1);
    EXPECT_EQ(UIPopWindow::instance, nullptr);
    EXPECT_FALSE(panels().isShowMoneyNotEnoughPop);
    EXPECT_FALSE(panels().isShowPopWindow);
    // The back key is used up by the pop-up and does not leave the map as well.
    EXPECT_EQ(GlobalData::gameState, GameState::CareerUI);
    EXPECT_NE(UICareerMode::instance, nullptr);
    EXPECT_TRUE(UIPublic::instance->btBack->isEnabled());
  }
}

TEST_F(UIPopWindowTest, WithNoReasonThePopUpChangesNothingAndItsButtonsDoNothing) {
  // The comma operator opens the pop-up first and reads the instance afterwards. pop() is avoided
  // because it would raise a reason.
  UIPopWindow& p = *(menu().showPopWindow(), UIPopWindow::instance);
  const std::string text = p.description->text;
  p.showUI();
  EXPECT_EQ(p.description->text, text);
  for (rv::UIButton* b : {p.btYes, p.btNo, p.btOK}) click(b);
  frames(1);
  EXPECT_NE(UIPopWindow::instance, nullptr) << "no reason: no button closes it";
}

}  // namespace
}  // namespace rivora
