/*
 * Switches the race scene between its HUD, pause and results panels and turns the back key into
 * state changes on the race controller. The panels are found through their static instance
 * pointers, which a panel sets for itself as it wakes, so each pointer is tested before use and
 * read again after a panel is made. Every switch ends by letting the resource store unload what is
 * no longer used.
 */
#include "ui/UIControlInPlay.h"

#include "core/GameData.h"
#include "core/GameState.h"
#include "core/GlobalData.h"
#include "loading/FakeLoading.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/input/Input.h"
#include "platform/resources/Prefab.h"
#include "platform/resources/Resources.h"
#include "race/GameController.h"
#include "ui/UIComplete.h"
#include "ui/UIPause.h"
#include "ui/UIPlay.h"
#include "ui/UIRate.h"

namespace rivora {

UIControlInPlay* UIControlInPlay::instance = nullptr;

void UIControlInPlay::awake() {
  instance = this;
  // A pause panel that already exists is left as it stands; only one made here is hidden at once.
  // The second test is needed because makePanel may fail, which leaves the instance null.
  if (!UIPause::instance) {
    makePanel(pausePanelResource);
    if (UIPause::instance) UIPause::instance->hide();
  }
}

void UIControlInPlay::onDestroy() {
  // A manager destroyed after a newer one took over must not clear the newer one's pointer.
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
  releaseUnusedAssets();
}

void UIControlInPlay::showPause() {
  // Normally awake has made the panel already; this covers the case where it could not, or where
  // the panel has since been destroyed.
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
  if (!UIComplete::instance) makePanel(completePanelResource);
  if (UIComplete::instance) UIComplete::instance->show();
  // The HUD stays visible with the results, unlike in showPause; only its controls go off.
  if (UIPlay* hud = UIPlay::instance) hud->disableControl();
  if (UIPause::instance) UIPause::instance->hide();
  releaseUnusedAssets();
}

void UIControlInPlay::reset() {
  if (UIPlay* hud = UIPlay::instance) hud->reset();
}

void UIControlInPlay::update() {
  if (engine().hasInput() && engine().input().backPressed()) onBackKey();
}

void UIControlInPlay::onBackKey() {
  // (A tutorial step in progress will hold the key too, once tutorials exist.)
  if (FakeLoading::instance) return;
  GameController* gc = GameController::instance;
  // Free ride never waits for a start, so startRace counts only in a race.
  if (!gc || (!GameController::isFreePlay && !gc->startRace)) return;
  switch (GlobalData::gameState) {
    case GameState::Play: gc->setState(GameState::Pause); break;
    case GameState::Pause: gc->setState(GameState::Play); break;
    case GameState::Complete:
      // The prompt must be active in the scene as well as exist, or a hidden one would swallow the
      // key and keep the player on the results.
      if (UIRate* rate = UIRate::instance; rate && rate->gameObject().activeInHierarchy()) {
        rate->noRate();  // closes the prompt and gives the results panel its buttons back
        break;
      }
      // Saved before the state change, so that the results are stored before the race is left.
      GameData::saveAllData();
      gc->setState(GlobalData::currentRaceType == RaceType::Normal ? GameState::CareerUI : GameState::QuickStart);
      break;
    default: break;
  }
}

}  // namespace rivora
