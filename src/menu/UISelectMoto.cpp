/*
 * Runs the garage: browsing bikes, buying bikes and colours, timed upgrades and the start of a
 * race. The bike and colour on show live in GlobalData and the saved progress in GameData; the
 * actions change these and then call the refresh methods, which set the widgets from them. update
 * drives the purchase glare, the sliding highlight and, through updateUpgrade, the countdown of
 * the bike on show. An upgrade ends in finishLevel, whether its time ran out or gold was paid.
 */
#include "menu/UISelectMoto.h"

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <string>

#include "core/GameData.h"
#include "core/GlobalData.h"
#include "core/MotoData.h"
#include "core/MotoShop.h"
#include "loading/Loading.h"
#include "menu/MainMenuGameControl.h"
#include "menu/MenuSound.h"
#include "menu/MotoShowManager.h"
#include "menu/TurtorialManager.h"
#include "menu/UIControlInMainMenu.h"
#include "menu/UIPublic.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/Transform.h"
#include "platform/device/Screen.h"
#include "platform/device/UrlOpener.h"
#include "platform/resources/Material.h"
#include "platform/resources/Resources.h"
#include "platform/resources/Texture.h"
#include "platform/ui/UIButton.h"
#include "platform/ui/UILabel.h"
#include "platform/ui/UIProgressBar.h"
#include "platform/ui/UISprite.h"
#include "platform/ui/UITexture.h"
#include "services/AppFiles.h"
#include "services/StoreLinks.h"
#include "sound/AudioController.h"
#include "ui/PanelTree.h"

namespace rivora {

UISelectMoto* UISelectMoto::instance = nullptr;

namespace {

// The garage helpers accept null, so the methods below can address a widget without first testing
// that the panel has it.
void garageShow(rv::GameObject* o, bool on) {
  if (o) o->setActive(on);
}
void garageShow(rv::Component* c, bool on) {
  if (c) c->gameObject().setActive(on);
}
void garageEnable(rv::UIButton* b, bool on) {
  if (b) b->setIsEnabled(on);
}
// A ratio can fall outside 0..1 when a bike's value lies beyond the reference it is divided by,
// hence the clamp.
void garageBar(rv::UIProgressBar* bar, float value) {
  if (bar) bar->value = std::clamp(value, 0.f, 1.f);
}

}  // namespace

void UISelectMoto::setText(rv::UILabel* label, const char* text) {
  // A label that already reads the same is not written again.
  if (label && label->text != text) label->text = text;
}

// Clamped so that callers can index the shop's tables with the result. The stored ID itself is not
// corrected here.
int UISelectMoto::shownMoto() const { return std::clamp(GlobalData::currentPlayerMotoID, 0, MotoShop::motoCount - 1); }

bool UISelectMoto::owned(int motoID) const { return GameData::readIsMotoBuy(motoID); }

void UISelectMoto::awake() {
  instance = this;
  TurtorialManager::setGarage(this);
  timer_.setClock(MainMenuGameControl::clock());
  // A list that is already filled is kept; an empty one is looked up by object name. This has to
  // precede bindButtons, which walks btColor: bound earlier, the swatches found here would get no
  // click handler.
  if (btColor.empty())
    for (int i = 0; i < colorCount; ++i)
      if (rv::Transform* c = transform().findDescendant("color" + std::to_string(i)))
        btColor.push_back(c->gameObject().getComponent<rv::UIButton>());
  if (showLevelItem.empty() && showLevels)
    for (int i = 0; i < pipCount; ++i)
      if (rv::Transform* c = showLevels->transform().findDescendant("showLevelItem" + std::to_string(i)))
        showLevelItem.push_back(&c->gameObject());
  bindButtons();
  garageShow(btnCustomBanner, false);
}

void UISelectMoto::bindButtons() {
  // Handlers are appended to onClick, so a second pass would make one click act twice and, for
  // example, ask for two purchases.
  if (bound_) return;
  bound_ = true;
  auto bind = [](rv::UIButton* b, std::function<void()> f) {
    if (b) b->onClick.push_back(std::move(f));
  };
  bind(btStart, [this] { startGame(); });
  bind(btUpgrade, [this] { upgrade(); });
  bind(btFinish, [this] { finishUpgrade(); });
  bind(btNext, [this] { changeMoto(true); });
  bind(btPrevious, [this] { changeMoto(false); });
  bind(btBuy, [this] { buyMoto(); });
  bind(btRewardVideo, [this] { playVideo(); });
  bind(btBuyColorVideo, [this] { buyColor(); });
  bind(btnNormal, [this] { OnNormalClick(); });
  bind(btnSpesial, [this] { OnSpesialClick(); });
  bind(btnCustomBanner, [this] { OnClickCustomBanner(); });
  // The index is captured by value, since the loop variable is gone when the click comes.
  for (std::size_t i = 0; i < btColor.size(); ++i) bind(btColor[i], [this, i] { changeColor(static_cast<int>(i)); });
}

void UISelectMoto::start() {
  // The garage asks for the menu's frame rate too.
  engine().screen().targetFrameRate = 50;
  show();
}

void UISelectMoto::onEnable() {
  ApiAds::HideBanner();
  customBanner = ApiAds::cusBanner();
  // refreshrewardVideoBt offers the video only while this count is at most 1. Counting from 0, the
  // first time the garage is enabled gives 1 and still offers it; the second gives 2 and does not.
  ++GameData::rewardVideoCountSelectMoto;
  // The camera moves aside so that the bike on show sits beside the panel.
  if (MainMenuGameControl* m = MainMenuGameControl::instance) {
    m->motoToCenter = true;
    m->motoToLeft = false;
  }
}

void UISelectMoto::onDisable() {
  ApiAds::ShowBanner();
  if (MainMenuGameControl* m = MainMenuGameControl::instance) {
    m->motoToCenter = false;
    m->motoToLeft = true;
  }
}

void UISelectMoto::onDestroy() {
  if (instance == this) instance = nullptr;
  // Taken back only if the tutorial still points at this garage, so that a newer one stays
  // registered.
  if (TurtorialManager::garage() == this) TurtorialManager::setGarage(nullptr);
  // The bike on show belongs to the garage; the menu's stand shows its own.
  if (MotoShowManager::instance) MotoShowManager::instance->hideCurrentMoto();
}

void UISelectMoto::show() {
  if (UIControlInMainMenu* m = UIControlInMainMenu::instance; m && transform().parent() != &m->transform())
    transform().setParent(&m->transform(), false);
  gameObject().setActive(true);
  resetScalesBelow(transform());
  // Browsing can leave a bike that is not owned in GlobalData, so the garage opens on the saved
  // one. The clamp keeps a saved value outside the shop's range from reaching the tables.
  GlobalData::currentPlayerMotoID = std::clamp(GameData::currentPlayerMoto, 0, MotoShop::motoCount - 1);
  GlobalData::currentColorIndex = GameData::readMotoColorIndex(GlobalData::currentPlayerMotoID);
  if (MotoShowManager::instance) MotoShowManager::instance->showMoto(GlobalData::currentPlayerMotoID);
  // -1 marks both values as unknown: followClock then has no earlier reading to compare with, and
  // updateUpgrade finds a difference from any time left and writes its texts.
  lastNow_ = -1;
  shownLeft_ = -1;
  // refreshCurrentColor must stay ahead of refreshUI: it records the free colour of an owned bike,
  // and refreshUI asks for that record when it enables the start button.
  refreshSwatches();
  refreshCurrentColor();
  refreshMotoAttribute();
  refreshArrowUI();
  refreshUI();
  // The countdown of the bike on show runs at once: an upgrade that ended while the game was closed completes now.
  updateUpgrade();
  // The garage's steps, once the start step is passed (no step of the game passes it): the upgrade, else the
  // next bike, else buying the second one, each checked against the flag after its own.
  if (TurtorialManager* tutorial = TurtorialManager::instance; tutorial && GameData::readHadPassTutorial(2)) {
    if (!GameData::readHadPassTutorial(4))
      tutorial->onHintUpgrade();
    else if (!GameData::readHadPassTutorial(5))
      startHintNextMoto();
    else if (!GameData::readHadPassTutorial(6))
      startHintBuySecondMoto();
  }
}

// Gives the button a tutorial step points at. The result is null for other steps and also when the
// panel lacks that button.
rv::UIButton* UISelectMoto::turtorialButton(TurtorialType type) const {
  switch (type) {
    case TurtorialType::HintStart: return btStart;
    case TurtorialType::HintUpgrade: return btUpgrade;
    case TurtorialType::HintNextMoto: return btNext;
    case TurtorialType::HintBuySecondMoto: return btBuy;
    default: return nullptr;
  }
}

void UISelectMoto::startHintNextMoto() const {
  // The condition is tested at the moment of the call, so finishLevel and show can ask for the
  // hint without knowing whether it applies.
  if (TurtorialManager::instance && hintNextMoto()) TurtorialManager::instance->onHintNextMoto();
}

void UISelectMoto::startHintBuySecondMoto() const {
  if (TurtorialManager::instance && hintBuySecondMoto()) TurtorialManager::instance->onHintBuySecondMoto();
}

void UISelectMoto::turtorialClick() {
  if (TurtorialManager::instance) TurtorialManager::instance->onButtonClick();
}

void UISelectMoto::hide() {
  if (instance == this) instance = nullptr;
  engine().destroy(&gameObject());
}

void UISelectMoto::refreshArrowUI() {
  const int b = shownMoto();
  garageShow(btPrevious, b > 0);
  garageShow(btNext, b < MotoShop::motoCount - 1);
}

// Sets the panel for one of four cases: owned at the top level, owned with an upgrade running,
// owned and ready to upgrade, or not owned. The branches switch widgets off as well as on, because
// the widgets still hold the state of the bike shown before. The prices stored here are for
// display; upgrade and buyMoto read them again before charging.
void UISelectMoto::refreshUI() {
  const int b = shownMoto();
  setText(motoName, MotoShop::motoNameStr[static_cast<std::size_t>(b)]);
  if (owned(b)) {
    garageShow(hintUpgradePrevious, false);
    garageShow(motoBack, true);
    garageShow(btStart, true);
    garageShow(btBuy, false);
    garageShow(showLevels, true);
    const int level = GameData::readMotoLevel(b);
    // A pip stands for a level gained above the first: level 1 lights none, level 3 lights items 0
    // and 1.
    for (std::size_t i = 0; i < showLevelItem.size(); ++i) garageShow(showLevelItem[i], static_cast<int>(i) + 1 < level);
    if (level >= MotoShop::topLevel) {
      garageShow(btUpgrade, false);
      garageShow(btFinish, false);
      garageShow(upgradeTime, false);
      garageShow(upgradeGlare, false);
    } else if (GameData::readIsMotoUpgrade(b)) {
      garageShow(btUpgrade, false);
      garageShow(upgradeTime, true);
      garageShow(btFinish, true);
      garageShow(upgradeGlare, true);
    } else {
      motoUpgradeCost = MotoData::getUpGradePrice(b, level + 1);
      // A bike table without this upgrade is a content error: the upgrade is not offered.
      garageShow(btUpgrade, motoUpgradeCost >= 0);
      garageShow(upgradeTime, false);
      garageShow(btFinish, false);
      char text[16];
      std::snprintf(text, sizeof text, "%d", std::max(0, motoUpgradeCost));
      setText(motoUpgradeCostTXT, text);
      garageShow(upgradeGlare, false);
    }
    // A colour that is only being previewed leaves the start button visible but disabled.
    garageEnable(btStart, GameData::IsBuySkin(b, GlobalData::currentColorIndex));
  } else {
    garageShow(upgradeGlare, false);
    garageShow(motoBack, false);
    garageShow(unlockGlare, false);
    garageShow(btStart, false);
    garageShow(btUpgrade, false);
    garageShow(btFinish, false);
    garageShow(showLevels, false);
    garageShow(upgradeTime, false);
    garageShow(btBuy, true);
    motoBuyCost = MotoShop::motoValue[static_cast<std::size_t>(b)];
    char text[16];
    std::snprintf(text, sizeof text, "%d", motoBuyCost);
    setText(motoBuyValue, text);
    // Decides only whether the button can be pressed; buyMoto compares the balance with the price
    // itself.
    const bool can = MotoShop::canBuy(b);
    garageShow(hintUpgradePrevious, !can);
    if (!can && hintUpgradePrevious)
      if (auto* label = hintUpgradePrevious->getComponentInChildren<rv::UILabel>(true))
        setText(label, MotoShop::conditionHint(b).c_str());
    garageEnable(btBuy, can);
  }
  refreshrewardVideoBt();
  OnUpdateBtnSpecial();
}

void UISelectMoto::OnUpdateBtnSpecial() {
  const bool special = MotoShop::isSpecial(shownMoto());
  // The tab of the group on show has full size and the other one 0.8 of it.
  if (btnSpesial) btnSpesial->transform().setLocalScale(rv::Vector3(1.f, 1.f, 1.f) * (special ? 1.f : 0.8f));
  if (btnNormal) btnNormal->transform().setLocalScale(rv::Vector3(1.f, 1.f, 1.f) * (special ? 0.8f : 1.f));
}

// Fills the bars for the current level and, on owned bikes, for the level after it. Speed is
// measured against one common value, whereas times and distances are measured against the bike's
// own base value.
void UISelectMoto::refreshMotoAttribute() {
  const int b = shownMoto();
  const int level = std::clamp(GameData::readMotoLevel(b), 1, MotoShop::topLevel);
  // At the top level next equals level, so both bars of a pair show the same value.
  const int next = std::min(level + 1, MotoShop::topLevel);
  const bool isOwned = owned(b);
  garageShow(progressBarSpeedLevelUp, isOwned);
  garageShow(progressBarSpeedTimeLevelUp, isOwned);
  garageShow(progressBarBrakeDisLevelUp, isOwned);
  // Bike 9's best speed is the common scale of every speed bar.
  const float maxSpeed = MotoData::getMaxValue(9, 0);
  const float speed = MotoData::getCurrentMotoValue(b, 0, level);
  if (maxSpeed > 0.f) {
    garageBar(progressBarSpeed, speed / maxSpeed);
    garageBar(progressBarSpeedLevelUp, MotoData::getCurrentMotoValue(b, 0, next) / maxSpeed);
  }
  // Times and distances: shorter is better, so the bar grows as the value falls below the bike's own start.
  auto lowerIsBetter = [&](int attribute, rv::UIProgressBar* bar, rv::UIProgressBar* barUp) {
    const float base = MotoData::getBaseValue(b, attribute);
    const float best = MotoData::getMaxValue(9, attribute);
    // Avoids a division by zero; the bars then keep their earlier fill.
    if (base <= 0.f) return;
    // With base 10 and best 4, a current value of 10 gives (4 + 0) / 10 = 0.4, a value of 8 gives
    // 0.6 and a value of 4 gives 1. The bar is full exactly when the bike reaches the best value.
    garageBar(bar, (best + (base - MotoData::getCurrentMotoValue(b, attribute, level))) / base);
    garageBar(barUp, (base - MotoData::getCurrentMotoValue(b, attribute, next) + best) / base);
  };
  lowerIsBetter(1, progressBarSpeedTime, progressBarSpeedTimeLevelUp);
  lowerIsBetter(3, progressBarBrakeDis, progressBarBrakeDisLevelUp);
  char text[32];
  // The label scales the table value by 1.5 while the bars use it unscaled: 100 in the table reads
  // "150km/h".
  std::snprintf(text, sizeof text, "%.0fkm/h", static_cast<double>(speed * 1.5f));
  setText(speedValue, text);
  std::snprintf(text, sizeof text, "%.1fs", static_cast<double>(MotoData::getCurrentMotoValue(b, 1, level)));
  setText(speedTimeValue, text);
  std::snprintf(text, sizeof text, "%.0fm", static_cast<double>(MotoData::getCurrentMotoValue(b, 3, level)));
  setText(brakeDisValue, text);
}

void UISelectMoto::refreshSwatches() {
  if (!engine().hasResources()) return;
  rv::Resources& store = engine().resources();
  // Bikes count from one in these paths and colours from zero: bike 0 with colour 2 is
  // "moto/materials/moto1_skin2_paint".
  const std::string bike = "moto/materials/moto" + std::to_string(shownMoto() + 1) + "_skin";
  for (std::size_t k = 0; k < btColor.size(); ++k) {
    if (!btColor[k]) continue;
    const std::string path = bike + std::to_string(k) + "_paint";
    // A swatch without its own material keeps the colour it had.
    if (!store.exists(typeid(rv::Material), path)) continue;
    if (auto paint = store.load<rv::Material>(path))
      // The paint is the swatch's child: the button keeps tinting its own frame for its pressed and disabled looks.
      if (rv::Transform* inner = btColor[k]->transform().find("paint"))
        if (auto* swatch = inner->gameObject().getComponent<rv::UISprite>()) swatch->color = paint->color();
  }
}

// Paints the bike, moves the highlight and places the colour purchase button. It can also write:
// an owned bike that lacks colour 0 gets it recorded and saved here.
void UISelectMoto::refreshCurrentColor() {
  const int b = shownMoto();
  const int c = GlobalData::currentColorIndex;
  if (MotoShowManager::instance) MotoShowManager::instance->refreshMotoColor();
  if (colorHighLight && c >= 0 && c < static_cast<int>(btColor.size()) && btColor[static_cast<std::size_t>(c)])
    colorHighLight->setLocalPosition(btColor[static_cast<std::size_t>(c)]->transform().localPosition());
  if (!owned(b)) {
    garageShow(btBuyColorVideo, false);
    return;
  }
  // Colour 0 is free on every owned bike.
  if (!GameData::IsBuySkin(b, 0)) {
    GameData::SetButSkin(b, 0);
    GameData::saveData();
  }
  if (GameData::IsBuySkin(b, c)) {
    garageShow(btBuyColorVideo, false);
  } else {
    garageShow(btBuyColorVideo, true);
    // The purchase button moves to the position listed for the chosen colour; without an entry it
    // appears where it last was.
    if (btBuyColorVideo && c >= 0 && c < static_cast<int>(btBuyPos.size()))
      btBuyColorVideo->transform().setLocalPosition(btBuyPos[static_cast<std::size_t>(c)]);
  }
}

void UISelectMoto::changeColor(int colorIndex) {
  playButtonSound();
  if (colorIndex < 0 || colorIndex >= colorCount) return;
  const int b = shownMoto();
  // The choice is shown at once, even for a colour not yet bought. Only a bought colour goes on to
  // the saved data below, so an abandoned preview is gone when the garage next opens.
  GlobalData::currentColorIndex = colorIndex;
  refreshCurrentColor();
  refreshUI();
  if (GameData::IsBuySkin(b, colorIndex)) {
    GameData::setMotoColorIndex(b, colorIndex);
    GameData::saveData();
  }
}

void UISelectMoto::buyColor() {
  playButtonSound();
  const int b = shownMoto();
  const int c = GlobalData::currentColorIndex;
  // The colour index is tested here because GlobalData is shared state and its value is used below
  // to record the purchase.
  if (!owned(b) || c < 0 || c >= colorCount || GameData::IsBuySkin(b, c)) return;  // nothing to buy
  if (GameData::currentGold < MotoShop::colorCost) {
    ApiAds::ShowToast("Not Enough Diamond.");
    notEnough(true);
    return;
  }
  // Every value first, then one flush: the saved progress gets all of the purchase or none of it.
  GameData::setGold(GameData::currentGold - MotoShop::colorCost);
  GameData::setIsMotoColorBuy(c, true);
  GameData::SetButSkin(b, c);
  GameData::setMotoColorIndex(b, c);
  // The achievement step is worked out from the count just raised, so the count has to be set
  // first.
  GameData::setBuyColorNum(GameData::buyColorNum + 1);
  GameData::setCanGetAchievementIndex(6, MotoShop::coloursBoughtStep(GameData::buyColorNum));
  refreshTopBar(false, false);
  GameData::saveData();
  refreshCurrentColor();
  refreshUI();
}

void UISelectMoto::buyMoto() {
  playButtonSound();
  // The tutorial hears of the press even when the purchase is then refused for lack of money.
  turtorialClick();
  const int b = shownMoto();
  if (owned(b) || !MotoShop::canBuy(b)) return;
  motoBuyCost = MotoShop::motoValue[static_cast<std::size_t>(b)];
  if (GameData::currentMoney < motoBuyCost) {
    notEnough(false);
    return;
  }
  GameData::setMoney(GameData::currentMoney - motoBuyCost);
  GameData::setIsMotoBuy(b, true);
  GameData::setHasMotoNum(GameData::hasMotoNum + 1);
  // A negative step means that this number of bikes reaches no step, and the achievement is left
  // as it is.
  if (const int step = MotoShop::bikesOwnedStep(GameData::hasMotoNum); step >= 0)
    GameData::setCanGetAchievementIndex(5, step);
  GameData::saveData();
  refreshTopBar(false, true);
  // The purchase is already saved at this point, and the rest is display. update fills the glare
  // and then schedules completeBuy, which rebuilds the panel and enables the buttons locked below.
  isBuyMoto = true;
  if (unlockGlare) {
    unlockGlare->fillAmount = 0.f;
    unlockGlare->gameObject().setActive(true);
  }
  disableControl();
  refreshMotoAttribute();
}

void UISelectMoto::completeBuy() {
  // The glare has shown the purchase; the owned bike's panel goes on without it.
  garageShow(unlockGlare, false);
  refreshUI();
  refreshCurrentColor();
  // Comes after refreshCurrentColor, which records the new bike's free colour; enableControl tests
  // that colour again and can then enable the start button.
  enableControl();
  refreshTopBar(true, false);
}

void UISelectMoto::upgrade() {
  playButtonSound();
  turtorialClick();
  const int b = shownMoto();
  const int level = GameData::readMotoLevel(b);
  // Level 6 is the top: there is no upgrade past it.
  if (!owned(b) || level >= MotoShop::topLevel || GameData::readIsMotoUpgrade(b)) return;
  motoUpgradeCost = MotoData::getUpGradePrice(b, level + 1);
  // A negative price or time means the table has no such upgrade. The test stands before the
  // payment, so nothing is charged for it.
  if (motoUpgradeCost < 0 || MotoData::getUpGradeTime(b, level + 1) < 0) {
    rv::Log::error("Garage: the bike table has no upgrade of bike ", b, " to level ", level + 1);
    return;
  }
  if (GameData::currentMoney < motoUpgradeCost) {
    notEnough(false);
    return;
  }
  // Payment, running flag and start time are set together ahead of one save, so the stored upgrade
  // has the start time its countdown needs.
  GameData::setMoney(GameData::currentMoney - motoUpgradeCost);
  GameData::setIsMotoUpgrade(b, true);
  GameData::setStartUpgradeTime(b, timer_.StartCountTime());
  GameData::setUpgradeNum(GameData::upgradeNum + 1);
  GameData::setCanGetAchievementIndex(7, MotoShop::upgradesStep(GameData::upgradeNum, GameData::readCanGetAchievementIndex(7)));
  GameData::saveData();
  refreshUI();
  refreshMotoAttribute();
  refreshTopBar(false, false);
  // Writes the time left and the finishing price now, rather than leaving the widgets just shown
  // with old texts until the next update.
  updateUpgrade();
}

// Raises the level by one, ends the running upgrade and saves. finishUpgrade relies on that save:
// it takes the gold first and leaves the writing to this method, so the payment and the new level
// are stored together.
void UISelectMoto::finishLevel(int motoID) {
  GameData::setMotoLevel(motoID, std::min(GameData::readMotoLevel(motoID) + 1, MotoShop::topLevel));
  GameData::setIsMotoUpgrade(motoID, false);
  GameData::saveData();
  shownLeft_ = 0;
  motoFinishUpCost = 0;
  refreshMotoAttribute();
  refreshUI();
  // Bike 0 at the top level with bike 1 not owned: the next bike is guided.
  startHintNextMoto();
}

void UISelectMoto::followClock(std::int64_t now) {
  // A clock set back moves the start of every running upgrade back with it: the wait already served is kept and
  // none is gained, whichever bike is on show.
  if (lastNow_ >= 0 && now < lastNow_) {
    // With a last reading of 1000, a new one of 900 and a start at 800, the start becomes 700: 200
    // had been served before and 200 are still served after.
    const std::int64_t back = lastNow_ - now;
    for (int i = 0; i < MotoShop::motoCount; ++i)
      if (GameData::readIsMotoUpgrade(i)) GameData::setStartUpgradeTime(i, GameData::readStartUpgradeTime(i) - back);
    GameData::saveData();
  }
  lastNow_ = now;
}

void UISelectMoto::updateUpgrade() {
  const std::int64_t now = timer_.now();
  // Must run before the start time is read below, because it may move it.
  followClock(now);
  // Only the bike on show is counted down. An upgrade that ends on another bike is completed when
  // that bike is selected, since selectMoto calls this method too.
  const int b = shownMoto();
  if (!GameData::readIsMotoUpgrade(b)) {
    shownLeft_ = 0;
    return;
  }
  // The bike table is text read on each ask: the duration is asked again only when the bike or its level changes.
  const int level = GameData::readMotoLevel(b);
  if (durationOf_ != b || durationLevel_ != level) {
    durationOf_ = b;
    durationLevel_ = level;
    duration_ = MotoData::getUpGradeTime(b, level + 1);
  }
  const int duration = duration_;
  std::int64_t start = GameData::readStartUpgradeTime(b);
  // A start in the future: the clock went back while the garage was closed. The wait starts again from now (never
  // longer than the upgrade's own length, and never over sooner).
  if (now < start) {
    start = now;
    GameData::setStartUpgradeTime(b, start);
    GameData::saveData();
  }
  // A negative duration, the table's answer for an upgrade it does not have, is counted as zero.
  std::int64_t left = timer_.GetTimeLeft(std::max(0, duration), start);
  if (left <= 0) {
    finishLevel(b);
    left = 0;
  }
  // Texts and finishing price change only with the time left, not on every frame.
  if (left != shownLeft_) {
    shownLeft_ = left;
    setText(upgradeTime, MotoShop::formatTimeLeft(left).c_str());
    motoFinishUpCost = MotoShop::finishCost(left);
    char text[16];
    std::snprintf(text, sizeof text, "%d", motoFinishUpCost);
    setText(finishCostTXT, text);
  }
}

void UISelectMoto::finishUpgrade() {
  playButtonSound();
  const int b = shownMoto();
  if (!GameData::readIsMotoUpgrade(b)) return;
  // Brings motoFinishUpCost up to the present before it is charged. The call can also complete the
  // upgrade, which is why the running flag is asked a second time.
  updateUpgrade();
  if (!GameData::readIsMotoUpgrade(b)) return;  // it ran out just now, for free
  if (GameData::currentGold < motoFinishUpCost) {
    notEnough(true);
    return;
  }
  GameData::setGold(GameData::currentGold - motoFinishUpCost);
  finishLevel(b);
  refreshTopBar(false, false);
}

// Opens the pop-up for missing gold or, with false, for missing money. showPopWindow takes no
// argument, so the flags that tell the two cases apart are set before the call.
void UISelectMoto::notEnough(bool gold) {
  UIControlInMainMenu* m = UIControlInMainMenu::instance;
  if (!m) return;
  m->isShowPopWindow = true;
  m->isShowMoneyNotEnoughPop = !gold;
  m->isShowGoldNotEnoughPop = gold;
  m->showPopWindow();
  // The pop-up gives the controls back when it closes; a build without it leaves the garage usable.
  if (m->isOpen(UIControlInMainMenu::popWindowResource)) {
    disableControl();
    if (UIPublic::instance) UIPublic::instance->disableControl();
  } else {
    // Left raised, this flag would keep hintNextMoto false although no pop-up is open.
    m->isShowPopWindow = false;
    m->isShowMoneyNotEnoughPop = false;
    m->isShowGoldNotEnoughPop = false;
  }
}

// The two switches are independent, and with both false only the counters are refreshed. buyMoto
// locks the bar while the glare runs and completeBuy unlocks it.
void UISelectMoto::refreshTopBar(bool enable, bool disable) {
  if (!UIPublic::instance) return;
  UIPublic::instance->refreshMoneyAndGold();
  if (enable) UIPublic::instance->enableControl();
  if (disable) UIPublic::instance->disableControl();
}

void UISelectMoto::selectMoto(int motoID) {
  playButtonSound();
  motoID = std::clamp(motoID, 0, MotoShop::motoCount - 1);
  if (highLight) {
    // The slide starts from wherever the highlight is now, so a selection made during a slide
    // continues without a jump. If the target tab is missing, start and target are equal and the
    // highlight stays put.
    fromPos = highLight->localPosition();
    rv::UIButton* tab = MotoShop::isSpecial(motoID) ? btnSpesial : btnNormal;
    targetPos = tab ? tab->transform().localPosition() : fromPos;
  }
  GlobalData::currentPlayerMotoID = motoID;
  // A bike that is not owned can be looked at but does not become the saved one; it is held only
  // in GlobalData.
  if (owned(motoID)) {
    GameData::setCurrentPlayerMotoID(motoID);
    GameData::saveData();
  }
  GlobalData::currentColorIndex = GameData::readMotoColorIndex(motoID);
  // The new bike may have the same time left as the last one; the reset makes updateUpgrade write
  // the texts all the same.
  shownLeft_ = -1;
  if (MotoShowManager* show = MotoShowManager::instance) {
    show->hideCurrentMoto();
    show->showMoto(motoID);
  }
  // The colour first: an owned bike's free colour 0 is recorded before the start button asks for it.
  refreshSwatches();
  refreshCurrentColor();
  refreshArrowUI();
  refreshUI();
  refreshMotoAttribute();
  updateUpgrade();
  isChangingMoto = true;
  t = 0.f;
  turtorialClick();
  if (!GameData::readHadPassTutorial(6)) startHintBuySecondMoto();
}

void UISelectMoto::changeMoto(bool next) {
  // Read once, before selectMoto changes it. The ends do not wrap: at the last bike a step forward
  // does nothing, and neither does a step back at bike 0.
  const int b = shownMoto();
  if (next && b < MotoShop::motoCount - 1) selectMoto(b + 1);
  if (!next && b > 0) selectMoto(b - 1);
}

void UISelectMoto::OnNormalClick() { selectMoto(0); }
void UISelectMoto::OnSpesialClick() { selectMoto(MotoShop::firstSpecial); }

void UISelectMoto::enableControl() {
  refreshrewardVideoBt();
  const int b = shownMoto();
  const int c = GlobalData::currentColorIndex;
  // The start and purchase buttons are not simply switched on: their conditions are asked again,
  // so unlocking the panel cannot enable a start with an unbought colour.
  garageEnable(btStart, owned(b) && GameData::IsBuySkin(b, c));
  for (rv::UIButton* x : {btUpgrade, btNext, btPrevious, btFinish, btBuyColorVideo}) garageEnable(x, true);
  for (rv::UIButton* x : btColor) garageEnable(x, true);
  garageEnable(btBuy, MotoShop::canBuy(b));
}

void UISelectMoto::disableControl() {
  for (rv::UIButton* x : {btStart, btUpgrade, btNext, btPrevious, btBuy, btFinish, btBuyColorVideo}) garageEnable(x, false);
  for (rv::UIButton* x : btColor) garageEnable(x, false);
}

bool UISelectMoto::hintNextMoto() const {
  const UIControlInMainMenu* m = UIControlInMainMenu::instance;
  // True while bike 0 is on show at the top level, bike 1 is not owned and no pop-up is open.
  // selectMoto and finishLevel change these facts, so the answer holds only for the moment.
  return !(m && m->isShowPopWindow) && shownMoto() == 0 && GameData::readMotoLevel(0) >= MotoShop::topLevel &&
         !GameData::readIsMotoBuy(1);
}

bool UISelectMoto::hintBuySecondMoto() const {
  return shownMoto() == 1 && !GameData::readIsMotoBuy(1) && GameData::readMotoLevel(0) >= MotoShop::topLevel;
}

void UISelectMoto::refreshrewardVideoBt() {
  const bool on = GlobalData::canPressVedioReward && GameData::rewardVideoCountSelectMoto <= 1;
  garageShow(btRewardVideo, on);
  // Where the video is not offered, the custom banner is tried instead after a short delay.
  // refreshUI and enableControl both lead here, so ShowCustomBanner can run repeatedly and has to
  // bear it; it merely sets the same content again.
  if (!on) invoke("ShowCustomBanner", 0.2f, [this] { ShowCustomBanner(); });
}

void UISelectMoto::playVideo() {
  playButtonSound();
  // Counts presses of the button, not finished videos: it is raised and saved before the video is
  // known to be ready.
  GameData::setRewardVideoCount(GameData::rewardVideoCount + 1);
  GameData::saveData();
  if (!ApiAds::IsRewardReady()) {
    ApiAds::ShowToast("Reward ads not ready!!");
    return;
  }
  // The callback captures no pointer to this panel, as it may run after the panel is destroyed; it
  // reaches the live objects through their static instances. The reward is saved before the sound
  // and the counters follow.
  ApiAds::ShowRewardVideo([](bool rewarded) {
    if (!rewarded) {
      ApiAds::ShowToast("Reward ads not complete!!");
      return;
    }
    GameData::setMoney(GameData::currentMoney + MotoShop::videoMoney);
    GameData::setGold(GameData::currentGold + MotoShop::videoGold);
    GameData::saveData();
    if (AudioController::instance) AudioController::instance->play(AudioType::Money);
    if (UIPublic::instance) UIPublic::instance->refreshMoneyAndGold();
    // The garage may have closed while the video played.
    if (UISelectMoto::instance) UISelectMoto::instance->refreshrewardVideoBt();
  });
}

void UISelectMoto::ShowCustomBanner() {
  if (!btnCustomBanner || !customBanner) return;
  const ApiAds::CustomBanner& c = *customBanner;
  // The picture must be a file inside the app's own files (the banner is outside input) and must decode.
  if (c.title.empty() || c.com.empty()) return;
  // Loaded before the button is switched on: without a picture the function returns and the button
  // stays as it was, hidden since awake.
  std::shared_ptr<rv::Texture> picture = AddOn::Utils::GetTextureFromPath(c.imgUrl);
  if (!picture) return;
  btnCustomBanner->gameObject().setActive(true);
  if (rv::Transform* title = btnCustomBanner->transform().findDescendant("title"))
    if (auto* label = title->gameObject().getComponent<rv::UILabel>()) setText(label, c.title.c_str());
  if (rv::Transform* icon = btnCustomBanner->transform().findDescendant("adsIcon"))
    if (auto* texture = icon->gameObject().getComponent<rv::UITexture>()) texture->mainTexture = std::move(picture);
}

void UISelectMoto::OnClickCustomBanner() {
  if (customBanner) StoreLinks::openPromoted(customBanner->com);
}

void UISelectMoto::startGame() {
  playButtonSound();
  // Stores the bike on show as the player's own choice. This expects an owned bike, which
  // refreshUI provides for by hiding the start button on the others.
  GameData::setCurrentPlayerMotoID(shownMoto());
  GameData::saveData();
  const bool freePlay = UIControlInMainMenu::instance && UIControlInMainMenu::instance->isFreePlay;
  if (!freePlay) turtorialClick();
  // The loading screen shows the interstitial for both scenes.
  Loading::loadLevel(engine(), freePlay ? "FreePlayScene" : "Racing");
}

void UISelectMoto::update() {
  const float dt = engine().time().deltaTime;
  if (isBuyMoto && unlockGlare) {
    // The fill grows by elapsed time times speed, whatever the frame rate: at a speed of 0.5 it
    // takes two seconds. The cap makes it end at exactly 1.
    unlockGlare->fillAmount = std::min(1.f, unlockGlare->fillAmount + dt * unlockFillAmountChangeSpeed);
    if (unlockGlare->fillAmount >= 1.f) {
      // Lowered before completeBuy is scheduled, so that the next frame does not schedule it
      // again.
      isBuyMoto = false;
      invoke("completeBuy", 0.5f, [this] { completeBuy(); });
    }
  } else if (isBuyMoto) {
    // Without a glare the purchase must still be completed, or the buttons locked by buyMoto would
    // stay locked.
    isBuyMoto = false;
    invoke("completeBuy", 0.5f, [this] { completeBuy(); });
  }
  if (isChangingMoto && highLight) {
    t += highLightMoveSpeed * dt;
    // The factor is capped at 1, so a long frame ends the slide on the target instead of beyond
    // it.
    highLight->setLocalPosition(fromPos + (targetPos - fromPos) * std::min(t, 1.f));
    if (t >= 1.f) isChangingMoto = false;
  }
  updateUpgrade();
}

}  // namespace rivora
