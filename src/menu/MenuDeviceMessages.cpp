/*
 * Handles the menu's side of a rewarded video and a few other host messages through free functions
 * that installMenuDeviceMessages stores in Platform::handlers. Payment and its aftermath are
 * separate handlers: payVideoReward changes the balance and disables the paying panel's controls,
 * then afterVideoReward refreshes the display or opens the notice. They share no state of their
 * own, only GameData and the menu's singletons, and they test each singleton for null before using
 * it.
 */
#include "menu/MenuDeviceMessages.h"

#include "core/GameData.h"
#include "menu/MainMenuGameControl.h"
#include "menu/TurtorialManager.h"
#include "menu/UIControlInMainMenu.h"
#include "menu/UIGold.h"
#include "menu/UIMoney.h"
#include "menu/UIPopWindow.h"
#include "menu/UIPublic.h"
#include "menu/UISelectMoto.h"
#include "menu/Wallet.h"
#include "platform/ui/UIButton.h"
#include "services/Platform.h"
#include "sound/AudioController.h"
#include "ui/UIExit.h"

namespace rivora {

namespace {

/// What a video pays, as the money panel and the diamond panel pay their own videos.
constexpr int VIDEO_MONEY = 100;
constexpr int VIDEO_GOLD = 1;

void play(AudioType type) {
  if (AudioController::instance) AudioController::instance->play(type);
}

void payMoney() {
  GameData::setMoney(Wallet::added(GameData::currentMoney, VIDEO_MONEY));
  play(AudioType::Money);
}

void payGold() {
  GameData::setGold(Wallet::added(GameData::currentGold, VIDEO_GOLD));
  play(AudioType::Coin);
}

bool tutorialStepRunning() { return TurtorialManager::instance && TurtorialManager::instance->isInTurtorial; }

void payVideoReward() {
  const UIControlInMainMenu* panels = UIControlInMainMenu::instance;
  if (!panels) return;
  // The first open panel in this order decides, so one video pays once even if several are open;
  // with none of the three open nothing is paid.
  if (panels->isOpen(UIControlInMainMenu::moneyResource)) {
    payMoney();
    if (UIMoney::instance) UIMoney::instance->disableControl();
  } else if (panels->isOpen(UIControlInMainMenu::goldResource)) {
    payGold();
    if (UIGold::instance) UIGold::instance->disableControl();
  } else if (panels->isOpen(UIControlInMainMenu::selectMotoResource)) {
    // Strictly greater: a count equal to garageGoldVideos still pays gold.
    if (GameData::rewardVideoCount > UIPopWindow::garageGoldVideos)
      payMoney();
    else
      payGold();
    if (UISelectMoto::instance) UISelectMoto::instance->disableControl();
  }
}

void afterVideoReward() {
  // A running tutorial step gets no pop window over it. Only btNext is enabled again here, since
  // payVideoReward may just have disabled the garage's controls.
  if (tutorialStepRunning()) {
    if (UIPublic::instance) UIPublic::instance->refreshMoneyAndGold();
    if (UISelectMoto::instance && UISelectMoto::instance->btNext) UISelectMoto::instance->btNext->setIsEnabled(true);
    return;
  }
  // Both flags are set before showPopWindow runs, so they already hold during that call.
  if (UIControlInMainMenu* panels = UIControlInMainMenu::instance) {
    panels->isShowPopWindow = true;
    panels->isShowVideoReward = true;
  }
  if (MainMenuGameControl::instance) MainMenuGameControl::instance->showPopWindow();
  if (UIPublic::instance) UIPublic::instance->disableControl();
}

void videoButtonChanged() {
  if (UISelectMoto::instance) UISelectMoto::instance->refreshrewardVideoBt();
}

void fullScreenSmallClosed() {
  if (UIExit::instance) UIExit::instance->refreshLayout(false);
}

}  // namespace

void installMenuDeviceMessages() {
  Platform::handlers.payVideoReward = payVideoReward;
  Platform::handlers.afterVideoReward = afterVideoReward;
  Platform::handlers.tutorialStepRunning = tutorialStepRunning;
  Platform::handlers.videoButtonChanged = videoButtonChanged;
  Platform::handlers.fullScreenSmallClosed = fullScreenSmallClosed;
}

}  // namespace rivora
