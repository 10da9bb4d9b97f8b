/*
 * Builds the career map as a row of cards, one per level, and plays the unlocking of a newly
 * opened one. Showing the panel creates the cards, then a delayed call centres the row and another
 * reveals it; if a level was just unlocked, the reveal starts a fill that update advances and
 * completeUnlock finishes. Controls stay off during that sequence. Index i ties together the card,
 * its button and the entry in LevelData::levels. Choosing a card stores the level and moves the
 * menu on to motorcycle selection.
 */
#include "menu/UICareerMode.h"

#include <algorithm>
#include <cstdio>

#include "core/GameData.h"
#include "core/GameState.h"
#include "core/GlobalData.h"
#include "core/LevelData.h"
#include "core/TrackData.h"
#include "menu/MainMenuGameControl.h"
#include "menu/MenuSound.h"
#include "menu/MenuTexture.h"
#include "menu/ScrollFit.h"
#include "menu/TurtorialManager.h"
#include "menu/UIControlInMainMenu.h"
#include "menu/RecordCaption.h"
#include "menu/UILevelItem.h"
#include "menu/UIPublic.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/Time.h"
#include "platform/core/Transform.h"
#include "platform/resources/Resources.h"
#include "platform/resources/Texture.h"
#include "platform/ui/UIAnimation.h"
#include "platform/ui/UIButton.h"
#include "platform/ui/UICenterOnChild.h"
#include "platform/ui/UILabel.h"
#include "platform/ui/UIRoot.h"
#include "platform/ui/UIScrollView.h"
#include "platform/ui/UISprite.h"
#include "platform/ui/UITexture.h"
#include "platform/ui/UIWidget.h"
#include "services/ApiAds.h"
#include "ui/PanelTree.h"

namespace rivora {

UICareerMode* UICareerMode::instance = nullptr;

namespace {

// Lets callers pass optional card parts without testing each one for null.
void setActive(rv::GameObject* o, bool on) {
  if (o) o->setActive(on);
}

}  // namespace

void UICareerMode::awake() { instance = this; }

// Clears the pointer only if it still names this panel, so a newer panel that has taken over keeps
// its registration.
void UICareerMode::onDestroy() {
  if (instance == this) instance = nullptr;
}

void UICareerMode::show() {
  if (UIControlInMainMenu* m = UIControlInMainMenu::instance; m && transform().parent() != &m->transform())
    transform().setParent(&m->transform(), false);
  gameObject().setActive(true);
  normaliseScale();
  levelCount = GameData::countLevel;
  levelShow();
  // Dropping a pending call first keeps a repeated show from centring twice. The call is delayed
  // by a frame's time, and the index it centres on is set just below.
  cancelInvoke("centerCurrentLevel");
  invoke("centerCurrentLevel", time().deltaTime, [this] { centerCurrentLevel(); });
  lastUnlockIndex = getLastUnlockLevelindex();
  // The first visit guides the first card (its buttons exist now).
  if (TurtorialManager::instance) TurtorialManager::instance->onHintFirstCity();
}

void UICareerMode::hide() {
  if (instance == this) instance = nullptr;
  engine().destroy(&gameObject());
}

void UICareerMode::normaliseScale() {
  resetScalesBelow(transform());
  // The menu controller's root; a panel that finds no menu keeps the root it was given.
  if (MainMenuGameControl::instance) thisRoot = MainMenuGameControl::instance->thisRoot;
  fitScrollWidth(engine().screen(), thisRoot, scroll);
}

// City files are numbered from 1 and the array from 0, so track 0 uses "city1".
void UICareerMode::loadAsset() {
  for (int i = 0; i < cityCount; ++i)
    trackTexture[static_cast<std::size_t>(i)] = menuTexture(engine(), "UITexture/citys/city" + std::to_string(i + 1));
  for (std::size_t i = 0; i < raceIconName.size(); ++i)
    raceIconTexture[i] = menuTexture(engine(), "UITexture/" + raceIconName[i]);
  for (std::size_t i = 0; i < cupName.size(); ++i) cupTexture[i] = menuTexture(engine(), "UITexture/" + cupName[i]);
}

// Both lists go together, because btSelectTrack points at buttons inside the cards being
// destroyed.
void UICareerMode::clearCards() {
  for (UILevelItem* card : levelItem)
    if (card) engine().destroy(&card->gameObject());
  levelItem.clear();
  btSelectTrack.clear();
}

void UICareerMode::levelShow() {
  clearCards();
  // Both lists get their full size before any card exists, so an early return below leaves null
  // entries that the other methods skip rather than indices out of range.
  btSelectTrack.assign(static_cast<std::size_t>(levelCount), nullptr);
  levelItem.assign(static_cast<std::size_t>(levelCount), nullptr);
  loadAsset();
  if (!levelItemTemplate || !grid) {
    rv::Log::error("UICareerMode: the panel has no card template or grid; the map stays empty");
    return;
  }
  for (int i = 0; i < levelCount; ++i) {
    const auto at = static_cast<std::size_t>(i);
    const LevelStruct& level = LevelData::levels[at];
    rv::GameObject* copy = engine().instantiate(*levelItemTemplate, grid);
    UILevelItem* card = copy ? copy->getComponent<UILevelItem>() : nullptr;
    if (!card) {
      rv::Log::error("UICareerMode: the card template has no UILevelItem");
      if (copy) engine().destroy(copy);
      // Every card is copied from the same template, so the rest would fail in the same way. Cards
      // not yet made stay null.
      return;
    }
    copy->setActive(true);
    copy->transform().setLocalScale({1.f, 1.f, 1.f});
    char name[16];
    std::snprintf(name, sizeof name, "item%02d", i + 1);
    copy->setName(name);
    levelItem[at] = card;
    // Guards the lookups by track ID below; a level with an unknown track still gets its card, but
    // no city name or background.
    const bool knownTrack = level.trackID >= 0 && level.trackID < TrackData::trackCount;
    rv::Log::debug(" L ", level.trackID, " LM ", knownTrack ? TrackData::trackName[static_cast<std::size_t>(level.trackID)] : "?");
    if (card->cityName && knownTrack) card->cityName->text = TrackData::trackName[static_cast<std::size_t>(level.trackID)];
    if (card->btTrack) {
      // The index in the name is what tells the buttons apart: selectTrack compares names to get
      // back to the level.
      card->btTrack->gameObject().setName("btTrack" + std::to_string(i));
      btSelectTrack[at] = card->btTrack;
    }
    if (card->trackBackground && knownTrack && level.trackID < cityCount)
      card->trackBackground->mainTexture = trackTexture[static_cast<std::size_t>(level.trackID)];
    // Race types count from 1 and icons from 0, so type 1 takes icon 0. A type outside the range
    // keeps the template's icon and label.
    const int icon = level.raceType - 1;
    if (icon >= 0 && icon < raceIconCount) {
      const auto k = static_cast<std::size_t>(icon);
      if (card->raceIcon) {
        card->raceIcon->mainTexture = raceIconTexture[k];
        card->raceIcon->setSize(raceIconSize[k].x, raceIconSize[k].y);
      }
      if (card->raceLabel) card->raceLabel->text = raceIconName[k];
    }
    if (card->levelID) card->levelID->text = std::to_string(level.levelID);
    showCardState(i, false);
    if (rv::UIButton* b = card->btTrack) {
      rv::GameObject* clicked = &b->gameObject();
      b->onClick.push_back([this, clicked] { selectTrack(*clicked); });
    }
  }
  // Each card's record: the best time of its race's track and rule.
  const RecordBook records = RecordCaption::savedBook();
  for (int i = 0; i < levelCount; ++i)
    if (UILevelItem* card = levelItem[static_cast<std::size_t>(i)])
      RecordCaption::show(card->transform(), RecordCaption::forLevel(records, LevelData::levels[static_cast<std::size_t>(i)]));
}

// Runs once while the card is built and again when the row is revealed. It only ever switches a
// locked card's button off; switching buttons back on is left to enableControl.
void UICareerMode::showCardState(int i, bool goldOnly) {
  UILevelItem* card = levelItem[static_cast<std::size_t>(i)];
  if (!card) return;
  const int levelNum = LevelData::levels[static_cast<std::size_t>(i)].levelID;
  const bool unlocked = levelNum >= 1 && levelNum <= GameData::countLevel &&
                        GameData::isLevelUnlock[static_cast<std::size_t>(levelNum - 1)];
  if (unlocked) {
    setActive(card->lockIcon, false);
  } else {
    if (card->btTrack) card->btTrack->setIsEnabled(false);
    if (card->unlockGlare) card->unlockGlare->gameObject().setActive(false);
  }
  // A level ID outside the saved range gets 7, which the next test treats as no rank, so the rank
  // display is hidden.
  const int rank = levelNum >= 1 && levelNum <= GameData::countLevel
                       ? GameData::levelRank[static_cast<std::size_t>(levelNum - 1)]
                       : 7;
  if (rank < 1 || rank > 6) {
    setActive(card->rankObj, false);
    return;
  }
  setActive(card->rankObj, true);
  if (card->rankNum) card->rankNum->text = rankTXT[static_cast<std::size_t>(rank - 1)];
  if (!card->cup) return;
  // Rank 2 shows its cup when goldOnly is false and hides it when true; rank 1 shows it either
  // way. Ranks 4 to 6 show only the rank text, which also keeps the cupTexture index within 0 to
  // 2.
  const bool cupShown = goldOnly ? rank == 1 : rank <= 3;
  card->cup->gameObject().setActive(cupShown);
  if (cupShown) card->cup->mainTexture = cupTexture[static_cast<std::size_t>(rank - 1)];
}

// The level before the first locked one: unlocked, unlocked, locked gives 1. It is -1 when the
// first level is locked and the last index when none is, so users of the result must check or
// clamp it.
int UICareerMode::getLastUnlockLevelindex() {
  for (int i = 0; i < GameData::countLevel; ++i)
    if (!GameData::isLevelUnlock[static_cast<std::size_t>(i)]) return i - 1;
  return GameData::countLevel - 1;
}

rv::Transform* UICareerMode::getCurrentCenterLevel() const {
  // Off the two ends: a row cannot centre its first or last card (1..65 of 67).
  const int n = static_cast<int>(levelItem.size());
  if (n == 0) return nullptr;
  // With 67 cards, index 0 becomes 1 and 66 becomes 65. Below three cards the clamp's lower bound
  // would exceed its upper one, which std::clamp does not allow, so the first card is used.
  const int i = n >= 3 ? std::clamp(lastUnlockIndex, 1, n - 2) : 0;
  UILevelItem* card = levelItem[static_cast<std::size_t>(i)];
  return card ? &card->transform() : nullptr;
}

// The widget switched off here stays off until activeWidget is called. The row is hidden once
// centred and comes back after twice the current frame time.
void UICareerMode::centerCurrentLevel() {
  if (thisWidget) thisWidget->setEnabled(false);
  // At once: the centring is switched off straight after, and its spring would stop with it.
  if (rv::Transform* card = getCurrentCenterLevel(); card && uiGridCenter) uiGridCenter->centerOnNow(*card);
  if (uiGridCenter) uiGridCenter->setEnabled(false);
  setActive(scrollView, false);
  invoke("setScrollActive", 2.f * time().deltaTime, [this] { setScrollActive(); });
}

void UICareerMode::setScrollActive() {
  setActive(scrollView, true);
  for (int i = 0; i < static_cast<int>(levelItem.size()); ++i) showCardState(i, true);
  if (!GlobalData::unlockNextLevelSuccess) return;
  // The flag is used up here, before the checks below, so one unlock is played at most once even
  // if its card is missing.
  GlobalData::unlockNextLevelSuccess = false;
  if (lastUnlockIndex < 0 || lastUnlockIndex >= static_cast<int>(levelItem.size())) return;
  UILevelItem* card = levelItem[static_cast<std::size_t>(lastUnlockIndex)];
  if (!card) return;
  // The level already counts as unlocked, so showCardState has just hidden this icon; it is put
  // back for the animation to open.
  setActive(card->lockIcon, true);
  if (card->unlockGlare) card->unlockGlare->fillAmount = 0.f;
  disableControl();
  if (UIPublic::instance) UIPublic::instance->disableControl();
  isUnlockLevel = true;
}

// Fills the glare at a rate per second, so a speed of 0.5 would take 2 seconds. A card without a
// glare counts as full and goes straight to the opening.
void UICareerMode::update() {
  if (!isUnlockLevel) return;
  UILevelItem* card = lastUnlockIndex >= 0 && lastUnlockIndex < static_cast<int>(levelItem.size())
                          ? levelItem[static_cast<std::size_t>(lastUnlockIndex)]
                          : nullptr;
  rv::UISprite* glare = card ? card->unlockGlare : nullptr;
  float fill = 1.f;
  if (glare) {
    glare->fillAmount = std::min(1.f, glare->fillAmount + time().deltaTime * unlockFillAmountChangeSpeed);
    fill = glare->fillAmount;
  }
  if (fill < 1.f) return;
  // Cleared before the opening starts, so the steps below run once and not on every later frame.
  isUnlockLevel = false;
  if (card && card->unlockUp) {
    card->unlockUp->setActive(true);
    if (auto* anim = card->unlockUp->getComponent<rv::UIAnimation>()) anim->play(UILevelItem::unlockAnimation);
  }
  if (card) setActive(card->unlockDown, false);
  invoke("completeUnlock", completeUnlockDelay, [this] { completeUnlock(); });
}

// The card is looked up again because this runs after a delay. Controls come back even when it is
// gone, as setScrollActive had switched them off here and on the top bar.
void UICareerMode::completeUnlock() {
  if (lastUnlockIndex >= 0 && lastUnlockIndex < static_cast<int>(levelItem.size()))
    if (UILevelItem* card = levelItem[static_cast<std::size_t>(lastUnlockIndex)]) setActive(card->lockIcon, false);
  enableControl();
  if (UIPublic::instance) UIPublic::instance->enableControl();
}

// Each button follows its level's saved unlock flag, so coming back from a disabled state never
// opens a locked level.
void UICareerMode::enableControl() {
  for (int i = 0; i < static_cast<int>(btSelectTrack.size()); ++i) {
    rv::UIButton* b = btSelectTrack[static_cast<std::size_t>(i)];
    const int levelNum = LevelData::levels[static_cast<std::size_t>(i)].levelID;
    if (b) b->setIsEnabled(levelNum >= 1 && levelNum <= GameData::countLevel &&
                           GameData::isLevelUnlock[static_cast<std::size_t>(levelNum - 1)]);
  }
  if (thisScrollView) thisScrollView->setEnabled(true);
}

void UICareerMode::disableControl() {
  for (rv::UIButton* b : btSelectTrack)
    if (b) b->setIsEnabled(false);
  if (thisScrollView) thisScrollView->setEnabled(false);
}

// Undoes the switching off done by centerCurrentLevel.
void UICareerMode::activeWidget() {
  if (thisWidget) thisWidget->setEnabled(true);
}

// Finds the level through the clicked button's name and ignores a name that matches none. The
// choice goes to GlobalData first, because the track ID saved next is read from there. The
// tutorial step is ended before the state change leaves this screen.
void UICareerMode::selectTrack(const rv::GameObject& obj) {
  playButtonSound();
  int found = -1;
  for (int i = 0; i < static_cast<int>(btSelectTrack.size()); ++i)
    if (rv::UIButton* b = btSelectTrack[static_cast<std::size_t>(i)]; b && b->gameObject().name() == obj.name()) {
      found = i;
      break;
    }
  if (found < 0) return;
  GlobalData::chooseLevel(LevelData::levels[static_cast<std::size_t>(found)]);
  GameData::setCurrentTrackID(GlobalData::currentTrackID);
  GameData::saveData();
  if (TurtorialManager::instance) TurtorialManager::instance->onButtonClick();
  ApiAds::ShowInterstitialAds();
  if (MainMenuGameControl::instance) MainMenuGameControl::instance->setState(GameState::SelectMoto);
}

}  // namespace rivora
