#include "ui/UIPlay.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdio>

#include "bike/BikeControl.h"
#include "core/GameData.h"
#include "core/GameState.h"
#include "core/GlobalData.h"
#include "core/TurtorialStatus.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/MathUtil.h"
#include "platform/core/Time.h"
#include "platform/input/Input.h"
#include "platform/core/Transform.h"
#include "platform/resources/Prefab.h"
#include "platform/resources/Resources.h"
#include "platform/ui/UIButton.h"
#include "platform/ui/UILabel.h"
#include "platform/ui/UISprite.h"
#include "race/GameController.h"
#include "race/GravityControl.h"
#include "race/MotoManager.h"
#include "services/ApiAds.h"
#include "sound/AudioController.h"
#include "ui/HudScale.h"
#include "ui/PanelTree.h"
#include "ui/Button.h"
#include "ui/UIJoyStick.h"

namespace rivora {

// The control values are static and so outlive any one HUD, which is why awake and onDestroy both
// clear them.
float UIPlay::speedRatio = 0.f;
float UIPlay::directionRatio = 0.f;
bool UIPlay::isBrake = false;
bool UIPlay::isSifting = false;
bool UIPlay::isKopling = false;
UIPlay* UIPlay::instance = nullptr;
// Picks the input source in fixedUpdate, axes and keys when false and the touch buttons when true.
// It is a setting rather than a control value, so clearControlValues leaves it alone.
bool UIPlay::touchControls = false;

void UIPlay::clearControlValues() {
  speedRatio = 0.f;
  directionRatio = 0.f;
  isBrake = false;
  isSifting = false;
  isKopling = false;
}

void UIPlay::publishDriverInput() {
  BikeInput input;
  const GameController* gc = GameController::instance;
  if (gc) {
    const rv::AnimationCurve& curve = GlobalData::isGravityControl ? gc->gravityControlCurve : gc->joyControlCurve;
    input.steer = curve.evaluate(directionRatio);
  } else {
    input.steer = directionRatio;  // no race to hand it to
  }
  input.accel = speedRatio;
  input.brake = isBrake;
  input.shift = isSifting;
  input.brakeInForwardGear = instance && instance->isReduceSpeed;
  MotoManager::playerInput = input;
}

bool UIPlay::throttleAllowed() {
  // In a race the throttle stays shut until the controller reports the start, and also while there
  // is no controller. Free ride has no start to wait for.
  return GameController::isFreePlay || (GameController::instance && GameController::instance->startRace);
}

void UIPlay::clearThrottleFlags() {
  // The held flag goes too, so a finger still resting on the pedal has no effect until it presses
  // again.
  isBtAddSpeedPressed = false;
  isReduceSpeed = false;
  isAddSpeed = false;
}

float UIPlay::keySteerReach(float speed) const {
  const float metresPerSecond = std::fabs(speed) / BikeControl::speedPerMetrePerSecond;
  if (metresPerSecond <= keySteerReachSpeed) return 1.f;
  return std::clamp(keySteerReachSpeed / metresPerSecond, std::min(1.f, keySteerMinReach), 1.f);
}

float UIPlay::nextKeySteer(float keys, float speed, float dt) const {
  const float reach = keySteerReach(speed);
  const float target = keys * reach;
  // Towards the middle (let go, the other key, or a reach that shrank as the bike sped up) at the return rate;
  // the other key first returns to the middle, as a rider's hands would, then builds up.
  const bool reversing = keySteer * target < 0.f;
  const bool inward = reversing || std::fabs(target) < std::fabs(keySteer);
  const float seconds = inward ? keySteerReturnTime : keySteerBuildTime;
  const float rate = seconds > 0.f ? reach / seconds : 1e6f;  // steering units per second
  return rv::MathUtil::moveTowards(keySteer, reversing ? 0.f : target, rate * dt);
}

// acc is the change of speedRatio per second. An addSpeedTime of 0.5 gives 2, so the throttle goes
// from 0 to 1 in half a second. A time too close to zero gives 0 instead of a division by zero,
// and the ratio then does not ramp at all.
void UIPlay::updateAcc() { acc = std::fabs(addSpeedTime) < minAddSpeedTime ? 0.f : 1.f / addSpeedTime; }

// ---------------------------------------------------------------------------------------------------------------
// Engine callbacks

void UIPlay::awake() {
  clearControlValues();
  instance = this;
  CameraHud::current = this;
  publishDriverInput();
  self_ = std::make_shared<UIPlay*>(this);
  updateAcc();  // a HUD that no race controller initialises still has a working throttle
  buildPanel();
  HudScale::apply(transform(), HudScale::fromSettings());  // the player's HUD size
  UpdateMoneyAndGold();
  ResetCountResPos(0);
}

namespace {

const rv::Color TIME_GREY{0.39f, 0.39f, 0.39f, 1.f};
const rv::Color TIME_RED{1.f, 0.f, 0.f, 1.f};
const rv::Color GEAR_WHITE{1.f, 1.f, 1.f, 1.f};
const rv::Color GEAR_RED{1.f, 0.2f, 0.15f, 1.f};
const rv::Color GEAR_GREEN{0.3f, 1.f, 0.4f, 1.f};

void playHudSound(AudioType type) {
  if (AudioController::instance) AudioController::instance->play(type);
}

}  // namespace

void UIPlay::buildPanel() {
  // Without a resource store (bare tests) the HUD keeps its state only; a missing panel was reported by the store.
  if (!engine().hasResources() || !engine().hasRegistry()) return;
  auto prefab = engine().resources().load<rv::Prefab>(panelResource);
  if (!prefab) return;
  rv::GameObject* panel = prefab->instantiate(engine(), engine().registry(), &transform());
  if (!panel) return;
  rv::Transform& p = panel->transform();
  tachometerNeedle = panelWidget<rv::UISprite>(p, "tachometerNeedle");
  speedText = panelWidget<rv::UILabel>(p, "speedText");
  GearText = panelWidget<rv::UILabel>(p, "GearText");
  moneyValue = panelWidget<rv::UILabel>(p, "moneyValue");
  goldValue = panelWidget<rv::UILabel>(p, "goldValue");
  lapsValue = panelWidget<rv::UILabel>(p, "lapsValue");
  timeValue = panelWidget<rv::UILabel>(p, "timeValue");
  rank = panelWidget<rv::UILabel>(p, "rank");
  outFlag = panelWidget<rv::UILabel>(p, "outFlag");
  addTimeHint = panelWidget<rv::UILabel>(p, "addTimeHint");
  timeHintInTimaTrail = panelWidget<rv::UILabel>(p, "timeHintInTimaTrail");
  timeHintValueInKnockOut = panelWidget<rv::UILabel>(p, "timeHintValueInKnockOut");
  btnResPos = panelWidget<rv::UIButton>(p, "btnResPos");
  btnLeft = panelWidget<rv::UIButton>(p, "btnLeft");
  btnRight = panelWidget<rv::UIButton>(p, "btnRight");
  btnShifting = panelWidget<rv::UIButton>(p, "btnShifting");
  btPause = panelWidget<rv::UIButton>(p, "btPause");
  btAddSpeed = panelWidget<rv::UIButton>(p, "btAddSpeed");
  btReduceSpeed = panelWidget<rv::UIButton>(p, "btReduceSpeed");
  btSwitchVision = panelWidget<rv::UIButton>(p, "btSwitchVision");
  btnCameraSwitch = panelWidget<rv::UIButton>(p, "btnCameraSwitch");
  gravity = panelObject(p, "gravity");
  joyStick = panelObject(p, "joyStick");
  touchButtons = panelObject(p, "TouchControls");
  wrongDirection = panelObject(p, "wrongDirection");
  blackScreen = panelWidget<rv::UISprite>(p, "blackScreen");
  finalLapFlag = panelObject(p, "finalLapFlag");
  countStartTime = panelObject(p, "countStartTime");
  redLight = panelObject(p, "redLight");
  yellowLight = panelObject(p, "yellowLight");
  greenLight = panelObject(p, "greenLight");
  timeHintInKnockOut = panelObject(p, "timeHintInKnockOut");
  // The stick and the touch tints are this game's components, added here so that the panel itself needs only the
  // widget toolkit's (and loads wherever the toolkit does).
  if (rv::GameObject* joy = panelObject(p, "directionJoy")) {
    // A stick already in the panel keeps its own thumb and settings; only one added here is given
    // the first child, and setTarget takes that child's present position as the centre.
    directionJoy = joy->getComponent<UIJoyStick>();
    if (!directionJoy) {
      directionJoy = joy->addComponent<UIJoyStick>();
      if (joy->transform().childCount() > 0) directionJoy->setTarget(joy->transform().child(0));  // the thumb
    }
  }
  for (rv::UIButton* b : {btnLeft, btnRight, btAddSpeed, btReduceSpeed, btnShifting, btPause, btnResPos, btnCameraSwitch,
                          btSwitchVision})
    if (b && !b->gameObject().getComponent<Button>()) b->gameObject().addComponent<Button>();

  // Reserve the labels' text once so that per-frame rewrites never grow them.
  for (rv::UILabel* l : {speedText, GearText, lapsValue, timeValue, rank, timeHintInTimaTrail, timeHintValueInKnockOut,
                         moneyValue, goldValue})
    if (l) l->text.reserve(16);

  // Controls that act while held use onPress, which reports both the press and the release;
  // one-shot actions use onClick.
  if (btPause) btPause->onClick.push_back([this] { pause(); });
  if (btAddSpeed) btAddSpeed->onPress.push_back([this](bool d) { addSpeed(d); });
  if (btReduceSpeed) btReduceSpeed->onPress.push_back([this](bool d) { reduceSpeed(d); });
  if (btnLeft) btnLeft->onPress.push_back([this](bool d) { OnLeft(d); });
  if (btnRight) btnRight->onPress.push_back([this](bool d) { OnRight(d); });
  if (btnShifting) btnShifting->onPress.push_back([this](bool d) { OnShifting(d); });
  if (btSwitchVision) btSwitchVision->onPress.push_back([this](bool d) { switchVision(d); });
  if (btnResPos) btnResPos->onClick.push_back([this] { OnResPos(); });
  if (btnCameraSwitch) btnCameraSwitch->onClick.push_back([this] { clickCameraSwitch(); });
  setActive(touchButtons, touchControls);
}

void UIPlay::showRaceReadouts(bool on) {
  // Each read-out sits in its own box: the box goes with it.
  for (rv::UILabel* l : {lapsValue, rank, timeValue}) {
    if (!l) continue;
    rv::Transform* box = l->transform().parent();
    // A label placed directly under the HUD has the HUD itself as its parent. Switching that off
    // would hide everything, so only the label is switched then.
    setActive(box && box != &transform() ? &box->gameObject() : &l->gameObject(), on);
  }
}

void UIPlay::setActive(rv::GameObject* o, bool on) {
  // Acts only on a change, so update can call this every frame without switching the object again.
  if (o && o->activeSelf() != on) o->setActive(on);
}

void UIPlay::setEnabled(rv::UIButton* b, bool on) {
  if (b) b->setIsEnabled(on);
}

void UIPlay::setNumber(rv::UILabel& label, int value) {
  // Written every frame: the digits without printf's parsing of a format.
  char buf[16];
  const char* end = std::to_chars(buf, buf + sizeof buf, value).ptr;
  const std::string_view shown(buf, static_cast<std::size_t>(end - buf));
  if (label.text != shown) label.text.assign(shown);
}

void UIPlay::setClock(rv::UILabel& label, float seconds) {
  const int total = std::max(0, static_cast<int>(seconds));
  // mm:ss, minutes held at 99; written every frame, so by hand rather than through printf.
  const int minutes = std::min(99, total / 60), secs = total % 60;
  const char buf[5] = {static_cast<char>('0' + minutes / 10), static_cast<char>('0' + minutes % 10), ':',
                       static_cast<char>('0' + secs / 10), static_cast<char>('0' + secs % 10)};
  const std::string_view shown(buf, sizeof buf);
  if (label.text != shown) label.text.assign(shown);
}

void UIPlay::update() {
  const float dt = time().deltaTime;
  // The camera and look-back controls do what the HUD's CAMERA and LOOK buttons do.
  if (engine().hasInput() && GlobalData::gameState == GameState::Play) {
    const rv::Input& in = engine().input();
    if (in.getButtonDown("Camera") && btnCameraSwitch && btnCameraSwitch->isEnabled()) clickCameraSwitch();
    if (in.getButtonDown("LookBack") || in.getButtonUp("LookBack")) switchVision(in.getButton("LookBack"));
  }
  if (blackScreen) {
    float& a = blackScreen->color.a;
    if (isSetBlackScreen) a = std::min(1.f, a + dt * alphaChangeSpeed);
    if (isSetNormalScreen) a = std::max(0.f, a - dt * alphaChangeSpeed);
  }
  if (!playerMoto && GameController::instance) playerMoto = GameController::instance->playerMoto;
  const BikeControl* bike = playerMoto;
  showSpeed = bike ? bike->speed * 1.5f : 0.f;

  if (!GameController::isFreePlay) {
    if (showSpeed > static_cast<float>(GameData::bestSpeed)) GameData::bestSpeed = static_cast<int>(showSpeed);
    // The speed achievement climbs one stage a frame, by the highest threshold reached (displayed km/h).
    int& stage = GameData::canGetAchievementIndex[1];
    if (showSpeed >= 200.f) {
      if (stage == 2) stage = 3;
    } else if (showSpeed >= 180.f) {
      if (stage == 1) stage = 2;
    } else if (showSpeed >= 160.f) {
      if (stage == 0) stage = 1;
    } else if (showSpeed >= 120.f) {
      if (stage == -1) stage = 0;
    }
  }

  if (speedText) setNumber(*speedText, static_cast<int>(showSpeed));
  if (GearText && bike) {
    const bool neutral = bike->bikeSetting.automaticGear ? bike->speed <= 1.f : bike->NeutralGear;
    if (neutral) {
      if (GearText->text != "N") GearText->text.assign("N");
      GearText->color = GEAR_WHITE;
    } else if (bike->currentGear <= 0) {
      if (GearText->text != "R") GearText->text.assign("R");
      GearText->color = GEAR_RED;
    } else {
      setNumber(*GearText, bike->currentGear);
      GearText->color = GEAR_GREEN;
    }
  }
  if (bike) thisAngle = std::clamp(bike->motorRPM / 20.f - 175.f, -180.f, 90.f);
  // The needle sprite points along +x from its base; turned by minus the angle (counter-clockwise positive) it
  // sits just above 9 o'clock at 0 rpm and sweeps clockwise, 50 degrees per 1000 rpm, to straight down at 5300.
  if (tachometerNeedle) tachometerNeedle->transform().setLocalEulerAngles({0.f, 0.f, -thisAngle});

  if (GameController::isFreePlay) return;
  updateTime();
  GameController* gc = GameController::instance;
  if (rank) {
    if (gc && gc->startRace)
      setNumber(*rank, gc->getMotoRank(gc->playerLoadID));
    else if (rank->text != "6")
      rank->text.assign("6");
  }
  setActive(wrongDirection, bike && bike->progress.isWrongDirection);
}

void UIPlay::updateTime() {
  GameController* gc = GameController::instance;
  if (!gc || !timeValue) return;
  if (GlobalData::currentPlayMethod == PlayMethod::TimeTrail) {
    const float left = gc->timeTrailTimeLeft;
    setClock(*timeValue, left);
    if (left <= 6.f) {
      // The colour is written only on the frame the warning begins, and grey comes back only when
      // it ends, so the flag marks the change between the two.
      if (!timeTrailWarningShown) timeValue->color = TIME_RED;  // turns red as the warning comes on
      timeTrailWarningShown = true;
      if (timeHintInTimaTrail) {
        setActive(&timeHintInTimaTrail->gameObject(), true);
        // Whole seconds, rounded down and never negative: 5.7 shows 5, and 0.4 shows 0.
        setNumber(*timeHintInTimaTrail, std::max(0, static_cast<int>(left)));
      }
    } else {
      // Reached when the time left climbs back above 6 s, for instance after seconds were added.
      if (timeTrailWarningShown) timeValue->color = TIME_GREY;
      timeTrailWarningShown = false;
      if (timeHintInTimaTrail) setActive(&timeHintInTimaTrail->gameObject(), false);
    }
  } else if (GlobalData::currentPlayMethod == PlayMethod::KnockOut) {
    const float left = gc->knockOutLeftTime;
    setClock(*timeValue, left);
    // Unlike the time trial's hint, this one goes away at zero instead of staying on with a 0.
    const bool warn = left > 0.f && left <= 6.f;
    setActive(timeHintInKnockOut, warn);
    if (warn && timeHintValueInKnockOut) setNumber(*timeHintValueInKnockOut, static_cast<int>(left));
  } else {
    // Every other play method shows the controller's levelTime instead of a countdown.
    setClock(*timeValue, gc->levelTime);
  }
}

void UIPlay::onDestroy() {
  if (self_ && *self_ == this) *self_ = nullptr;  // a reward video still playing finds the HUD gone
  if (CameraHud::current == this) CameraHud::current = nullptr;
  if (instance != this) return;
  clearControlValues();
  instance = nullptr;
  publishDriverInput();  // the next scene's bike starts from rest, not from this one's last input
}

void UIPlay::fixedUpdate() {
  if (!isAddSpeed && isBtAddSpeedPressed && throttleAllowed()) isAddSpeed = true;

  if (!touchControls) {
    const bool in = engine().hasInput();
    if (!playerMoto && GameController::instance) playerMoto = GameController::instance->playerMoto;
    const float keys = in ? engine().input().getAxisKeys("Horizontal") : 0.f;
    keySteer = nextKeySteer(keys, playerMoto ? playerMoto->speed : 0.f, time().deltaTime);
    const float pad = in ? engine().input().getAxisPad("Horizontal") : 0.f;
    directionRatio = std::fabs(pad) > std::fabs(keySteer) ? pad : keySteer;  // the further out wins
    speedRatio = in ? engine().input().getAxis("Vertical") : 0.f;
    isBrake = in && engine().input().getButton("Jump");
    isSifting = in && engine().input().getButton("Fire1");
    isKopling = in && engine().input().getButton("Fire3");
    publishDriverInput();
    return;
  }

  if (GlobalData::isGravityControl) {
    directionRatio = GravityControl::instance ? GravityControl::instance->inputRatio : 0.f;
  } else {
    // The steering buttons are on or off like the keys, and ease the same way.
    if (!playerMoto && GameController::instance) playerMoto = GameController::instance->playerMoto;
    keySteer = nextKeySteer(steerAmount, playerMoto ? playerMoto->speed : 0.f, time().deltaTime);
    directionRatio = keySteer;
  }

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
  publishDriverInput();
}

// ---------------------------------------------------------------------------------------------------------------
// Operations

void UIPlay::init() {
  rv::Log::debug("Init moto");
  speedRatio = 0.f;
  directionRatio = 0.f;
  keySteer = 0.f;
  isBrake = false;
  engine().time().timeScale = 1.f;
  if (GameController::instance && GameController::instance->playerMoto)
    playerMoto = GameController::instance->playerMoto;
  updateAcc();
  show();
}

void UIPlay::InitFreePlay() {
  // Covers much the same ground as show(), but switches the race read-outs off, where show()
  // leaves them untouched in free ride.
  clearThrottleFlags();
  shown = true;
  gameObject().setActive(true);
  // Free ride has no laps, position, clock, countdown or banners.
  showRaceReadouts(false);
  for (rv::GameObject* o : {countStartTime, finalLapFlag, wrongDirection, timeHintInKnockOut})
    setActive(o, false);
  for (rv::UILabel* l : {outFlag, addTimeHint, timeHintInTimaTrail})
    if (l) setActive(&l->gameObject(), false);
  setActive(touchButtons, touchControls);
  setControl(GlobalData::isGravityControl);
}

void UIPlay::show() {
  // A pedal held when the HUD was taken away counts as released when it comes back.
  clearThrottleFlags();
  shown = true;
  gameObject().setActive(true);
  if (!GameController::isFreePlay) {
    showRaceReadouts(true);
    setActive(outFlag ? &outFlag->gameObject() : nullptr, false);
    setActive(addTimeHint ? &addTimeHint->gameObject() : nullptr, false);
    setActive(timeHintInKnockOut, false);
    setActive(timeHintInTimaTrail ? &timeHintInTimaTrail->gameObject() : nullptr, false);
    timeTrailWarningShown = false;
    // Switched off before showLaps, which turns it on again if the rider is on the last lap;
    // returning from a pause in that lap therefore shows the banner once more.
    setActive(finalLapFlag, false);
    showLaps();
    setActive(wrongDirection, false);
    // Before the start all three lights are lit and the countdown box keeps its present state;
    // showStartTime turns the box on. After the start the box is hidden.
    if (GameController::instance && GameController::instance->startRace) {
      setActive(countStartTime, false);
    } else {
      setActive(redLight, true);
      setActive(yellowLight, true);
      setActive(greenLight, true);
    }
  }
  setActive(touchButtons, touchControls);
  setControl(GlobalData::isGravityControl);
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
  keySteer = 0.f;
  isBrake = false;
  isSetBlackScreen = isSetNormalScreen = false;
  if (blackScreen) blackScreen->color.a = 0.f;
  if (timeValue) timeValue->color = TIME_GREY;
  show();
}

// The steering and boost buttons go with the others: a crash lets go of everything the player holds.
void UIPlay::enableControl() {
  rv::Log::debug("Enable Controll");
  // Enabling and disabling cover the same nine buttons and the stick; a button added to one list
  // belongs in the other.
  controlsEnabled = true;
  for (rv::UIButton* b : {btPause, btnResPos, btAddSpeed, btnCameraSwitch, btReduceSpeed, btSwitchVision, btnLeft,
                          btnRight, btnShifting})
    setEnabled(b, true);
  if (directionJoy) directionJoy->setEnabled(true);
  // Free ride has no second camera view to hold.
  if (btSwitchVision && GameController::isFreePlay) setActive(&btSwitchVision->gameObject(), false);
}

void UIPlay::disableControl() {
  controlsEnabled = false;
  for (rv::UIButton* b : {btPause, btnResPos, btAddSpeed, btReduceSpeed, btSwitchVision, btnCameraSwitch, btnLeft,
                          btnRight, btnShifting})
    setEnabled(b, false);
  if (directionJoy) {
    directionJoy->setEnabled(false);
    // Leaves the thumb centred and its published values at zero, so no steering lingers while the
    // controls are off.
    directionJoy->resetPos();
  }
}

void UIPlay::showVideoMark() {
  // The reset button's third child is its video mark: a video is needed for the next use.
  if (btnResPos && btnResPos->transform().childCount() > 2)
    setActive(&btnResPos->transform().child(2)->gameObject(), countClickResPos > 0);
}

void UIPlay::ResetCountResPos(int count) {
  // A count of 0 makes the next reset free; above 0 it costs a video.
  countClickResPos = count;
  ++resPosRace_;  // a video still playing belongs to the race before
  showVideoMark();
}

void UIPlay::setControl(bool tilt) {
  setActive(gravity, tilt);
  setActive(joyStick, !tilt);
}

void UIPlay::showStartTime(int n) {
  if (GameController::isFreePlay) return;
  const GameController* gc = GameController::instance;
  playHudSound(gc && gc->startRaceTime <= 0 ? AudioType::CountDownGo : AudioType::CountDown321);
  setActive(countStartTime, true);
  // 2: red alone; 1: red and yellow; 0: all three (go).
  if (n == 2) {
    setActive(redLight, true);
    setActive(yellowLight, false);
    setActive(greenLight, false);
  } else if (n == 1) {
    setActive(redLight, true);
    setActive(yellowLight, true);
    setActive(greenLight, false);
  } else if (n == 0) {
    setActive(redLight, true);
    setActive(yellowLight, true);
    setActive(greenLight, true);
  }
  rv::Log::debug("Show time=", n);
}

void UIPlay::hideStartTime() { setActive(countStartTime, false); }

void UIPlay::showLaps() {
  // At least one lap, so that the clamp below has a valid range even when no lap count is set.
  const int laps = std::max(1, GlobalData::laps);
  if (GlobalData::currentPlayMethod == PlayMethod::KnockOut) {
    // Knock-out races do not count laps here, so the label holds a fixed text and the banner is
    // not raised.
    if (lapsValue && lapsValue->text != "0/0") lapsValue->text.assign("0/0");
    return;
  }
  const int passed = playerMoto ? playerMoto->hasPassedLaps : 0;
  // The banner greets the last lap and clears after 3 s, as the timed banner does.
  if (passed + 1 == laps && finalLapFlag && !finalLapFlag->activeSelf()) {
    setActive(finalLapFlag, true);
    invoke("hideFinalLap", 3.f, [this] { setActive(finalLapFlag, false); });
  }
  // Shows the lap being ridden, not the laps finished: with 3 laps, 0 passed shows 1/3 and 2
  // passed shows 3/3. After the finish 3 passed would give 4, which the clamp keeps at 3/3.
  const int shownLap = std::clamp(passed + 1, 1, laps);
  if (lapsValue) {
    char buf[16];
    const int n = std::snprintf(buf, sizeof buf, "%d/%d", shownLap, laps);
    lapsValue->text.assign(buf, static_cast<std::size_t>(n));
  }
}

void UIPlay::showFinalLap() {
  // Relies on the caller for the lap itself; the only check is that a race is under way.
  if (GameController::isFreePlay || !GameController::instance || !GameController::instance->startRace) return;
  setActive(finalLapFlag, true);
  invoke("hideFinalLap", 3.f, [this] { setActive(finalLapFlag, false); });
}

void UIPlay::showOutFlag(const std::string& name) {
  if (GameController::isFreePlay || !outFlag) return;
  outFlag->text = name + " out";
  setActive(&outFlag->gameObject(), true);
  invoke("hideOutFlag", 3.f, [this] { setActive(&outFlag->gameObject(), false); });
}

void UIPlay::showAddTimeHint(float seconds) {
  if (!addTimeHint) return;
  char buf[24];
  // Padded to two digits with the fraction dropped: 5.9 reads + 05s.
  const int n = std::snprintf(buf, sizeof buf, "+ %02ds", static_cast<int>(seconds));
  addTimeHint->text.assign(buf, static_cast<std::size_t>(n));
  setActive(&addTimeHint->gameObject(), true);
  invoke("hideAddTimeHint", 1.f, [this] { setActive(&addTimeHint->gameObject(), false); });
}

void UIPlay::setToBlackScreen() {
  // The two fade flags exclude each other, and update does the actual fading. The alpha is not
  // touched here, so turning round halfway continues from the present shade without a jump.
  isSetBlackScreen = true;
  isSetNormalScreen = false;
}

void UIPlay::setToNormalScreen() {
  isSetNormalScreen = true;
  isSetBlackScreen = false;
}

void UIPlay::UpdateMoneyAndGold() {
  // Both labels are updated together or not at all.
  if (!moneyValue || !goldValue) return;
  setNumber(*moneyValue, GameData::currentMoney);
  setNumber(*goldValue, GameData::currentGold);
}

// ---------------------------------------------------------------------------------------------------------------
// Buttons

void UIPlay::OnLeft(bool pressed) { steerAmount = pressed ? -1.f : 0.f; }

// Left and right write the same steerAmount, so the latest event decides; fixedUpdate then moves
// the steering towards it.
void UIPlay::OnRight(bool pressed) { steerAmount = pressed ? 1.f : 0.f; }

void UIPlay::OnShifting(bool pressed) { isSifting = pressed; }

void UIPlay::addSpeed(bool pressed) {
  if (pressed) {
    isBtAddSpeedPressed = true;
    if (throttleAllowed()) isAddSpeed = true;
    // In a race, a press reaches the scene's tutorial while its flag 3 is clear.
    if (!GameController::isFreePlay && !GameData::hasPassTutorial[3]) TurtorialStatus::buttonClicked();
  } else {
    isBtAddSpeedPressed = false;
    isAddSpeed = false;
  }
}

void UIPlay::reduceSpeed(bool pressed) {
  isReduceSpeed = pressed;
  // In a race, a press reaches the scene's tutorial while its flag 7 is clear.
  if (pressed && !GameController::isFreePlay && !GameData::hasPassTutorial[7]) TurtorialStatus::buttonClicked();
}

void UIPlay::switchVision(bool pressed) {
  // The other view lasts only as long as the button is held.
  if (GameController::instance) GameController::instance->isSwitchVision = pressed;
}

void UIPlay::clickCameraSwitch() {
  GameController* gc = GameController::instance;
  if (!gc) return;
  // Steps through positions 0, 1 and 2, then back to 0.
  gc->camSwitchPos = gc->camSwitchPos + 1 > 2 ? 0 : gc->camSwitchPos + 1;
}

void UIPlay::pause() {
  playHudSound(AudioType::Button_Press);
  if (GameController::instance) GameController::instance->setState(GameState::Pause);
}

void UIPlay::resetBike() {
  // Looked up here as well, since a click may come before update has found the bike.
  if (!playerMoto && GameController::instance) playerMoto = GameController::instance->playerMoto;
  if (playerMoto) playerMoto->resetAfterCrash();
  // From 0 the first use makes this 1, which turns on the video mark and sends the next click down
  // the video path in OnResPos.
  ++countClickResPos;
  showVideoMark();
}

void UIPlay::OnResPos() {
  if (countClickResPos == 0) {
    resetBike();
    return;
  }
  // When no video is available the click ends with a message, and neither the bike nor the count
  // changes.
  if (!ApiAds::IsRewardReady()) {
    ApiAds::ShowToast("Reward ads not ready!");
    return;
  }
  ApiAds::ShowRewardVideo(resPosVideoDone());
}

std::function<void(bool)> UIPlay::resPosVideoDone() {
  // The answer comes when the video closes, a second or more later: by then the race may have been restarted or
  // left, and this HUD destroyed. It holds only a weak pointer and the race it was asked in.
  return [self = std::weak_ptr<UIPlay*>(self_), race = resPosRace_](bool rewarded) {
    // The lock keeps the cell alive during the call, not the HUD; the pointer inside is null once
    // the HUD has been destroyed.
    const std::shared_ptr<UIPlay*> alive = self.lock();
    UIPlay* hud = alive ? *alive : nullptr;
    // The number captured with the request must still match. If it was asked in race 4 and
    // ResetCountResPos has since made it 5, the reward is dropped and the new race keeps its free
    // reset.
    const bool current = hud && hud->resPosRace_ == race;
    // The message needs no HUD, so it appears even when the race has been left.
    if (!rewarded) {
      ApiAds::ShowToast("Reward ads not complete!");
      return;
    }
    if (current) hud->resetBike();
  };
}

}  // namespace rivora
