#pragma once
#include <functional>
#include <memory>
#include <string>

#include "camera/CameraHud.h"
#include "core/ExecutionOrder.h"
#include "platform/core/Component.h"

namespace rv {
class GameObject;
class UIButton;
class UILabel;
class UISprite;
}  // namespace rv

namespace rivora {

class BikeControl;
class UIJoyStick;

/// The race HUD (and the free-ride one, without the race read-outs). Every physics step it turns the throttle,
/// brake, boost and steering buttons (or, on the desktop, the named input axes and buttons) into its control values
/// and from them the player's driver input (`MotoManager::playerInput`, steering through the race's steering curve),
/// which the player's bike manager hands to the bike later in the same step; every frame it shows the speed, gear,
/// revs, laps, clock, position and warnings. Its widgets come from the panel resource "UI/UIPlay", instantiated under this object.
/// It is the chase camera's HUD (CameraHud) while it lives.
class UIPlay : public rv::Behaviour<UIPlay>, public CameraHud {
 public:
  /// Its place in each frame phase: see ExecutionOrder.
  static constexpr int executionPriority = ExecutionOrder::UIPlay;
  /// A throttle time closer to 0 than this, s, would divide by almost nothing: the throttle then stays shut.
  static constexpr float minAddSpeedTime = 0.01f;

  // --- control values, the player's driver input before the steering curve ---
  /// Throttle −1..1; negative drives backwards.
  static float speedRatio;
  /// Steering −1 (left)..1 (right).
  static float directionRatio;
  static bool isBrake;
  /// Boost held.
  static bool isSifting;
  /// Clutch key; nothing reads it yet.
  static bool isKopling;
  static UIPlay* instance;
  /// Controls come from the on-screen buttons (a touch screen) rather than from the named input axes and buttons
  /// (desktop keyboard and game controller). Off on the desktop; on for "--touch", which on a desktop also turns
  /// on the input's tilt keys (rv::Input::setTiltKeyEmulation) for tilt steering.
  static bool touchControls;

  UIPlay() = default;
  UIPlay(const UIPlay&) = default;

  // --- scene values ---
  /// Time for the throttle to open from 0 to 1 (and to go from 0 to full reverse), s.
  float addSpeedTime = 0.5f;
  // Key and button steering: a key (or an on-screen steering button) is on or off, so the HUD eases the steering
  // for it. Held, the steering builds up to the key's reach in `keySteerBuildTime`; let go, it returns to the
  // middle in `keySteerReturnTime`. The reach is full lock up to `keySteerReachSpeed` and falls in inverse
  // proportion to the speed above it (never below `keySteerMinReach`): with the bike's own lock falling likewise,
  // a held key asks for about the same cornering force at any speed instead of full lock at race speed. The stick
  // and tilt keep their direct feel.
  /// Seconds from the middle to the key's reach while held.
  float keySteerBuildTime = 0.3f;
  /// Seconds from the key's reach back to the middle once let go.
  float keySteerReturnTime = 0.12f;
  /// m/s: the keys reach full lock up to this speed.
  float keySteerReachSpeed = 22.f;
  /// The least reach of the keys, −1..1 steering units, at any speed.
  float keySteerMinReach = 0.1f;

  // --- state ---
  /// Throttle rate, 1/s (1 / addSpeedTime; 0 when addSpeedTime is about 0).
  float acc = 0.f;
  bool isBtAddSpeedPressed = false;
  /// The throttle is open: the button is held and the race has started (or free ride).
  bool isAddSpeed = false;
  /// The brake / reverse button is held.
  bool isReduceSpeed = false;
  /// Where the steering buttons pull: −1, 0 or 1.
  float steerAmount = 0.f;
  /// The eased key steering, −1..1 (see keySteerBuildTime).
  float keySteer = 0.f;
  /// Bike resets used this race; the first is free, each later one costs a reward video.
  int countClickResPos = 0;
  BikeControl* playerMoto = nullptr;
  /// The control buttons are switched on (enableControl) rather than off (disableControl).
  bool controlsEnabled = false;
  bool shown = false;

  // --- widgets, from the panel resource under this object; a missing one is skipped ---
  /// The HUD's panel resource, instantiated under this object when it wakes.
  static constexpr const char* panelResource = "UI/UIPlay";
  rv::UISprite* tachometerNeedle = nullptr;
  rv::UILabel* speedText = nullptr;
  rv::UILabel* GearText = nullptr;
  rv::UILabel* moneyValue = nullptr;
  rv::UILabel* goldValue = nullptr;
  rv::UILabel* lapsValue = nullptr;
  rv::UILabel* timeValue = nullptr;
  rv::UILabel* rank = nullptr;
  rv::UILabel* outFlag = nullptr;
  rv::UILabel* addTimeHint = nullptr;
  rv::UILabel* timeHintInTimaTrail = nullptr;
  rv::UILabel* timeHintValueInKnockOut = nullptr;
  rv::UIButton* btnResPos = nullptr;
  rv::UIButton* btnLeft = nullptr;
  rv::UIButton* btnRight = nullptr;
  rv::UIButton* btnShifting = nullptr;
  rv::UIButton* btPause = nullptr;
  rv::UIButton* btAddSpeed = nullptr;
  rv::UIButton* btReduceSpeed = nullptr;
  rv::UIButton* btSwitchVision = nullptr;
  rv::UIButton* btnCameraSwitch = nullptr;
  rv::GameObject* gravity = nullptr;
  rv::GameObject* joyStick = nullptr;
  rv::GameObject* touchButtons = nullptr;  ///< the on-screen driving controls: hidden when the keyboard drives
  rv::GameObject* wrongDirection = nullptr;  ///< an animated sprite
  rv::UISprite* blackScreen = nullptr;
  rv::GameObject* finalLapFlag = nullptr;
  rv::GameObject* countStartTime = nullptr;
  rv::GameObject* redLight = nullptr;
  rv::GameObject* yellowLight = nullptr;
  rv::GameObject* greenLight = nullptr;
  rv::GameObject* timeHintInKnockOut = nullptr;
  UIJoyStick* directionJoy = nullptr;
  /// Needle angle, degrees (motorRPM / 20 − 175, clamped to −180..90).
  float thisAngle = -150.f;
  /// Displayed speed: the bike's speed × 1.5.
  float showSpeed = 0.f;
  /// Fade speed of the black overlay, alpha per second.
  float alphaChangeSpeed = 2.f;
  bool isSetNormalScreen = false;
  bool isSetBlackScreen = false;
  /// The time-trial warning is on (the time label turned red when it came on).
  bool timeTrailWarningShown = false;

  // --- operations ---
  void init();
  void InitFreePlay();
  void show();
  void hide();
  void reset();
  void enableControl();
  void disableControl();
  void ResetCountResPos(int count);
  /// How far the keys steer at `speed` (BikeControl::speed units): 0..1.
  float keySteerReach(float speed) const;
  void setControl(bool tilt);
  void showStartTime(int n);
  void hideStartTime();
  void showLaps();
  void showFinalLap();
  void showOutFlag(const std::string& name);
  void showAddTimeHint(float seconds);
  void setToBlackScreen() override;
  void setToNormalScreen();
  void UpdateMoneyAndGold();

  // --- button handlers (pressed = went down, false = released) ---
  void OnLeft(bool pressed);
  void OnRight(bool pressed);
  void OnShifting(bool pressed);
  void addSpeed(bool pressed);
  void reduceSpeed(bool pressed);
  void switchVision(bool pressed);
  void clickCameraSwitch();
  void pause();

  // --- what the chase camera reads (CameraHud) ---
  float steeringRatio() const override { return directionRatio; }
  /// Puts the bike back on the track: free the first time, then for a watched reward video.
  void OnResPos();
  /// Puts the bike back on the track and counts the use (what the reset button does once allowed; a replay
  /// repeats it in the frame the player pressed it).
  void resetBike();
  /// What the reward video of a bike reset answers to: a watched video resets the bike and counts the use, if
  /// this HUD still exists and its race was not restarted meanwhile (the answer may come long after the press).
  std::function<void(bool rewarded)> resPosVideoDone();

  // --- engine callbacks ---
  void awake() override;
  void fixedUpdate() override;
  /// The read-outs of one frame: fade, speed, gear, needle, time, rank, wrong-way warning.
  void update() override;
  void onDestroy() override;

 private:
  static void clearControlValues();
  /// Writes the player's driver input from the control values: at the end of every physics step of the HUD, which
  /// runs before the bike managers (ExecutionOrder), and when the HUD comes and goes.
  static void publishDriverInput();
  /// The throttle may open: the race has started, or this is free ride.
  static bool throttleAllowed();
  void clearThrottleFlags();
  void updateAcc();
  /// The key steering after one fixed step of `dt` s with the keys at `keys` (−1, 0 or 1) and the bike at
  /// `speed` (BikeControl::speed units).
  float nextKeySteer(float keys, float speed, float dt) const;
  /// Shows the reset button's video mark while the next use needs a video.
  void showVideoMark();
  /// Loads the panel resource under this object and finds its widgets and listeners.
  void buildPanel();
  /// The race-only read-outs (laps, position, clock) are shown in a race and hidden in free ride.
  void showRaceReadouts(bool on);
  void updateTime();
  /// Writes "mm:ss" of `seconds` into the label without allocating.
  static void setClock(rv::UILabel& label, float seconds);
  /// Writes a whole number into the label without allocating.
  static void setNumber(rv::UILabel& label, int value);
  static void setActive(rv::GameObject* o, bool on);
  static void setEnabled(rv::UIButton* b, bool on);

  /// Points at this HUD while it lives: a late reward-video answer finds out through it whether the HUD is gone.
  std::shared_ptr<UIPlay*> self_;
  /// Counts the races this HUD has run (ResetCountResPos starts one): an answer from an earlier race is dropped.
  int resPosRace_ = 0;
};

}  // namespace rivora
