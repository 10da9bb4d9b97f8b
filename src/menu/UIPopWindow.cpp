/*
 * Fills one pop-up with either a yes/no question or an ok notice, chosen from flags held by the
 * panel manager. The flags must be set before the pop-up wakes or is shown, since both read them
 * to pick text, icon and buttons. The click handlers check the same flags again before acting,
 * then either open the money screen or hand control back to the panel manager.
 */
#include "menu/UIPopWindow.h"

#include "core/GameData.h"
#include "core/GlobalData.h"
#include "menu/MainMenuGameControl.h"
#include "menu/UIControlInMainMenu.h"
#include "menu/UIPublic.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/Transform.h"
#include "platform/ui/UIButton.h"
#include "platform/ui/UILabel.h"
#include "sound/AudioController.h"
#include "ui/PanelTree.h"

namespace rivora {

UIPopWindow* UIPopWindow::instance = nullptr;

namespace {

void popSound() {
  if (AudioController::instance) AudioController::instance->play(AudioType::Button_Press);
}

void popShown(rv::GameObject* o, bool shown) {
  if (o) o->setActive(shown);
}

void popShown(rv::UIButton* b, bool shown) {
  if (b) b->gameObject().setActive(shown);
}

}  // namespace

void UIPopWindow::awake() {
  instance = this;
  if (btYes) btYes->onClick.push_back([this] { yes(); });
  if (btNo) btNo->onClick.push_back([this] { no(); });
  if (btOK) btOK->onClick.push_back([this] { ok(); });
  // Fills the content on waking too, so the pop-up is right even if nobody calls show; running it
  // twice only sets the same values again.
  showUI();
}

void UIPopWindow::onDestroy() {
  if (instance == this) instance = nullptr;
}

void UIPopWindow::show(rv::Transform* parent) {
  if (parent && transform().parent() != parent) transform().setParent(parent, false);
  transform().setLocalScale({1.f, 1.f, 1.f});
  resetScalesBelow(transform());
  gameObject().setActive(true);
  showUI();
}

void UIPopWindow::hide() {
  // Cleared now rather than at destruction, so nothing reaches the dying pop-up through the
  // pointer in the meantime.
  if (instance == this) instance = nullptr;
  engine().destroy(&gameObject());
}

void UIPopWindow::showIcon(bool coin) {
  popShown(iconCoin, coin);
  popShown(iconMoney, !coin);
}

void UIPopWindow::showQuestion(const char* text, bool coin) {
  popShown(title, false);
  if (description) description->text = text;
  showIcon(coin);
  popShown(btYes, true);
  popShown(btNo, true);
  popShown(btOK, false);
}

void UIPopWindow::showNotice(const char* text, bool coin) {
  popShown(title, true);
  // Without a text, the description and both icons keep whatever state they had.
  if (text) {
    if (description) description->text = text;
    showIcon(coin);
  }
  popShown(btYes, false);
  popShown(btNo, false);
  popShown(btOK, true);
}

void UIPopWindow::showUI() {
  const UIControlInMainMenu* panels = UIControlInMainMenu::instance;
  if (!panels) return;
  if (panels->isShowGoldNotEnoughPop) {
    showQuestion(goldNotEnoughText, true);
  } else if (panels->isShowMoneyNotEnoughPop) {
    showQuestion(moneyNotEnoughText, false);
  } else if (panels->isShowVideoReward) {
    // The reward is worded by which panel is open underneath, tested in this order: money screen,
    // diamond screen, then garage.
    if (panels->isOpen(UIControlInMainMenu::moneyResource)) {
      showNotice(rewardMoneyText, false);
    } else if (panels->isOpen(UIControlInMainMenu::goldResource)) {
      showNotice(rewardGoldText, true);
    } else if (panels->isOpen(UIControlInMainMenu::selectMotoResource)) {
      // With the limit at 6, a count of 6 still gives the diamond notice (6 > 6 is false) and a
      // count of 7 gives the money one.
      const bool money = GameData::rewardVideoCount > garageGoldVideos;
      showNotice(money ? rewardMoneyText : rewardGoldText, !money);
    } else {
      showNotice(nullptr, false);
    }
  }
}

void UIPopWindow::yes() {
  popSound();
  UIControlInMainMenu* panels = UIControlInMainMenu::instance;
  // Past the click sound, yes acts only on a question; with just the reward flag set it changes
  // nothing.
  if (!panels || !(panels->isShowGoldNotEnoughPop || panels->isShowMoneyNotEnoughPop)) return;
  if (MainMenuGameControl::instance) MainMenuGameControl::instance->showMoney();
  // This path leads on to the money screen instead of back, so it clears the flags and re-enables
  // the top bar itself rather than calling backFromPopWindow. Both reasons are cleared, whichever
  // one was set.
  panels->isShowGoldNotEnoughPop = false;
  panels->isShowMoneyNotEnoughPop = false;
  panels->isShowPopWindow = false;
  if (UIPublic::instance) UIPublic::instance->enableControl();
  panels->hidePopWindow();
}

void UIPopWindow::no() {
  popSound();
  UIControlInMainMenu* panels = UIControlInMainMenu::instance;
  if (!panels || !(panels->isShowGoldNotEnoughPop || panels->isShowMoneyNotEnoughPop)) return;
  // The same way back as the back key's.
  panels->backFromPopWindow();
}

void UIPopWindow::ok() {
  popSound();
  UIControlInMainMenu* panels = UIControlInMainMenu::instance;
  // The counterpart of the yes and no guards: ok answers only while the reward flag is set.
  if (!panels || !panels->isShowVideoReward) return;
  panels->backFromPopWindow();
}

}  // namespace rivora
