/*
 * Turns race events into calls on the HUD, the rider introduction and the pause and results
 * panels, and turns the back key and focus changes into state requests to the race controller. The
 * panels are reached through their static instance pointers, which can be null, so each use is
 * guarded and a missing panel is skipped. Pausing and resuming only call setState here; the panels
 * themselves are switched in racePaused and racePlaying. Controls are turned off by a restart or a
 * player's crash, and come back through countdownOver or bikeBackOnTrack.
 */
#include "ui/UIControlInPlay.h"

#include "bike/BikeControl.h"
#include "core/GameData.h"
#include "core/GameState.h"
#include "core/GlobalData.h"
#include "core/TurtorialStatus.h"
#include "loading/FakeLoading.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/input/Input.h"
#include "platform/resources/Prefab.h"
#include "platform/resources/Resources.h"
#include "race/GameController.h"
#include "race/SceneLoader.h"
#include "ui/UIBikerShow.h"
#include "ui/UIComplete.h"
#include "ui/UIPause.h"
#include "ui/UIPlay.h"
#include "ui/UIRate.h"

namespace rivora {

UIControlInPlay* UIControlInPlay::instance = nullptr;

void UIControlInPlay::awake() {
  instance = this;
  RaceListener::add(*this);
  if (!UIPause::instance) {
    makePanel(pausePanelResource);
    // Tested again because makePanel can fail, for instance when there is no resource store.
    if (UIPause::instance) UIPause::instance->hide();
  }
}

void UIControlInPlay::onDestroy() {
  RaceListener::remove(*this);
  // Cleared only while it still points here, so destroying an old manager does not wipe out the
  // pointer of a newer one.
  if (instance == this) instance = nullptr;
}

rv::GameObject* UIControlInPlay::makePanel(const char* resource) {
  // Without a resource store (bare tests) there are no panels; a missing or bad file was reported by the store.
  if (!engine().hasResources() || !engine().hasRegistry()) return nullptr;
  auto prefab = engine().resources().load<rv::Prefab>(resource);
  return prefab ? prefab->instantiate(engine(), engine().registry(), &transform()) : nullptr;
}

void UIControlInPlay::releaseUnusedAssets() {
  if (engine().hasResources()) engine().resources().unloadUnusedAssets();
}

void UIControlInPlay::showUIPlay() {
  if (UIPlay* hud = UIPlay::instance) {
    hud->show();
    hud->enableControl();
  }
  if (UIPause::instance) UIPause::instance->hide();
  if (UIComplete::instance) UIComplete::instance->hide();
  // Runs after the panels have been dismissed, so that assets no longer used because of that can
  // be unloaded too.
  releaseUnusedAssets();
}

void UIControlInPlay::showPause() {
  if (!UIPause::instance) makePanel(pausePanelResource);
  if (UIPause::instance) UIPause::instance->show();
  if (UIPlay* hud = UIPlay::instance) {
    hud->disableControl();
    hud->hide();
  }
  if (UIComplete::instance) UIComplete::instance->hide();
  releaseUnusedAssets();
}

void UIControlInPlay::showComplete() {
  // A results panel scores only one race, because a second show on it does nothing. A later race
  // therefore needs a new panel, made here when no instance is left.
  if (!UIComplete::instance) makePanel(completePanelResource);
  if (UIComplete::instance) UIComplete::instance->show();
  // Only the controls are switched off here; hiding the HUD is done in raceCompleted.
  if (UIPlay* hud = UIPlay::instance) hud->disableControl();
  if (UIPause::instance) UIPause::instance->hide();
  releaseUnusedAssets();
}

void UIControlInPlay::reset() {
  if (UIPlay* hud = UIPlay::instance) hud->reset();
}

void UIControlInPlay::update() {
  if (!engine().hasInput()) return;
  // The pause control pauses and resumes a race; only the back key also answers the results.
  const bool pause = engine().input().getButtonDown("Pause") &&
                     (GlobalData::gameState == GameState::Play || GlobalData::gameState == GameState::Pause);
  // Both inputs lead to a single call. If they report in the same frame and each made its own
  // call, the race could pause and resume at once.
  if (engine().input().backPressed() || pause) onBackKey();
}

void UIControlInPlay::onBackKey() {
  // Held while the loading overlay is up or a tutorial step runs (a race scene has no tutorial of its own).
  if (FakeLoading::instance || TurtorialStatus::running()) return;
  GameController* gc = GameController::instance;
  // Free ride has no countdown, so it is exempt from the startRace test. In a race the key does
  // nothing until startRace is set.
  if (!gc || (!GameController::isFreePlay && !gc->startRace)) return;
  switch (GlobalData::gameState) {
    case GameState::Play: gc->setState(GameState::Pause); break;
    case GameState::Pause: gc->setState(GameState::Play); break;
    case GameState::Complete:
      // The prompt object can exist while inactive, so a non-null instance alone does not mean it
      // is open. While it is open the key only closes it, and another press is needed to leave.
      if (UIRate* rate = UIRate::instance; rate && rate->gameObject().activeInHierarchy()) {
        rate->noRate();  // closes the prompt and gives the results panel its buttons back
        break;
      }
      // Saved before the state change that leaves the race. Normal races return to the career
      // menu, and every other race type goes to quick start.
      GameData::saveAllData();
      gc->setState(GlobalData::currentRaceType == RaceType::Normal ? GameState::CareerUI : GameState::QuickStart);
      break;
    default: break;
  }
}

// The argument is ignored because losing and regaining focus run the same test. A desktop race
// pauses on the loss, and the regain then finds the state already at Pause and does nothing. The
// hasComplete test keeps a finished race from being put back into pause.
void UIControlInPlay::onApplicationFocus(bool /*focused*/) {
  GameController* gc = GameController::instance;
  if (!gc || GameController::isFreePlay) return;
  if (gc->startRace && !gc->hasComplete && !UIPause::isShowing && GlobalData::gameState != GameState::Pause &&
      !TurtorialStatus::running())
    gc->setState(GameState::Pause);
}

// ---------------------------------------------------------------------------------------------------------------
// The race

void UIControlInPlay::raceBuilt(const GameController& race) {
  // The general init comes before InitFreePlay, which adds the free-ride setup to it. In a race
  // the controls are not enabled here but in countdownOver.
  UIPlay* hud = UIPlay::instance;
  if (hud) hud->init();
  if (GameController::isFreePlay) {
    if (hud) hud->InitFreePlay();
    if (UIBikerShow::instance) UIBikerShow::instance->init();
    if (hud) hud->enableControl();  // free ride has no countdown
    return;
  }
  // The track-length test has no riders to introduce.
  if (!race.testTrackLength && UIBikerShow::instance) UIBikerShow::instance->init();
}

void UIControlInPlay::pickupCollected(bool /*diamond*/) {
  if (UIPlay::instance) UIPlay::instance->UpdateMoneyAndGold();
}

void UIControlInPlay::countdown(int secondsLeft) {
  if (UIPlay::instance) UIPlay::instance->showStartTime(secondsLeft);
}

void UIControlInPlay::countdownOver() {
  // The lights stay up for the delay while the controls come on at once. hideCountTime looks the
  // HUD up again when it fires, since the HUD may be gone by then.
  invoke("hideCountTime", hideCountTimeDelay, [this] { hideCountTime(); });
  if (UIPlay::instance) UIPlay::instance->enableControl();
}

void UIControlInPlay::hideCountTime() {
  if (UIPlay::instance) UIPlay::instance->hideStartTime();
}

void UIControlInPlay::bikeKnockedOut(int loadIndex, bool isPlayer) {
  // loadIndex is used only for a rival and must be a valid index into aiInfo. A negative one would
  // turn into a huge value in the cast.
  if (UIPlay* hud = UIPlay::instance)
    hud->showOutFlag(isPlayer ? "You" : SceneLoader::aiInfo.at(static_cast<std::size_t>(loadIndex)).name);
}

void UIControlInPlay::raceCompleted() {
  if (UIPlay* hud = UIPlay::instance) {
    hud->disableControl();
    hud->hide();
  }
}

void UIControlInPlay::raceRestarted() {
  if (UIPlay* hud = UIPlay::instance) {
    hud->reset();
    hud->showStartTime(3);
    // The controls stay off through the new countdown, until countdownOver enables them.
    hud->disableControl();
    hud->ResetCountResPos(0);
  }
}

void UIControlInPlay::bikeCrashed(const BikeControl& bike, rv::Transform& /*root*/) {
  // A rival's crash leaves the HUD alone. After the player's crash, bikeBackOnTrack gives the
  // controls back.
  if (!bike.isAI && UIPlay::instance) UIPlay::instance->disableControl();
}

void UIControlInPlay::bikeBackOnTrack(const BikeControl& bike, bool afterCrash) {
  UIPlay* hud = UIPlay::instance;
  if (bike.isAI || !hud) return;
  hud->setToNormalScreen();
  // Controls are restored only after a crash. Being put back for another reason must not enable
  // them, as they may be off for a different cause.
  if (afterCrash) hud->enableControl();
}

void UIControlInPlay::playerLapCounted() {
  if (UIPlay::instance) UIPlay::instance->showLaps();
}

void UIControlInPlay::timeAdded(float seconds) {
  if (UIPlay::instance) UIPlay::instance->showAddTimeHint(seconds);
}

}  // namespace rivora
