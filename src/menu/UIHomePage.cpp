#include "menu/UIHomePage.h"

#include <algorithm>
#include <cstdio>

#include "core/GameData.h"
#include "core/GameState.h"
#include "core/GlobalData.h"
#include "core/RaceType.h"
#include "menu/MainMenuGameControl.h"
#include "menu/MenuSound.h"
#include "menu/TurtorialManager.h"
#include "menu/UIControlInMainMenu.h"
#include "menu/UIVRHintWindow.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/Transform.h"
#include "platform/input/Input.h"
#include "platform/resources/Prefab.h"
#include "platform/resources/Resources.h"
#include "platform/resources/Texture.h"
#include "platform/ui/UIAnimation.h"
#include "platform/ui/UIButton.h"
#include "platform/ui/UILabel.h"
#include "race/Timer.h"
#include "services/ApiAds.h"
#include "services/Platform.h"
#include "ui/PanelTree.h"

namespace rivora {

UIHomePage* UIHomePage::instance = nullptr;

namespace {

MainMenuGameControl* menu() { return MainMenuGameControl::instance; }

void setFreePlay(bool on) {
  if (UIControlInMainMenu::instance) UIControlInMainMenu::instance->isFreePlay = on;
}

}  // namespace

void UIHomePage::awake() {
  instance = this;
  engine().screen().targetFrameRate = targetFrameRate;
  if (btCareer) btCareer->onClick.push_back([this] { goToCareerMode(); });
  if (btQuickGame) btQuickGame->onClick.push_back([this] { goToQuickGame(); });
  if (btMoreGame) btMoreGame->onClick.push_back([this] { moreGame(); });
  if (btSetting) btSetting->onClick.push_back([this] { goToSetting(); });
  if (btDailyBonus) btDailyBonus->onClick.push_back([this] { dailyBonus(); });
  if (btVRMode) btVRMode->onClick.push_back([this] { goToVrMode(); });
  if (btVR)
    btVR->onClick.push_back([this] {
      if (menu()) UIVRHintWindow::open(*menu(), engine().hasInput() ? &engine().input() : nullptr);
    });
  if (btSale) btSale->onClick.push_back([this] { sale(); });
  if (saleTimeLabel) saleTimeLabel->text.reserve(16);
  updateSale();
}

void UIHomePage::onDestroy() {
  if (instance == this) instance = nullptr;
}

void UIHomePage::show() {
  if (UIControlInMainMenu* m = UIControlInMainMenu::instance; m && transform().parent() != &m->transform())
    transform().setParent(&m->transform(), false);
  resetScalesBelow(transform());
  gameObject().setActive(true);
  if (auto* anim = gameObject().getComponent<rv::UIAnimation>()) anim->play(showAnimation);
  // Open to everyone when the page comes up; the first dialog over it closes it again until the second bike is
  // owned (enableControl).
  if (btQuickGame) btQuickGame->setIsEnabled(true);
  // A player who has given a name is guided to the career button until that step is done.
  if (GameData::hasCreateName && TurtorialManager::instance) TurtorialManager::instance->onHintCareerMode();
}

void UIHomePage::hide() {
  // Gone for the panel manager at once: a later show in this frame makes a fresh page.
  if (instance == this) instance = nullptr;
  engine().destroy(&gameObject());
}

void UIHomePage::enableControl() {
  for (rv::UIButton* b : {btCareer, btMoreGame, btSetting, btDailyBonus, btVRMode, btVR, btSale})
    if (b) b->setIsEnabled(true);
  if (btQuickGame) btQuickGame->setIsEnabled(GameData::isMotoBuy[1]);
}

void UIHomePage::disableControl() {
  for (rv::UIButton* b : {btCareer, btQuickGame, btMoreGame, btSetting, btDailyBonus, btVRMode, btVR, btSale})
    if (b) b->setIsEnabled(false);
}

// ---------------------------------------------------------------------------------------------------------------
// Buttons

void UIHomePage::goToCareerMode() {
  playButtonSound();
  GlobalData::currentRaceType = RaceType::Normal;
  if (TurtorialManager::instance) TurtorialManager::instance->onButtonClick();
  ApiAds::ShowInterstitialAds();
  setFreePlay(false);
  if (menu()) menu()->setState(GameState::CareerUI);
}

void UIHomePage::goToQuickGame() {
  playButtonSound();
  GlobalData::currentRaceType = RaceType::QuickRace;
  ApiAds::ShowInterstitialAds();
  if (menu()) menu()->setState(GameState::QuickStart);
}

void UIHomePage::goToVrMode() {
  playButtonSound();
  GlobalData::currentRaceType = RaceType::Normal;
  if (TurtorialManager::instance) TurtorialManager::instance->onButtonClick();
  ApiAds::ShowInterstitialAds();
  setFreePlay(true);
  // The garage then starts free ride instead of a race.
  if (menu()) menu()->setState(GameState::SelectMoto);
}

void UIHomePage::moreGame() {
  playButtonSound();
  hideHintNet();
  // A link that cannot open says so with the connection hint.
  if (!ApiAds::MoreAppOnApplicationPlayStore()) hintNet();
}

void UIHomePage::goToSetting() {
  playButtonSound();
  hideHintNet();
  if (menu()) menu()->showSetting();
}

void UIHomePage::sale() {
  playButtonSound();
  hideHintNet();
  if (menu()) menu()->showSale();
}

void UIHomePage::dailyBonus() {
  playButtonSound();
  startRoutine(shareScreenshot());
}

rv::Routine UIHomePage::shareScreenshot() {
  // The picture is the frame as drawn: the renderer keeps this frame's pixels, taken once it is shown.
  engine().requestScreenCapture();
  co_await rv::endOfFrame();
  // Written to the cache folder, and the player told where (Platform logs the result).
  Platform::shareImage(engine().takeScreenCapture().get());
}

// ---------------------------------------------------------------------------------------------------------------
// The connection hint

void UIHomePage::hintNet() {
  if (!uiHintConnection && engine().hasResources() && engine().hasRegistry()) {
    if (auto prefab = engine().resources().load<rv::Prefab>(hintConnectionResource))
      uiHintConnection = prefab->instantiate(engine(), engine().registry(), &transform());
  }
  if (!uiHintConnection) return;
  uiHintConnection->transform().setLocalScale({1.f, 1.f, 1.f});
  // The hint slides in by its own tween, the first clip of its animation, from that clip's start.
  if (auto* tween = uiHintConnection->getComponent<rv::UIAnimation>(); tween && !tween->clips.empty()) {
    tween->sample(tween->clips.front().name, 0.f);
    tween->play(tween->clips.front().name);
  }
  cancelInvoke("hideHintNet");
  invoke("hideHintNet", hintNetSeconds, [this] { hideHintNet(); });
}

void UIHomePage::hideHintNet() {
  if (!uiHintConnection) return;
  engine().destroy(uiHintConnection);
  uiHintConnection = nullptr;
}

// ---------------------------------------------------------------------------------------------------------------
// The sale

void UIHomePage::update() { updateSale(); }

void UIHomePage::formatTimeLeft(std::int64_t seconds, std::string& out) {
  seconds = std::max<std::int64_t>(0, seconds);
  char buf[32];
  const int n = std::snprintf(buf, sizeof buf, "%02lld:%02lld:%02lld", static_cast<long long>(seconds / 3600),
                              static_cast<long long>(seconds / 60 % 60), static_cast<long long>(seconds % 60));
  out.assign(buf, static_cast<std::size_t>(std::max(0, n)));
}

void UIHomePage::updateSale() {
  if (!GameData::hasBuySale && GameData::isOnSale) {
    // The wall clock, as the upgrade timers count: never below 0, never past the sale's full length.
    const std::int64_t all = static_cast<std::int64_t>(saleHour) * 3600;
    const std::int64_t now = Timer::secondsSinceYearOne(MainMenuGameControl::clock().now());
    timeLeft = std::clamp<std::int64_t>(all - std::max<std::int64_t>(0, now - GameData::startSaleTime), 0, all);
    if (timeLeft <= 0) {
      GameData::setIsOnSale(false);
      GameData::saveData();
    }
  }
  const bool running = !GameData::hasBuySale && GameData::isOnSale;
  if (btSale && btSale->gameObject().activeSelf() != running) btSale->gameObject().setActive(running);
  if (saleTimeLabel) {
    if (saleTimeLabel->gameObject().activeSelf() != running) saleTimeLabel->gameObject().setActive(running);
    if (running && timeLeft != shownSeconds_) {
      shownSeconds_ = timeLeft;
      formatTimeLeft(timeLeft, saleTimeLabel->text);
    }
  }
}

}  // namespace rivora
