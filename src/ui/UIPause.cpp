/*
 * Runs the pause panel: awake wires its buttons to the methods here, and each click plays a sound
 * and then acts on the race controller or on the steering setting. The steering choice lives in
 * GlobalData, and the marker is only a view of it, placed again whenever the panel starts, is
 * shown or the choice changes. The static instance and isShowing belong to the newest panel.
 */
#include "ui/UIPause.h"

#include "core/GameData.h"
#include "core/GameState.h"
#include "core/GlobalData.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/Time.h"
#include "platform/core/Transform.h"
#include "platform/ui/UIButton.h"
#include "race/GameController.h"
#include "services/ApiAds.h"
#include "sound/AudioController.h"
#include "ui/PanelTree.h"
#include "ui/UIControlInPlay.h"

namespace rivora {

UIPause* UIPause::instance = nullptr;
bool UIPause::isShowing = false;

namespace {

void buttonSound() {
  if (AudioController::instance) AudioController::instance->play(AudioType::Button_Press);
}

}  // namespace

void UIPause::awake() {
  instance = this;
  isShowing = false;
  // Each button is optional; a panel without one just lacks that action.
  if (btGravityNormal) btGravityNormal->onClick.push_back([this] { setControl(*btGravityNormal); });
  if (btJoyStickNormal) btJoyStickNormal->onClick.push_back([this] { setControl(*btJoyStickNormal); });
  if (btMenu) btMenu->onClick.push_back([this] { toMainMenu(); });
  if (btResume) btResume->onClick.push_back([this] { resume(); });
  if (btReset) btReset->onClick.push_back([this] { reset(); });
}

void UIPause::start() {
  for (rv::Vector3& p : highLightPos) p.z = 0.f;
  placeHighLight();
}

void UIPause::onDestroy() {
  // Only the current panel may clear the shared pointer and flag; an older copy being destroyed
  // leaves them to its successor.
  if (instance != this) return;
  instance = nullptr;
  isShowing = false;
}

void UIPause::show() {
  isShowing = true;
  gameObject().setActive(true);
  if (UIControlInPlay* manager = UIControlInPlay::instance; manager && transform().parent() != &manager->transform())
    transform().setParent(&manager->transform(), false);
  resetScalesBelow(transform());
  // The choice may have changed while the panel was hidden, so the marker is placed on each show.
  placeHighLight();
}

void UIPause::hide() {
  isShowing = false;
  gameObject().setActive(false);
}

void UIPause::placeHighLight() {
  if (!highLight) return;
  const rv::Vector3& p = highLightPos[GlobalData::isGravityControl ? 0 : 1];
  highLight->setLocalPosition({p.x, p.y, 0.f});
}

void UIPause::setControl(const rv::UIButton& clicked) {
  buttonSound();
  // Compared by object name, so that a copy of the panel answers the same.
  GlobalData::isGravityControl = btGravityNormal && clicked.gameObject().name() == btGravityNormal->gameObject().name();
  GameData::setGravity(GlobalData::isGravityControl);
  GameData::saveData();
  // Must follow the assignment above, since placeHighLight reads the flag to pick its position.
  placeHighLight();
}

void UIPause::resume() {
  buttonSound();
  if (GameController::instance) GameController::instance->setState(GameState::Play);
}

void UIPause::reset() {
  // The time scale is global to the engine, so it is put back to normal before the race restarts;
  // otherwise a slowed or stopped clock could carry over.
  engine().time().timeScale = 1.f;
  buttonSound();
  if (GameController::instance) GameController::instance->reset();
  ApiAds::ShowInterstitialAds();
}

void UIPause::toMainMenu() {
  buttonSound();
  engine().time().timeScale = 1.f;
  ApiAds::ShowInterstitialAds();
  GameController* gc = GameController::instance;
  // Without a controller the sound, the time scale and the ad request have still gone through;
  // only the state change is dropped.
  if (!gc) return;
  // Free ride is tested first because currentRaceType says nothing about where it was started
  // from.
  if (GameController::isFreePlay)
    gc->setState(GameState::HomePage);
  else
    gc->setState(GlobalData::currentRaceType == RaceType::Normal ? GameState::CareerUI : GameState::QuickStart);
}

}  // namespace rivora
