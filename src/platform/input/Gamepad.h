#pragma once
#include <cstdint>

namespace rv {

/// Analogue controls of a game controller, in SDL's game-controller order so that the window code can cast.
/// Sticks read [-1, 1] with x right and y UP positive (SDL reports y down positive: its source negates it);
/// triggers read [0, 1].
enum class GamepadAxis : std::uint8_t { LeftX, LeftY, RightX, RightY, LeftTrigger, RightTrigger, Count };

/// Buttons of a game controller (Xbox layout names), in SDL's game-controller order.
enum class GamepadButton : std::uint8_t {
  A, B, X, Y,
  Back, Guide, Start,
  LeftStick, RightStick, LeftShoulder, RightShoulder,
  DpadUp, DpadDown, DpadLeft, DpadRight,
  Count
};

inline constexpr int gamepadAxisCount = static_cast<int>(GamepadAxis::Count);
inline constexpr int gamepadButtonCount = static_cast<int>(GamepadButton::Count);

}  // namespace rv
