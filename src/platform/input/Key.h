#pragma once
#include <cstdint>
#include <string_view>

namespace rv {

/// The keyboard keys the game reads. Values are dense so that per-key state can live in flat arrays.
enum class Key : std::uint8_t {
  None,
  A, B, C, D, E, F, G, H, I, J, K, L, M, N, O, P, Q, R, S, T, U, V, W, X, Y, Z,
  Alpha0, Alpha1, Alpha2, Alpha3, Alpha4, Alpha5, Alpha6, Alpha7, Alpha8, Alpha9,
  UpArrow, DownArrow, LeftArrow, RightArrow,
  Space, Return, Escape, Backspace, Tab, Delete, Home, End,
  LeftShift, RightShift, LeftControl, RightControl, LeftAlt, RightAlt,
  F1, F2, F3, F4, F5, F6, F7, F8, F9, F10, F11, F12,
  Count
};

inline constexpr int keyCount = static_cast<int>(Key::Count);

/// The name bindings and scripts use: "a", "7", "up", "space", "left shift", "right ctrl", "f10"... (lower case;
/// Key::None is "none").
std::string_view keyName(Key key);
/// The key with that name, case-insensitive; Key::None when no key has it (the caller reports where it came from).
Key keyFromName(std::string_view name);

}  // namespace rv
