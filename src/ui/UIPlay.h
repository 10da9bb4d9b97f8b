#pragma once
#include <string>

#include "platform/core/Component.h"

namespace rv {
class GameObject;
class UIButton;
class UILabel;
class UISprite;
}  // namespace rv

namespace rivora {

class BikeControl;

/// The race HUD. For now it is the source of the player's control values: every physics step it turns the
/// throttle, brake, boost and steering buttons (or, on the desktop, the named input axes and buttons) into the
/// statics that the player's bike manager reads in the same step. The buttons, read-outs and panels come with the
/// interface toolkit onto this same component; until then the read-out operations only keep their state.
class UIPlay : public rv::Behaviour<UIPlay> {
 public:
  /// Before the bike managers (90), which read the control values in the same physics step.
  static constexpr int executionPriority = 60;
  /// Largest change of the button steering per physics step.
  static constexpr float steerStep = 0.07f;
  /// A throttle time closer to 0 than this, s, would divide by almost nothing: the throttle then stays shut.
  static constexpr float minAddSpeedTime = 0.01f;

  // --- control values, read by the bike manager every physics step ---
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
  /// (desktop keyboard and game controller). Off on the desktop.
  static bool touchControls;

  UIPlay() = default;
  UIPlay(const UIPlay&) = default;

  // --- scene values ---
  /// Time for the throttle to open from 0 to 1 (and to go from 0 to full reverse), s.
  float addSpeedTime = 0.5f;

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
  /// Bike resets used this race; the first is free, each later one costs a reward video.
  int countClickResPos = 0;
  BikeControl* playerMoto = nullptr;
  /// What the control buttons would be switched to (interactable or not) once they exist.
  bool controlsEnabled = false;
  bool shown = false;

  // --- read-out state, until the widgets exist ---
  bool startTimeShown = false;
  int startTimeValue = 0;  ///< the countdown number on show
  int shownLap = 0;        ///< the lap counter's "current" value
  bool finalLapShown = false;
  std::string outFlagName;    ///< the last rider shown as knocked out
  float addTimeHintSeconds = 0.f;  ///< s added by the last time flag
  bool blackScreen = false;
  bool freePlayLayout = false;  ///< race-only read-outs hidden for free ride
  bool tiltLayout = false;      ///< steering buttons hidden for tilt steering
  int shownMoney = 0;
  int shownGold = 0;

  // --- widgets, from the panel resource under this object; a missing one is skipped ---
  /// The HUD's panel resource, instantiated under this object when it wakes.
  static constexpr const char* panelResource = "UI/UIPlay";
  rv::UISprite* tachometerNeedle = nullptr;
  rv::UILabel* speedText = nullptr;
  rv::UILabel* GearText = nullptr;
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
  rv::GameObject* gravity = nullptr;
  rv::GameObject* joyStick = nullptr;
  rv::GameObject* touchButtons = nullptr;  ///< every on-screen control: hidden when the keyboard drives
  rv::GameObject* wrongDirection = nullptr;
  rv::UISprite* blackScreenSprite = nullptr;
  rv::GameObject* finalLapFlag = nullptr;
  rv::GameObject* countStartTime = nullptr;
  rv::GameObject* redLight = nullptr;
  rv::GameObject* yellowLight = nullptr;
  rv::GameObject* greenLight = nullptr;
  rv::GameObject* timeHintInKnockOut = nullptr;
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
  void setControl(bool tilt);
  void showStartTime(int n);
  void hideStartTime();
  void showLaps();
  void showFinalLap();
  void showOutFlag(const std::string& name);
  void showAddTimeHint(float seconds);
  void setToBlackScreen();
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
  /// Puts the bike back on the track: free the first time, then for a watched reward video.
  void OnResPos();

  // --- engine callbacks ---
  void awake() override;
  void fixedUpdate() override;
  /// The read-outs of one frame: fade, speed, gear, needle, time, rank, wrong-way warning.
  void update() override;
  void onDestroy() override;

 private:
  static void clearControlValues();
  /// The throttle may open: the race has started, or this is free ride.
  static bool throttleAllowed();
  void clearThrottleFlags();
  void updateAcc();
  void resetBike();
  /// Loads the panel resource under this object and finds its widgets and listeners.
  void buildPanel();
  void updateTime();
  /// Writes "mm:ss" of `seconds` into the label without allocating.
  static void setClock(rv::UILabel& label, float seconds);
  /// Writes a whole number into the label without allocating.
  static void setNumber(rv::UILabel& label, int value);
  static void setActive(rv::GameObject* o, bool on);
  static void setEnabled(rv::UIButton* b, bool on);
};

}  // namespace rivora
