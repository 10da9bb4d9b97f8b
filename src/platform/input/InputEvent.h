#pragma once
#include <cstdint>

#include "platform/core/Vector2.h"
#include "platform/core/Vector3.h"
#include "platform/input/Gamepad.h"
#include "platform/input/Key.h"

namespace rv {

/// One thing that happened to the keyboard, mouse, touch screen, game controller, motion sensor or application,
/// as a source hands it to Input. Which fields mean something depends on `type`; build events with the factories.
///
/// Screen positions are in pixels with (0, 0) at the bottom-left corner and y up; sources flip the window's
/// top-down coordinates before queuing. `index` is the mouse button (0 left, 1 right, 2 middle), the finger (a
/// small non-negative number per finger on the screen; sources map the platform's finger ids to these), or the
/// gamepad axis / button.
struct InputEvent {
  enum class Type : std::uint8_t {
    KeyDown, KeyUp,
    MouseButtonDown, MouseButtonUp, MouseMove,
    TouchBegin, TouchMove, TouchEnd, TouchCancel,
    GamepadAxisMove, GamepadButtonDown, GamepadButtonUp,
    Accelerometer,
    FocusGained, FocusLost,
    Pause, Resume,  // the application went to the background / came back
  };

  Type type = Type::FocusGained;
  Key key = Key::None;
  int index = 0;
  Vector2 position;      // pixels
  float value = 0.f;     // gamepad axis, [-1, 1]
  Vector3 acceleration;  // g

  static constexpr InputEvent keyDown(Key k) { return make(Type::KeyDown, k); }
  static constexpr InputEvent keyUp(Key k) { return make(Type::KeyUp, k); }
  static constexpr InputEvent mouseButtonDown(int button, Vector2 pos) {
    return make(Type::MouseButtonDown, Key::None, button, pos);
  }
  static constexpr InputEvent mouseButtonUp(int button, Vector2 pos) {
    return make(Type::MouseButtonUp, Key::None, button, pos);
  }
  static constexpr InputEvent mouseMove(Vector2 pos) { return make(Type::MouseMove, Key::None, 0, pos); }
  static constexpr InputEvent touchBegin(int finger, Vector2 pos) {
    return make(Type::TouchBegin, Key::None, finger, pos);
  }
  static constexpr InputEvent touchMove(int finger, Vector2 pos) {
    return make(Type::TouchMove, Key::None, finger, pos);
  }
  static constexpr InputEvent touchEnd(int finger, Vector2 pos) { return make(Type::TouchEnd, Key::None, finger, pos); }
  static constexpr InputEvent touchCancel(int finger, Vector2 pos) {
    return make(Type::TouchCancel, Key::None, finger, pos);
  }
  static constexpr InputEvent gamepadAxis(GamepadAxis axis, float v) {
    InputEvent e = make(Type::GamepadAxisMove, Key::None, static_cast<int>(axis));
    e.value = v;
    return e;
  }
  static constexpr InputEvent gamepadButtonDown(GamepadButton b) {
    return make(Type::GamepadButtonDown, Key::None, static_cast<int>(b));
  }
  static constexpr InputEvent gamepadButtonUp(GamepadButton b) {
    return make(Type::GamepadButtonUp, Key::None, static_cast<int>(b));
  }
  /// Device acceleration including gravity, in g: lying flat on a table reads (0, 0, -1).
  static constexpr InputEvent accelerometer(Vector3 g) {
    InputEvent e = make(Type::Accelerometer);
    e.acceleration = g;
    return e;
  }
  static constexpr InputEvent focusGained() { return make(Type::FocusGained); }
  static constexpr InputEvent focusLost() { return make(Type::FocusLost); }
  static constexpr InputEvent pause() { return make(Type::Pause); }
  static constexpr InputEvent resume() { return make(Type::Resume); }

  constexpr bool operator==(const InputEvent&) const = default;

 private:
  static constexpr InputEvent make(Type t, Key k = Key::None, int i = 0, Vector2 pos = {}) {
    InputEvent e;
    e.type = t;
    e.key = k;
    e.index = i;
    e.position = pos;
    return e;
  }
};

}  // namespace rv
