#include "ui/UIPlay.h"

#include <algorithm>
#include <cmath>

#include "bike/BikeControl.h"
#include "core/GameData.h"
#include "core/GameState.h"
#include "core/GlobalData.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/MathUtil.h"
#include "platform/core/Time.h"
#include "platform/input/Input.h"
#include "race/GameController.h"
#include "race/GravityControl.h"
#include "services/ApiAds.h"

namespace rivora {

float UIPlay::speedRatio = 0.f;
float UIPlay::directionRatio = 0.f;
bool UIPlay::isBrake = false;
bool UIPlay::isSifting = false;
bool UIPlay::isKopling = false;
UIPlay* UIPlay::instance = nullptr;
bool UIPlay::touchControls = false;

void UIPlay::clearControlValues() {
  speedRatio = 0.f;
  directionRatio = 0.f;
  isBrake = false;
  isSifting = false;
  isKopling = false;
}

bool UIPlay::throttleAllowed() {
  return GameController::isFreePlay || (GameController::instance && GameController::instance->startRace);
}

void UIPlay::clearThrottleFlags() {
  isBtAddSpeedPressed = false;
  isReduceSpeed = false;
  isAddSpeed = false;
}

void UIPlay::updateAcc() { acc = std::fabs(addSpeedTime) < minAddSpeedTime ? 0.f : 1.f / addSpeedTime; }

// ---------------------------------------------------------------------------------------------------------------
// Engine callbacks

void UIPlay::awake() {
  clearControlValues();
  instance = this;
  updateAcc();  // a HUD that no race controller initialises still has a working throttle
}

void UIPlay::onDestroy() {
  if (instance != this) return;
  clearControlValues();
  instance = nullptr;
}

void UIPlay::fixedUpdate() {
  if (!isAddSpeed && isBtAddSpeedPressed && throttleAllowed()) isAddSpeed = true;

  if (!touchControls) {
    const bool in = engine().hasInput();
    directionRatio = in ? engine().input().getAxis("Horizontal") : 0.f;
    speedRatio = in ? engine().input().getAxis("Vertical") : 0.f;
    isBrake = in && engine().input().getButton("Jump");
    isSifting = in && engine().input().getButton("Fire1");
    isKopling = in && engine().input().getButton("Fire3");
    return;
  }

  if (GlobalData::isGravityControl)
    directionRatio = GravityControl::instance ? GravityControl::instance->inputRatio : 0.f;
  else
    directionRatio = rv::MathUtil::moveTowards(directionRatio, steerAmount, steerStep);

  const float dt = time().deltaTime;  // the fixed step
  if (!isAddSpeed) {
    if (speedRatio > 0.f) speedRatio = 0.f;  // letting go shuts the throttle at once
  } else if (!isReduceSpeed) {
    speedRatio = std::min(1.f, speedRatio + dt * acc);
  }

  if (isReduceSpeed)
    speedRatio = std::max(-1.f, speedRatio - dt * acc);
  else if (speedRatio < 0.f)
    speedRatio = 0.f;
}

// ---------------------------------------------------------------------------------------------------------------
// Operations

void UIPlay::init() {
  rv::Log::debug("Init moto");
  speedRatio = 0.f;
  directionRatio = 0.f;
  isBrake = false;
  engine().time().timeScale = 1.f;
  if (GameController::instance && GameController::instance->playerMoto)
    playerMoto = GameController::instance->playerMoto;
  updateAcc();
  show();
}

void UIPlay::InitFreePlay() {
  // The lap, rank and timer read-outs and the reset button's price are race-only.
  freePlayLayout = true;
}

void UIPlay::show() {
  clearThrottleFlags();
  shown = true;
  gameObject().setActive(true);
}

void UIPlay::hide() {
  shown = false;
  gameObject().setActive(false);
}

void UIPlay::reset() {
  if (GameController::isFreePlay) return;  // free ride restarts by reloading its scene
  clearThrottleFlags();
  speedRatio = 0.f;
  directionRatio = 0.f;
  isBrake = false;
  show();
}

void UIPlay::enableControl() {
  rv::Log::debug("Enable Controll");
  controlsEnabled = true;
}

void UIPlay::disableControl() { controlsEnabled = false; }

void UIPlay::ResetCountResPos(int count) { countClickResPos = count; }

void UIPlay::setControl(bool tilt) { tiltLayout = tilt; }

// The read-outs below keep their state only; the widgets that show it come with the interface toolkit.

void UIPlay::showStartTime(int n) {
  rv::Log::debug("Show time=", n);
  startTimeShown = true;
  startTimeValue = n;
}

void UIPlay::hideStartTime() { startTimeShown = false; }

void UIPlay::showLaps() {
  const int laps = std::max(1, GlobalData::laps);
  shownLap = std::clamp(playerMoto ? playerMoto->hasPassedLaps + 1 : 1, 1, laps);
}

void UIPlay::showFinalLap() { finalLapShown = true; }

void UIPlay::showOutFlag(const std::string& name) { outFlagName = name; }

void UIPlay::showAddTimeHint(float seconds) { addTimeHintSeconds = seconds; }

void UIPlay::setToBlackScreen() { blackScreen = true; }

void UIPlay::setToNormalScreen() { blackScreen = false; }

void UIPlay::UpdateMoneyAndGold() {
  shownMoney = GameData::currentMoney;
  shownGold = GameData::currentGold;
}

// ---------------------------------------------------------------------------------------------------------------
// Buttons

void UIPlay::OnLeft(bool pressed) { steerAmount = pressed ? -1.f : 0.f; }

void UIPlay::OnRight(bool pressed) { steerAmount = pressed ? 1.f : 0.f; }

void UIPlay::OnShifting(bool pressed) { isSifting = pressed; }

void UIPlay::addSpeed(bool pressed) {
  // The tutorial's throttle step hooks in here once tutorials exist.
  if (pressed) {
    isBtAddSpeedPressed = true;
    if (throttleAllowed()) isAddSpeed = true;
  } else {
    isBtAddSpeedPressed = false;
    isAddSpeed = false;
  }
}

void UIPlay::reduceSpeed(bool pressed) { isReduceSpeed = pressed; }

void UIPlay::switchVision(bool pressed) {
  if (GameController::instance) GameController::instance->isSwitchVision = pressed;
}

void UIPlay::clickCameraSwitch() {
  GameController* gc = GameController::instance;
  if (!gc) return;
  gc->camSwitchPos = gc->camSwitchPos + 1 > 2 ? 0 : gc->camSwitchPos + 1;
}

void UIPlay::pause() {
  if (GameController::instance) GameController::instance->setState(GameState::Pause);
}

void UIPlay::resetBike() {
  if (playerMoto) playerMoto->resetAfterCrash();
  ++countClickResPos;
}

void UIPlay::OnResPos() {
  if (countClickResPos == 0) {
    resetBike();
    return;
  }
  if (!ApiAds::IsRewardReady()) {
    ApiAds::ShowToast("Reward ads not ready!");
    return;
  }
  // On a device the answer comes after the video, when this HUD may be gone: the callback asks for the HUD anew.
  ApiAds::ShowRewardVideo([](bool rewarded) {
    if (!rewarded) {
      ApiAds::ShowToast("Reward ads not complete!");
      return;
    }
    if (UIPlay* hud = instance) hud->resetBike();
  });
}

}  // namespace rivora
