#pragma once
#include <array>
#include <cstdint>
#include <functional>
#include <vector>

#include <SDL.h>

#include "platform/core/Vector2.h"
#include "platform/core/Vector3.h"
#include "platform/input/Gamepad.h"
#include "platform/input/InputEventSource.h"
#include "platform/input/Key.h"

namespace rv {

/// The desktop and device input source: drains SDL's event queue (the only code that calls SDL_PollEvent) and
/// turns what it finds into InputEvents for Input.
///
/// - Keys by scancode (the key's place, not its label, so WASD stays put on other layouts); key repeats dropped.
///   A phone's back button arrives as Escape.
/// - The mouse's buttons and movement (Input makes the left button touch 0). Mouse events SDL makes up from
///   touches are dropped, and touch events it makes up from the mouse, so nothing arrives twice.
/// - Touch fingers, as small indices (0 for the first finger down, the lowest free one after) at pixel positions.
/// - Game controllers, opened as they are plugged in. With several connected the one used last is the one
///   reported: on a switch whatever the previous one held is released and the new one's state is reported whole.
/// - The device's accelerometer when it has one (m/s² turned into g, the way Input reads it), and the motion
///   sensor of a game controller that has one (the current controller's, or any while none is current), turned
///   so that a controller held level reads as a device lying flat; the last reading of a poll is the one handed
///   on. Unplugging the controller whose sensor spoke last reports a level reading, so the tilt does not stick.
/// - Focus gained / lost, minimised (or sent to the background) / restored as Pause / Resume, each once per change.
/// - Typed text (SDL_TEXTINPUT) as TextInput events, and while text input is active the editing keys, repeats
///   included, as TextKey events (both reach the selected text field through Input::textEvents).
/// - SDL_QUIT sets quitRequested().
///
/// Positions are drawable pixels, y up from the bottom-left: window coordinates are scaled by drawable ÷ window
/// size, so a high-DPI window reads in its real pixels.
///
/// Every event but the pointer, touch, controller and sensor ones and SDL_QUIT (window events, key events, the
/// application's background / low-memory events and whatever else SDL sends) is also handed to `onWindowEvent`,
/// so that the window can resize, toggle full screen (F11, Alt+Enter) and so on; this class does none of that.
/// Key repeats reach it too (`e.key.repeat`).
///
/// Needs SDL's video subsystem (for the event queue) initialised by the window; it initialises the game
/// controller and sensor subsystems itself and shuts them down with itself. Nothing allocates per frame once
/// the controllers are open.
class SdlInputSource final : public InputEventSource {
 public:
  /// Most fingers tracked at once; further fingers are ignored until one lifts.
  static constexpr int maxFingers = 10;
  /// A controller that is not the current one takes over when a stick or trigger goes this far ([0, 1]), or
  /// when any of its buttons goes down. Smaller movements are resting noise.
  static constexpr float takeOverAxis = 0.5f;

  struct Size {
    int width = 0, height = 0;
  };

  /// `window`: the window whose drawable size positions are measured in; null takes the window of each event.
  explicit SdlInputSource(SDL_Window* window = nullptr);
  ~SdlInputSource() override;
  SdlInputSource(const SdlInputSource&) = delete;
  SdlInputSource& operator=(const SdlInputSource&) = delete;

  void poll(std::vector<InputEvent>& out) override;
  /// The current controller's motors (SDL_GameControllerRumble); false without one or on one without motors.
  bool rumble(float low, float high, float seconds) override;

  /// An SDL_QUIT came (the window's close button, the system asking the program to end).
  bool quitRequested() const { return quitRequested_; }
  void setWindow(SDL_Window* window) { window_ = window; }

  /// Gets every event but pointer, touch, controller, sensor and quit events.
  std::function<void(const SDL_Event&)> onWindowEvent;

  /// Controllers open now, and whether one of them is the current one.
  int connectedGamepads() const { return static_cast<int>(pads_.size()); }
  bool hasCurrentGamepad() const { return current_ >= 0; }
  /// SDL's instance id of the current controller (-1 without one).
  SDL_JoystickID currentGamepad() const;

  // ---- the conversions, for tests ----
  static Key keyFromScancode(SDL_Scancode code);
  /// The key of a text-editing event (Backspace, Delete, arrows, Home, End, Return; Ctrl with A, C, V, X by the
  /// key's label), or Key::None for any other key.
  static Key editingKey(const SDL_Keysym& key);
  /// A mouse position in window coordinates (SDL's points, y down) to drawable pixels with y up. Integer mouse
  /// positions name a pixel; its centre is taken, so every position lies inside the drawable.
  static Vector2 windowToPixels(float x, float y, Size window, Size drawable);
  /// A finger position, [0, 1] across the window with y down, to drawable pixels with y up.
  static Vector2 normalisedToPixels(float x, float y, Size drawable);
  /// SDL's accelerometer reading (m/s², +9.81 away from the earth at rest) to Input's (g, towards the earth:
  /// flat on its back reads (0, 0, -1)).
  static Vector3 accelerationFromSensor(const float metresPerSecond2[3]);
  /// A game controller's accelerometer reading (m/s², x right, y up out of its face, z towards the player) to
  /// Input's: held level reads (0, 0, -1), rolled to the right reads +x, as a device lying flat would.
  static Vector3 accelerationFromControllerSensor(const float metresPerSecond2[3]);
  /// SDL's controller axis value to [-1, 1] for the sticks with y up, [0, 1] for the triggers.
  static float gamepadAxisValue(SDL_GameControllerAxis axis, std::int16_t raw);

 private:
  struct Pad {
    SDL_GameController* controller = nullptr;
    SDL_JoystickID id = -1;
  };
  struct Finger {
    SDL_TouchID touch = 0;
    SDL_FingerID finger = 0;
    bool down = false;
  };

  void handle(const SDL_Event& e, std::vector<InputEvent>& out);
  void handleWindowEvent(const SDL_WindowEvent& e, std::vector<InputEvent>& out);
  void handleFinger(const SDL_TouchFingerEvent& e, std::vector<InputEvent>& out);
  void addPad(int deviceIndex);
  void removePad(SDL_JoystickID id, std::vector<InputEvent>& out);
  int padIndex(SDL_JoystickID id) const;
  /// Makes pad `index` the current one if it is not already: releases what the old one reported and reports
  /// the new one's state.
  void switchTo(int index, std::vector<InputEvent>& out);
  void reportButton(int button, bool down, std::vector<InputEvent>& out);
  void reportAxis(int axis, float value, std::vector<InputEvent>& out);
  void releasePad(std::vector<InputEvent>& out);
  void setFocus(bool focused, std::vector<InputEvent>& out);
  void setPaused(bool paused, std::vector<InputEvent>& out);
  /// Input drops everything held on focus loss and pause; forget it here too, so that it is reported afresh.
  void forgetHeld();
  void openAccelerometers();
  void measure(Uint32 windowId);
  void forward(const SDL_Event& e) {
    if (onWindowEvent) onWindowEvent(e);
  }

  SDL_Window* window_ = nullptr;
  Size windowSize_{}, drawableSize_{};
  Uint32 subsystems_ = 0;  // the ones this source initialised
  bool quitRequested_ = false;
  bool focused_ = true;
  bool paused_ = false;

  std::vector<Pad> pads_;
  int current_ = -1;  // index into pads_
  std::array<bool, gamepadButtonCount> reportedButtons_{};
  std::array<float, gamepadAxisCount> reportedAxes_{};

  std::array<Finger, maxFingers> fingers_{};
  std::vector<SDL_Sensor*> sensors_;
  SDL_JoystickID accelPad_ = -1;  // the controller whose motion sensor spoke last
  bool accelPending_ = false;
  Vector3 accel_{};
};

}  // namespace rv
