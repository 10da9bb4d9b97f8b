#pragma once
#include <cstddef>
#include <cstdint>
#include <string_view>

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
    TextInput,      // typed text, UTF-8 in `text`
    TextKey,        // an editing key for a text field, repeats included; `index` holds TEXT_SHIFT / TEXT_CTRL
  };
  static constexpr int TEXT_SHIFT = 1, TEXT_CTRL = 2;
  static constexpr int TEXT_CAPACITY = 32;  ///< bytes of `text` with its terminating zero, as SDL delivers it

  Type type = Type::FocusGained;
  Key key = Key::None;
  int index = 0;
  Vector2 position;      // pixels
  float value = 0.f;     // gamepad axis, [-1, 1]
  Vector3 acceleration;  // g
  char text[TEXT_CAPACITY] = {};  // TextInput: UTF-8, zero-terminated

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
  /// Typed text; longer than TEXT_CAPACITY − 1 bytes is cut at a character boundary.
  static constexpr InputEvent textInput(std::string_view utf8) {
    InputEvent e = make(Type::TextInput);
    std::size_t n = utf8.size() < TEXT_CAPACITY - 1 ? utf8.size() : TEXT_CAPACITY - 1;
    while (n < utf8.size() && n > 0 && (static_cast<unsigned char>(utf8[n]) & 0xC0) == 0x80) --n;
    for (std::size_t i = 0; i < n; ++i) e.text[i] = utf8[i];
    return e;
  }
  static constexpr InputEvent textKey(Key k, bool shift, bool ctrl) {
    return make(Type::TextKey, k, (shift ? TEXT_SHIFT : 0) | (ctrl ? TEXT_CTRL : 0));
  }
  std::string_view textView() const {
    std::size_t n = 0;
    while (n < TEXT_CAPACITY && text[n]) ++n;
    return {text, n};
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
