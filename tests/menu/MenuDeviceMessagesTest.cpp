// The host's video and layout messages on the shipped menu: what a watched video pays from each panel, with the
// pop-up's notice, the tutorial's way instead of the pop-up, the garage's video button, and the exit dialog's layout.
#include <gtest/gtest.h>

#include <string>

#include "core/GameData.h"
#include "core/GameState.h"
#include "core/GlobalData.h"
#include "menu/UIGold.h"
#include "menu/UIMoney.h"
#include "menu/UIPopWindow.h"
#include "menu/UISelectMoto.h"
#include "platform/core/Transform.h"
#include "platform/device/HostBridge.h"
#include "platform/ui/UILabel.h"
#include "services/Platform.h"
#include "ui/UIExit.h"
#include "MenuFixture.h"

namespace rivora {
namespace {

// Each test starts on the career map of a launched menu, with the object that receives the host's
// messages already in the scene. A test that needs another screen switches to it itself.
class MenuDeviceMessages : public test::MenuFixture {
 protected:
  void SetUp() override {
    MenuFixture::SetUp();
    ASSERT_NO_FATAL_FAILURE(launch());
    // The start scene's persistent object, which the host's messages are addressed to.
    if (!Platform::instance) engine().createObject("Platform").addComponent<Platform>();
    menu().setState(GameState::CareerUI);
    run(3.f);  // past the advert that opens the map
  }
  // Messages are addressed by object name, so the name here has to match the object made in SetUp.
  // Two frames run before the caller looks at the results.
  void message(const char* method, const std::string& text = {}) {
    rv::HostBridge::current().postMessage({"Platform", method, text});
    frames(2);
  }
  // With no pop-up or no description label this returns a placeholder, so a pop-up that failed to
  // open shows as a readable text difference and not as a null dereference.
  static std::string notice() {
    return UIPopWindow::instance && UIPopWindow::instance->description ? UIPopWindow::instance->description->text
                                                                        : std::string("(no pop-up)");
  }
};

TEST_F(MenuDeviceMessages, AVideoPaysFromThePanelThatIsOpenAndThePopUpSaysWhat) {
  struct Case {
    const char* panel;
    int videosWatched;
    int money, gold;
    const char* notice;
  };
  // The garage's reward depends on how many videos were watched: a count of 6 gives 1 gold and a
  // count of 7 gives 100 money, so the two garage rows differ only in the count.
  for (const Case c : {Case{"money", 0, 100, 0, UIPopWindow::rewardMoneyText},
                       Case{"gold", 0, 0, 1, UIPopWindow::rewardGoldText},
                       Case{"garage", 6, 0, 1, UIPopWindow::rewardGoldText},
                       Case{"garage", 7, 100, 0, UIPopWindow::rewardMoneyText}}) {
    SCOPED_TRACE(std::string(c.panel) + " after " + std::to_string(c.videosWatched) + " videos");
    const std::string panel = c.panel;
    if (panel == "money") menu().showMoney();
    if (panel == "gold") menu().showGold();
    if (panel == "garage") menu().setState(GameState::SelectMoto);
    frames(2);
    GameData::setRewardVideoCount(c.videosWatched);
    // Balances carry over from row to row, so each row is checked as a difference from its own
    // start. The first row adds 100 money, and the gold row then begins from that higher sum.
    const int money0 = GameData::currentMoney, gold0 = GameData::currentGold;
    message("videoReward");
    EXPECT_EQ(GameData::currentMoney, money0 + c.money);
    EXPECT_EQ(GameData::currentGold, gold0 + c.gold);
    EXPECT_EQ(GameData::readMoney(), money0 + c.money) << "saved";
    EXPECT_EQ(notice(), c.notice);
    EXPECT_TRUE(panels().isShowVideoReward);
    if (panel == "money") {
      EXPECT_FALSE(UIMoney::instance->btRewardVideoMoney->isEnabled()) << "its controls are off";
    }
    if (panel == "garage") {
      EXPECT_FALSE(UISelectMoto::instance->btStart->isEnabled()) << "its controls are off";
    }
    panels().onBackKey();  // the pop-up
    frames(1);
    panels().onBackKey();  // the panel
    frames(2);
    // Brings every row back to the career map, whatever screen the back key left open, so that the
    // next row opens its panel from the same place.
    menu().setState(GameState::CareerUI);
    frames(2);
  }
}

TEST_F(MenuDeviceMessages, AVideoWithNoPayingPanelOpenPaysNothingButStillOpensThePopUp) {
  const int money0 = GameData::currentMoney, gold0 = GameData::currentGold;
  message("videoReward");
  EXPECT_EQ(GameData::currentMoney, money0);
  EXPECT_EQ(GameData::currentGold, gold0);
  EXPECT_NE(UIPopWindow::instance, nullptr);
  EXPECT_TRUE(panels().isShowPopWindow);
}

TEST_F(MenuDeviceMessages, DuringATutorialStepAVideoPaysWithoutThePopUpAndTheVideoButtonStaysOff) {
  menu().setState(GameState::SelectMoto);
  frames(2);
  ASSERT_NE(TurtorialManager::instance, nullptr);
  // The flag is raised by hand and no step is started, so the behaviour checked here hangs on the
  // flag alone.
  TurtorialManager::instance->isInTurtorial = true;
  // A count of 0 makes the garage pay 1 gold, which the check after the message relies on.
  GameData::setRewardVideoCount(0);
  const int gold0 = GameData::currentGold;
  message("videoReward");
  EXPECT_EQ(GameData::currentGold, gold0 + 1);
  EXPECT_EQ(UIPopWindow::instance, nullptr);
  EXPECT_TRUE(UISelectMoto::instance->btNext->isEnabled()) << "the next-bike button is given back";
  message("setVideoButton", "1");
  EXPECT_FALSE(GlobalData::canPressVedioReward);
  // The same message is sent again with only this flag changed, which shows that the step was what
  // held the video button off.
  TurtorialManager::instance->isInTurtorial = false;
  message("setVideoButton", "1");
  EXPECT_TRUE(GlobalData::canPressVedioReward);
  message("setVideoButton", "0");
  EXPECT_FALSE(GlobalData::canPressVedioReward);
  EXPECT_FALSE(UISelectMoto::instance->btRewardVideo->gameObject().activeSelf()) << "the garage hides its button";
}

TEST_F(MenuDeviceMessages, TheSmallAdvertClosingPutsTheExitDialogBackInItsPlace) {
  menu().setState(GameState::HomePage);
  frames(2);
  panels().showExit();
  frames(1);
  ASSERT_NE(UIExit::instance, nullptr);
  UIExit& exit = *UIExit::instance;
  // Moves the dialog to its second set of anchors first. Without the assert on that start, the
  // checks after the message could pass with nothing having moved.
  exit.refreshLayout(true);
  ASSERT_EQ(exit.bottom->parent(), exit.pos2Bottom);
  message("onFullScreenSmallClosed");
  EXPECT_EQ(exit.bottom->parent(), exit.pos1Bottom);
  EXPECT_EQ(exit.title->parent(), exit.pos1Title);
}

}  // namespace
}  // namespace rivora
