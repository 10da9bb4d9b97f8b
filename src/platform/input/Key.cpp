#include "platform/input/Key.h"

#include <array>
#include <cctype>

namespace rv {
namespace {

// In the order of the enumeration.
constexpr std::array<std::string_view, keyCount> names = {
    "none",
    "a", "b", "c", "d", "e", "f", "g", "h", "i", "j", "k", "l", "m",
    "n", "o", "p", "q", "r", "s", "t", "u", "v", "w", "x", "y", "z",
    "0", "1", "2", "3", "4", "5", "6", "7", "8", "9",
    "up", "down", "left", "right",
    "space", "return", "escape", "backspace", "tab", "delete", "home", "end",
    "left shift", "right shift", "left ctrl", "right ctrl", "left alt", "right alt",
    "f1", "f2", "f3", "f4", "f5", "f6", "f7", "f8", "f9", "f10", "f11", "f12",
};
static_assert(names.back() == "f12", "key name table out of step with Key");

bool equalsIgnoringCase(std::string_view a, std::string_view b) {
  if (a.size() != b.size()) return false;
  for (std::size_t i = 0; i < a.size(); ++i) {
    if (std::tolower(static_cast<unsigned char>(a[i])) != std::tolower(static_cast<unsigned char>(b[i]))) return false;
  }
  return true;
}

}  // namespace

std::string_view keyName(Key key) {
  const int i = static_cast<int>(key);
  return i >= 0 && i < keyCount ? names[static_cast<std::size_t>(i)] : names[0];
}

Key keyFromName(std::string_view name) {
  for (int i = 1; i < keyCount; ++i) {
    if (equalsIgnoringCase(names[static_cast<std::size_t>(i)], name)) return static_cast<Key>(i);
  }
  return Key::None;
}

}  // namespace rv
