/*
 * Shows one card per achievement and pays out the steps the player has reached. Waking looks up
 * each card's widgets and hooks its collect button; starting runs show, which places the panel,
 * takes the progress numbers and draws the cards. Card state, reward and list order are all
 * decided in refreshUI, and both collecting and re-enabling go back through it. Index k means the
 * same achievement in every per-card array, in the saved step indices and in AchievementData,
 * while list positions are counted separately.
 */
#include "menu/UIAchievement.h"

#include <algorithm>
#include <cstdio>

#include "core/GameData.h"
#include "menu/MainMenuGameControl.h"
#include "menu/MenuSound.h"
#include "menu/MenuTexture.h"
#include "menu/ScrollFit.h"
#include "menu/UIControlInMainMenu.h"
#include "menu/UIPublic.h"
#include "menu/Wallet.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/Transform.h"
#include "platform/ui/UIButton.h"
#include "platform/ui/UILabel.h"
#include "platform/ui/UIProgressBar.h"
#include "platform/ui/UIRoot.h"
#include "platform/ui/UITexture.h"
#include "ui/PanelTree.h"

namespace rivora {

UIAchievement* UIAchievement::instance = nullptr;

// Only the first '(' is replaced, and any ')' after it stays. "Reach ( km" with 200 keeps "Reach
// ", adds "200", then continues after the bracket, giving "Reach 200 km".
std::string UIAchievement::describe(const std::string& content, int threshold) {
  const std::size_t open = content.find('(');
  if (open == std::string::npos) return content;
  return content.substr(0, open) + std::to_string(threshold) + content.substr(open + 1);
}

// The zero padding makes text order match number order, so "item02" sorts before "item10". The
// buffer holds any int: 4 letters, at most 11 characters of number and the terminator make 16.
std::string UIAchievement::itemName(int k) {
  char name[16];
  std::snprintf(name, sizeof name, "item%02d", k);
  return name;
}

// A missing card or part leaves its array entry null, which is why every later use tests the
// pointer first.
void UIAchievement::awake() {
  instance = this;
  for (int a = 0; a < count; ++a) {
    const auto k = static_cast<std::size_t>(a);
    rv::Transform* card = transform().findDescendant(cardName + std::to_string(a));
    if (!card) {
      rv::Log::warning("UIAchievement: no card ", a, " in the panel");
      continue;
    }
    item[k] = &card->gameObject();
    // Taken before refreshUI moves any card, so these stay the places laid out in the panel
    // however often the list is reordered.
    slotPosition_[k] = card->localPosition();
    auto part = [card](const char* name) -> rv::GameObject* {
      rv::Transform* t = card->findDescendant(name);
      return t ? &t->gameObject() : nullptr;
    };
    const std::string button = buttonName + std::to_string(a);
    if (rv::GameObject* o = part(button.c_str())) btGetBonus[k] = o->getComponent<rv::UIButton>();
    if (rv::GameObject* o = part("bonusValueTXT")) bonusValueTXT[k] = o->getComponent<rv::UILabel>();
    if (rv::GameObject* o = part("description")) description[k] = o->getComponent<rv::UILabel>();
    if (rv::GameObject* o = part("progressTXT")) progressTXT[k] = o->getComponent<rv::UILabel>();
    if (rv::GameObject* o = part("lockIcon")) lockIcon[k] = o->getComponent<rv::UITexture>();
    if (rv::GameObject* o = part("progress")) progress[k] = o->getComponent<rv::UIProgressBar>();
    if (btGetBonus[k]) {
      // getBonus finds the achievement by this object's name, so the button names must stay
      // distinct. Reordering renames the cards, not their buttons.
      rv::GameObject* clicked = &btGetBonus[k]->gameObject();
      btGetBonus[k]->onClick.push_back([this, clicked] { getBonus(*clicked); });
    }
  }
}

void UIAchievement::start() { show(); }

// The pointer is cleared only while it still names this panel, so destroying an old one cannot
// wipe out a newer one that has registered since.
void UIAchievement::onDestroy() {
  if (instance == this) instance = nullptr;
}

// refreshUI comes last because it reads the progress values and the lock textures that the two
// calls before it fill in.
void UIAchievement::show() {
  if (UIControlInMainMenu* m = UIControlInMainMenu::instance; m && transform().parent() != &m->transform())
    transform().setParent(&m->transform(), false);
  gameObject().setActive(true);
  normaliseScale();
  setCurrentData();
  loadLockIcon();
  refreshUI();
}

void UIAchievement::hide() {
  if (instance == this) instance = nullptr;
  engine().destroy(&gameObject());
}

void UIAchievement::normaliseScale() {
  resetScalesBelow(transform());
  if (MainMenuGameControl::instance) thisRoot = MainMenuGameControl::instance->thisRoot;
  fitScrollWidth(engine().screen(), thisRoot, scroll);
}

// The order is the achievement index: refreshUI sets entry k against the thresholds of achievement
// k, so entries cannot be moved without moving the table too.
void UIAchievement::setCurrentData() {
  currentData = {GameData::getBonusAlreadyGetCount() + 1, GameData::bestSpeed,     GameData::gameLength,
                 GameData::completeRaceNum,                GameData::raceGetMoney,  GameData::hasMotoNum,
                 GameData::buyColorNum,                    GameData::upgradeNum};
}

void UIAchievement::loadLockIcon() {
  lockTexture = menuTexture(engine(), lockTexturePath);
  unlockTexture = menuTexture(engine(), unlockTexturePath);
}

// With next as the first uncollected step, a card is complete when next reaches the number of
// steps, collectable when canGetAchievementIndex is at least next, and otherwise in progress. For
// next 2, a reached index of 2 is collectable and 1 is not. The lists are emptied first because
// this runs after every collection.
void UIAchievement::refreshUI() {
  canGetIndexList.clear();
  normalIndexList.clear();
  completeIndexList.clear();
  for (int a = 0; a < count; ++a) {
    const auto k = static_cast<std::size_t>(a);
    const AchievementStruct& r = AchievementData::achievementItems[k];
    // A step index below 0 (a damaged save) reads as the first step.
    const int next = std::max(0, GameData::nextAchievementGetIndex[k]);
    if (next < r.num) {
      const bool waiting = GameData::canGetAchievementIndex[k] >= next;
      if (lockIcon[k]) lockIcon[k]->mainTexture = waiting ? unlockTexture : lockTexture;
      if (btGetBonus[k]) {
        btGetBonus[k]->gameObject().setActive(true);
        btGetBonus[k]->setIsEnabled(waiting);
      }
      (waiting ? canGetIndexList : normalIndexList).push_back(a);
      const auto step = static_cast<std::size_t>(next);
      // A step beyond the end of the table gets threshold 0, which the bar below shows as full
      // instead of dividing by zero. Normally 30 of 120 gives 0.25, and progress past the
      // threshold stops at 1.
      const int threshold = step < r.achieveValue.size() ? r.achieveValue[step] : 0;
      if (progress[k])
        progress[k]->setValue(threshold > 0 ? std::clamp(static_cast<float>(currentData[k]) / threshold, 0.f, 1.f)
                                            : 1.f);
      if (progressTXT[k]) {
        progressTXT[k]->gameObject().setActive(true);
        progressTXT[k]->text = std::to_string(currentData[k]) + "/" + std::to_string(threshold);
      }
      bonusValue[k] = step < r.reward.size() ? r.reward[step] : 0;
      if (bonusValueTXT[k]) bonusValueTXT[k]->text = std::to_string(bonusValue[k]);
      if (description[k]) description[k]->text = describe(r.content, threshold);
    } else {
      if (lockIcon[k]) lockIcon[k]->mainTexture = unlockTexture;
      if (description[k]) {
        description[k]->text = completeStr;
        description[k]->setSize(completeWidth, completeHeight);
      }
      if (progress[k]) progress[k]->setValue(1.f);
      if (progressTXT[k]) progressTXT[k]->gameObject().setActive(false);
      if (btGetBonus[k]) btGetBonus[k]->gameObject().setActive(false);
      bonusValue[k] = 0;
      completeIndexList.push_back(a);
    }
  }
  // The k-th card of the order takes the k-th place of the list and the name that sorts it there.
  int position = 0;
  // Each achievement is in exactly one list, so position runs from 0 to count - 1. It advances for
  // a missing card too, which leaves that place empty.
  for (const std::vector<int>* list : {&canGetIndexList, &normalIndexList, &completeIndexList}) {
    for (int a : *list) {
      if (rv::GameObject* card = item[static_cast<std::size_t>(a)]) {
        card->setName(itemName(position));
        card->transform().setLocalPosition(slotPosition_[static_cast<std::size_t>(position)]);
      }
      ++position;
    }
  }
}

void UIAchievement::getBonus(const rv::GameObject& obj) {
  playButtonSound();
  int a = 0;
  while (a < count && !(btGetBonus[static_cast<std::size_t>(a)] &&
                        btGetBonus[static_cast<std::size_t>(a)]->gameObject().name() == obj.name()))
    ++a;
  if (a == count) {
    rv::Log::error("UIAchievement: \"", obj.name(), "\" is no collect button");
    return;
  }
  const auto k = static_cast<std::size_t>(a);
  const int next = std::max(0, GameData::nextAchievementGetIndex[k]);
  // Only a waiting step pays, once: a second click before the button goes off finds nothing to collect.
  if (next >= AchievementData::achievementItems[k].num || GameData::canGetAchievementIndex[k] < next) return;
  const AchievementStruct& r = AchievementData::achievementItems[k];
  const auto step = static_cast<std::size_t>(next);
  GameData::setGold(Wallet::added(GameData::currentGold, step < r.reward.size() ? r.reward[step] : 0));
  // Moving to the next step before refreshUI is what closes this one: the redraw then judges the
  // card by the following step, or as complete.
  GameData::setNextAchievementGetIndex(a, next + 1);
  if (UIPublic::instance) {
    UIPublic::instance->refreshMoneyAndGold();
    UIPublic::instance->showAchievementHint();
  }
  refreshUI();
  GameData::saveData();
}

// A redraw instead of switching every button on, since only cards with a waiting step may be
// clicked.
void UIAchievement::enableControl() { refreshUI(); }

void UIAchievement::disableControl() {
  for (rv::UIButton* b : btGetBonus)
    if (b) b->setIsEnabled(false);
}

}  // namespace rivora
