/*
 * Keeps the menu's top bar in step with the game data and passes its button clicks to the menu
 * controller. awake publishes the instance and wires the buttons; show hangs the bar below the
 * menu's control object, then sets the icon, the reward marker and the counters. Nothing here
 * watches the balances, so code that changes money or gold has to call refreshMoneyAndGold
 * afterwards. The icon and the back button both look at the overlay flags of UIControlInMainMenu
 * first and at GlobalData::gameState second.
 */
#include "menu/UIPublic.h"

#include <string>

#include "core/AchievementData.h"
#include "core/GameData.h"
#include "core/GameState.h"
#include "core/GlobalData.h"
#include "menu/MainMenuGameControl.h"
#include "menu/MenuSound.h"
#include "menu/UIControlInMainMenu.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/Transform.h"
#include "platform/ui/UIButton.h"
#include "platform/ui/UILabel.h"
#include "ui/PanelTree.h"

namespace rivora {

UIPublic* UIPublic::instance = nullptr;

void UIPublic::awake() {
  instance = this;
  if (btAchievement) btAchievement->onClick.push_back([this] { achievement(); });
  if (btBack) btBack->onClick.push_back([this] { back(); });
  if (btGold) btGold->onClick.push_back([this] { buyGold(); });
  if (btMoney) btMoney->onClick.push_back([this] { buyMoney(); });
}

void UIPublic::onDestroy() {
  // hide gives the instance up before the object is destroyed, so a newer bar may already have
  // registered; only an entry that is still this one is cleared.
  if (instance == this) instance = nullptr;
}

void UIPublic::show() {
  if (UIControlInMainMenu* m = UIControlInMainMenu::instance; m && transform().parent() != &m->transform())
    transform().setParent(&m->transform(), false);
  resetScalesBelow(transform());
  gameObject().setActive(true);
  showIcon();
  showAchievementHint();
  refreshMoneyAndGold();
}

void UIPublic::hide() {
  // Gone for the panel manager at once: a screen shown later in this frame makes a new bar.
  if (instance == this) instance = nullptr;
  engine().destroy(&gameObject());
}

void UIPublic::showIcon() {
  // All icons go off first, because the bar keeps what an earlier call switched on.
  for (rv::GameObject* icon : {uiStateIcon, careerIcon, quickGameIcon, selectMotoIcon, storeIcon, achievementIcon})
    if (icon) icon->setActive(false);
  const UIControlInMainMenu* m = UIControlInMainMenu::instance;
  rv::GameObject* shown = nullptr;
  if (m && (m->isShowGold || m->isShowMoney)) {
    shown = storeIcon;
  } else if (m && m->isShowAchievement) {
    shown = achievementIcon;
  } else {
    if (uiStateIcon) uiStateIcon->setActive(true);
    switch (GlobalData::gameState) {
      case GameState::CareerUI: shown = careerIcon; break;
      case GameState::QuickStart: shown = quickGameIcon; break;
      case GameState::SelectMoto: shown = selectMotoIcon; break;
      default: break;
    }
  }
  if (shown) shown->setActive(true);
}

bool UIPublic::hasRewardWaiting() {
  for (int a = 0; a < AchievementData::achievementCount; ++a) {
    const auto i = static_cast<std::size_t>(a);
    // The next uncollected step must exist and must have been reached. With next 2 and num 5, a
    // reached step of 2 or 3 gives true and 1 gives false; once next equals num nothing is left to
    // collect.
    const int next = GameData::nextAchievementGetIndex[i];
    if (next < AchievementData::achievementItems[i].num && GameData::canGetAchievementIndex[i] >= next) return true;
  }
  return false;
}

void UIPublic::showAchievementHint() {
  if (achievementHint) achievementHint->setActive(hasRewardWaiting());
}

void UIPublic::refreshMoneyAndGold() {
  if (moneyValue) moneyValue->text = std::to_string(GameData::currentMoney);
  if (goldValue) goldValue->text = std::to_string(GameData::currentGold);
}

void UIPublic::enableControl() {
  for (rv::UIButton* b : {btAchievement, btBack, btGold, btMoney})
    if (b) b->setIsEnabled(true);
}

void UIPublic::disableControl() {
  for (rv::UIButton* b : {btAchievement, btBack, btGold, btMoney})
    if (b) b->setIsEnabled(false);
}

void UIPublic::achievement() {
  playButtonSound();
  if (MainMenuGameControl::instance) MainMenuGameControl::instance->showAchievement();
}

void UIPublic::buyGold() {
  playButtonSound();
  // The money panel offers both videos, so both counters lead there.
  if (MainMenuGameControl::instance) MainMenuGameControl::instance->showMoney();
}

void UIPublic::buyMoney() {
  playButtonSound();
  if (MainMenuGameControl::instance) MainMenuGameControl::instance->showMoney();
}

void UIPublic::back() {
  playButtonSound();
  MainMenuGameControl* menu = MainMenuGameControl::instance;
  UIControlInMainMenu* m = UIControlInMainMenu::instance;
  if (!menu || !m) return;
  // One press closes one overlay: the first raised flag wins and the function returns. The flag is
  // lowered after setState_2, so that call still finds it raised.
  for (bool* flag : {&m->isShowGold, &m->isShowMoney, &m->isShowAchievement}) {
    if (!*flag) continue;
    menu->setState_2(GlobalData::gameState, false);
    *flag = false;
    return;
  }
  switch (GlobalData::gameState) {
    // The button takes a free-ride garage back to the home page it came from (the back key does not).
    case GameState::SelectMoto: menu->setState(m->isFreePlay ? GameState::HomePage : GameState::CareerUI); break;
    case GameState::CareerUI:
    case GameState::QuickStart: menu->setState(GameState::HomePage); break;
    default: break;
  }
}

}  // namespace rivora
