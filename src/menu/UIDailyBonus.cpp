/*
 * Shows a row of daily bonus tiles, lets the player collect the one that is due and pays it into
 * the money or gold balance. awake finds the tiles and buttons by name, start calls show, and
 * refreshBt then redraws the tiles from the day numbers in GameData. Those numbers are running day
 * indexes, which tileOf folds onto the tiles, with a negative one meaning none. A click runs
 * getBonus, which pays, records the day, saves and redraws. The ad banner is taken down while the
 * dialog is up.
 */
#include "menu/UIDailyBonus.h"

#include <string>

#include "core/GameData.h"
#include "menu/MainMenuGameControl.h"
#include "menu/MenuSound.h"
#include "menu/UIControlInMainMenu.h"
#include "menu/UIPublic.h"
#include "menu/Wallet.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/Transform.h"
#include "platform/ui/UIButton.h"
#include "platform/ui/UILabel.h"
#include "services/ApiAds.h"
#include "ui/PanelTree.h"

namespace rivora {

UIDailyBonus* UIDailyBonus::instance = nullptr;

// Days run on past the last tile and wrap: day tileCount is tile 0 again. The negative case is
// caught first because % would keep the sign and could give an invalid index other than -1.
int UIDailyBonus::tileOf(int day) { return day < 0 ? -1 : day % tileCount; }

// The tiles not named here pay gold.
bool UIDailyBonus::paysMoney(int tile) { return tile == 2 || tile == 4 || tile == 5; }

void UIDailyBonus::awake() {
  instance = this;
  for (int i = 0; i < tileCount; ++i) {
    const auto k = static_cast<std::size_t>(i);
    rv::Transform* tile = transform().findDescendant(tileName + std::to_string(i));
    if (!tile) {
      rv::Log::warning("UIDailyBonus: no tile ", i, " in the panel");
      continue;
    }
    // A child that is missing from the panel is skipped, and later code tests each pointer before
    // use, so an incomplete tile only loses that part.
    if (rv::Transform* t = tile->find("btGet")) btGet[k] = t->gameObject().getComponent<rv::UIButton>();
    if (rv::Transform* t = tile->find("bonusValueTXT")) bonusValueTXT[k] = t->gameObject().getComponent<rv::UILabel>();
    if (rv::Transform* t = tile->find("daysIcon")) daysIcon[k] = t->gameObject().getComponent<rv::UILabel>();
    if (rv::Transform* t = tile->find("getIcon")) getIcon[k] = &t->gameObject();
    // All tiles share one handler. It pays for currentDay and not for the tile clicked, so
    // refreshBt must keep every button but today's off.
    if (btGet[k]) btGet[k]->onClick.push_back([this] { getBonus(); });
  }
  if (rv::Transform* t = transform().findDescendant("btClose")) btClose = t->gameObject().getComponent<rv::UIButton>();
  if (btClose) btClose->onClick.push_back([this] { close(); });
}

// The panel manager only makes and activates this dialog and does not call show on it, so the
// texts and buttons are filled in here.
void UIDailyBonus::start() { show(); }

void UIDailyBonus::onDestroy() {
  if (instance == this) instance = nullptr;
}

void UIDailyBonus::show() {
  if (UIControlInMainMenu* m = UIControlInMainMenu::instance; m && transform().parent() != &m->transform())
    transform().setParent(&m->transform(), false);
  gameObject().setActive(true);
  resetScalesBelow(transform());
  for (int i = 0; i < tileCount; ++i)
    if (rv::UILabel* l = bonusValueTXT[static_cast<std::size_t>(i)])
      l->text = "x" + std::to_string(bonusValue[static_cast<std::size_t>(i)]);
  refreshBt();
  ApiAds::HideBanner();
}

void UIDailyBonus::hide() {
  // The banner comes back first (the panel manager's hide does the same for the dialog it destroys).
  ApiAds::ShowBanner();
  // Cleared now, so that nobody reaches the dialog through `instance` after this call.
  if (instance == this) instance = nullptr;
  engine().destroy(&gameObject());
}

void UIDailyBonus::refreshBt() {
  currentDay = GameData::getDailyBonusDay();
  hasGetDay = GameData::getBonusAlreadyGetCount();
  for (rv::UIButton* b : btGet)
    if (b) b->setIsEnabled(false);
  // A tile shows either its collected icon or its day label, never both; labels count from 1, so
  // tile 0 reads "day1".
  auto mark = [this](int tile, bool collected) {
    const auto k = static_cast<std::size_t>(tile);
    if (getIcon[k]) getIcon[k]->setActive(collected);
    if (daysIcon[k]) {
      daysIcon[k]->gameObject().setActive(!collected);
      if (!collected) daysIcon[k]->text = "day" + std::to_string(tile + 1);
    }
  };
  const int today = tileOf(currentDay);
  if (today < 0) {
    // Nothing to collect now: the week up to the last collected tile is marked.
    const int n = tileOf(hasGetDay);
    // With nothing collected yet n is -1 and no tile is marked; with n at 2, tiles 0 to 2 are.
    for (int i = 0; i < tileCount; ++i) mark(i, i <= n);
    return;
  }
  for (int i = 0; i < tileCount; ++i) mark(i, i < today);
  const auto k = static_cast<std::size_t>(today);
  if (btGet[k]) btGet[k]->setIsEnabled(true);
  // Must follow the marking loop, which has just written the plain day text on this tile.
  if (daysIcon[k]) daysIcon[k]->text = "claim";
}

void UIDailyBonus::getBonus() {
  playButtonSound();
  // Copied because refreshBt overwrites currentDay before the day is recorded below.
  const int day = currentDay;
  const int tile = tileOf(day);
  // Only today's button is ever enabled; a click that comes when nothing is due pays nothing.
  if (tile < 0) return;
  const int amount = bonusValue[static_cast<std::size_t>(tile)];
  if (paysMoney(tile))
    GameData::setMoney(Wallet::added(GameData::currentMoney, amount));
  else
    GameData::setGold(Wallet::added(GameData::currentGold, amount));
  refreshBt();
  // Bonuses collected so far, this one included (the last collected day index counts from 0).
  const int count = GameData::getBonusAlreadyGetCount() + 1;
  // Each branch needs the tier just below it, so one collection raises the index by one step at
  // most: a count of 7 with the index still at -1 gives 0, not 1.
  const int reached = GameData::readCanGetAchievementIndex(0);
  if (count >= 15 && reached == 1)
    GameData::setCanGetAchievementIndex(0, 2);
  else if (count >= 7 && reached == 0)
    GameData::setCanGetAchievementIndex(0, 1);
  else if (count >= 3 && reached == -1)
    GameData::setCanGetAchievementIndex(0, 0);
  GameData::setHasGetDailyBonus(true);
  // The running day is stored, not the tile; refreshBt folds it when it marks the tiles.
  GameData::setBonusAlreadyGetCount(day);
  GameData::saveData();
  refreshBt();
  if (UIPublic::instance) {
    UIPublic::instance->refreshMoneyAndGold();
    UIPublic::instance->showAchievementHint();
  }
  rv::Log::info("Get btn Bonus");
}

void UIDailyBonus::close() {
  playButtonSound();
  if (MainMenuGameControl::instance) MainMenuGameControl::instance->hideDailyBonus();
}

void UIDailyBonus::enableControl() {
  // Goes through refreshBt instead of enabling every button, so only a tile that is due can be
  // clicked again.
  refreshBt();
  if (btClose) btClose->setIsEnabled(true);
}

void UIDailyBonus::disableControl() {
  for (rv::UIButton* b : btGet)
    if (b) b->setIsEnabled(false);
  if (btClose) btClose->setIsEnabled(false);
}

}  // namespace rivora
