#pragma once
#include <array>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "platform/core/Vector2.h"
#include "platform/core/Vector3.h"
#include "platform/input/Gamepad.h"
#include "platform/input/InputEvent.h"
#include "platform/input/Key.h"
#include "platform/input/Touch.h"

namespace rv {

/// What the player is doing with the keyboard, mouse, touch screen, game controller and motion sensor, read the
/// way game code expects: held / went down this frame / went up this frame, ramped named axes, named buttons.
///
/// Each frame the engine calls beginFrame(), handle() for every event its source delivered, then endEvents() (or
/// update(), which does all three). Nothing allocates in steady state.
///
/// Touches: on desktop the left mouse button doubles as touch fingerId 0 (setMouseTouchEmulation, on by default).
/// Fingers from a touch screen are reported as fingerId = finger + touchFingerIdOffset, so they never clash with
/// the mouse's touch; code that needs "the first finger" should take getTouch(0), not look for fingerId 0.
///
/// Losing focus or going to the background releases everything held (keys, buttons, gamepad) and cancels every
/// touch, so that nothing stays stuck down while the window cannot see the release.
class Input {
 public:
  /// 0 left, 1 right, 2 middle, 3 and 4 the side buttons.
  static constexpr int mouseButtonCount = 5;
  static constexpr int touchFingerIdOffset = 1;
  /// A gamepad axis bound as a button (the triggers) counts as held above this.
  static constexpr float axisButtonThreshold = 0.5f;
  /// Desktop accelerometer emulation: x = Horizontal × this (in g), the rest of gravity on −z. A full keyboard
  /// deflection reads as the device rolled by 30°.
  static constexpr float emulatedTiltPerAxis = 0.5f;
  /// Tilt keys (setTiltKeyEmulation): holding Q rolls the emulated device left and E right, to this x (in g):
  /// just past 1 / 1.4, so that tilt steering's gain of 1.4 reaches full lock. Holding both keeps it level.
  static constexpr float tiltKeyG = 0.715f;
  /// Time constant of the tilt keys' ease towards their target, s: most of the way in about 0.3 s, as a wrist
  /// turns a phone.
  static constexpr float tiltKeySeconds = 0.1f;
  /// Within this (g) of its target the eased tilt takes the target exactly.
  static constexpr float tiltKeySnap = 0.001f;

  /// A named axis in [-1, 1]: keys ramp it, a gamepad stick or a pair of triggers set it directly; the larger
  /// magnitude wins.
  struct AxisBinding {
    std::vector<Key> negativeKeys{};
    std::vector<Key> positiveKeys{};
    std::optional<GamepadAxis> stick{};
    /// Axes read [0, 1] (the triggers) that push towards +1 / -1; the pad reads their difference, dead-zoned
    /// each like the stick. A stick further out than the triggers' difference wins.
    std::optional<GamepadAxis> positiveTrigger{};
    std::optional<GamepadAxis> negativeTrigger{};
    float sensitivity = 3.f;  // units/s towards the keys' target
    float gravity = 3.f;      // units/s back to 0 with no key held
    float deadZone = 0.19f;   // stick values below this read 0; the rest is rescaled to start at 0
    bool snap = true;         // jump to 0 first when the opposite direction is pressed
  };

  /// A named button: held while any of its inputs is held.
  struct ButtonBinding {
    std::vector<Key> keys{};
    std::vector<int> mouseButtons{};
    std::vector<GamepadButton> gamepadButtons{};
    std::vector<GamepadAxis> gamepadAxes{};  // held above axisButtonThreshold
  };

  /// Starts with the game's bindings (README.md, "Controls"): axes "Horizontal" and "Vertical", buttons "Jump",
  /// "Fire1" and "Fire3", and the back key.
  Input();

  // ---- the frame ----
  /// Clears this frame's down / up flags and lifecycle events and ages the touches. Seconds, not time-scaled.
  void beginFrame(float unscaledDeltaTime);
  void handle(const InputEvent& event);
  /// Moves the axes and works out the named buttons and the emulated accelerometer.
  void endEvents();
  void update(float unscaledDeltaTime, std::span<const InputEvent> events);

  // ---- keyboard ----
  bool getKey(Key key) const { return keyFlags(key).held; }
  bool getKeyDown(Key key) const { return keyFlags(key).down; }
  bool getKeyUp(Key key) const { return keyFlags(key).up; }
  /// The back key went down this frame: Escape (to which the input source also maps a phone's back button), or
  /// a gamepad's Back or Start.
  bool backPressed() const { return back_.flags.down; }
  /// Any key, mouse button or gamepad button held / gone down this frame.
  bool anyKey() const;
  bool anyKeyDown() const;

  // ---- mouse ----
  bool getMouseButton(int button) const { return mouseFlags(button).held; }
  bool getMouseButtonDown(int button) const { return mouseFlags(button).down; }
  bool getMouseButtonUp(int button) const { return mouseFlags(button).up; }
  /// Pixels, (0, 0) bottom-left.
  Vector2 mousePosition() const { return mousePosition_; }

  // ---- touches ----
  int touchCount() const { return static_cast<int>(touches_.size()); }
  /// index in [0, touchCount()).
  const Touch& getTouch(int index) const;
  void setMouseTouchEmulation(bool on);
  bool mouseTouchEmulation() const { return mouseTouch_; }

  // ---- named axes and buttons ----
  /// Unknown names read 0 / false and are reported once each.
  float getAxis(std::string_view name) const;
  /// Keys as −1 / 0 / 1 without the ramp, or the dead-zoned stick when it is further out.
  float getAxisRaw(std::string_view name) const;
  /// The axis's keys alone, −1 / 0 / 1 (both held reads 0): for digital input that eases its own way.
  float getAxisKeys(std::string_view name) const;
  /// The axis's gamepad part alone (dead-zoned stick or triggers, whichever is further out), −1..1.
  float getAxisPad(std::string_view name) const;
  bool getButton(std::string_view name) const;
  bool getButtonDown(std::string_view name) const;
  bool getButtonUp(std::string_view name) const;
  /// Adds the named axis / button or replaces its binding (and resets its state).
  void bindAxis(std::string_view name, AxisBinding binding);
  void bindButton(std::string_view name, ButtonBinding binding);

  // ---- motion sensor ----
  /// In g, gravity included; (0, 0, -1) lying flat. Until the first sensor event, emulated: from Horizontal, or
  /// from the Q and E keys with tilt-key emulation on.
  Vector3 acceleration() const { return acceleration_; }
  /// A real motion sensor has reported (never on a desktop, whose tilt is emulated).
  bool hasMotionSensor() const { return sensorSeen_; }
  /// The touch-screen mode on a desktop: Q and E tilt the emulated device (see tiltKeyG), and the arrow keys no
  /// longer do, so that they stay free for other uses. A real sensor, once it reports, still wins. Off by default.
  void setTiltKeyEmulation(bool on) { tiltKeys_ = on; }
  bool tiltKeyEmulation() const { return tiltKeys_; }

  // ---- application ----
  bool hasFocus() const { return focus_; }
  bool paused() const { return paused_; }
  /// This frame's FocusGained / FocusLost / Pause / Resume events, in order, for onApplicationFocus / Pause.
  const std::vector<InputEvent>& lifecycleEvents() const { return lifecycle_; }
  /// This frame's TextInput and TextKey events, in order, for the selected text field.
  const std::vector<InputEvent>& textEvents() const { return text_; }

 private:
  struct Flags {
    bool held = false, down = false, up = false;
  };
  struct TouchSlot {
    Touch touch;
    // Lifted in the frame it began: it stays Began this frame and ends the next, so that no tap is missed.
    bool endPending = false;
    TouchPhase pendingPhase = TouchPhase::Ended;
  };
  struct NamedAxis {
    std::string name{};
    AxisBinding binding{};
    float keyValue = 0.f;  // the ramped keyboard part
    float value = 0.f;
    float raw = 0.f;
    float keys = 0.f;  // the keys' target, −1 / 0 / 1
    float pad = 0.f;   // the gamepad part
  };
  struct NamedButton {
    std::string name{};
    ButtonBinding binding{};
    bool wasHeld = false;
    Flags flags{};
  };

  static const Flags& noFlags();
  static bool press(Flags& f);
  static bool release(Flags& f);
  const Flags& keyFlags(Key key) const;
  const Flags& mouseFlags(int button) const;
  const NamedAxis* findAxis(std::string_view name) const;
  const NamedButton* findButton(std::string_view name) const;
  const Flags& buttonFlags(std::string_view name) const;
  void warnUnknown(std::vector<std::string>& warned, const char* kind, std::string_view name) const;
  void bindDefaults();

  TouchSlot* liveTouch(int fingerId);
  void beginTouch(int fingerId, Vector2 pos);
  void moveTouch(int fingerId, Vector2 pos);
  void endTouch(int fingerId, Vector2 pos, TouchPhase phase);
  static void endSlot(TouchSlot& s, Vector2 pos, TouchPhase phase);
  void handleTouch(const InputEvent& e);
  void releaseAll();
  void updateAxis(NamedAxis& a) const;
  void updateButton(NamedButton& b) const;

  float dt_ = 0.f;
  std::array<Flags, keyCount> keys_{};
  std::array<Flags, mouseButtonCount> mouse_{};
  std::array<Flags, gamepadButtonCount> padButtons_{};
  std::array<float, gamepadAxisCount> padAxes_{};
  std::array<Flags, gamepadAxisCount> padAxisButtons_{};
  Vector2 mousePosition_;
  bool mouseTouch_ = true;
  std::vector<TouchSlot> touches_;
  std::vector<NamedAxis> axes_;
  std::vector<NamedButton> buttons_;
  bool sensorSeen_ = false;
  bool tiltKeys_ = false;
  float tiltKeyX_ = 0.f;  // the eased x of the tilt keys, g
  Vector3 acceleration_{0.f, 0.f, -1.f};
  bool focus_ = true;
  bool paused_ = false;
  std::vector<InputEvent> lifecycle_;
  std::vector<InputEvent> text_;
  mutable std::vector<std::string> warnedAxes_;
  mutable std::vector<std::string> warnedButtons_;
  NamedButton back_{};  // not a named button: game code asks backPressed()
};

}  // namespace rv
