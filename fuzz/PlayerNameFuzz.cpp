// A rider's name is whatever a person typed or pasted: cleaning it must take any bytes, and what it keeps must be
// a name every label can show in full.
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "core/PlayerName.h"
#include "platform/ui/UIFont.h"
#include "platform/ui/Utf8.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string_view typed(reinterpret_cast<const char*>(data), size);
  const std::string name = rivora::PlayerName::stored(typed);
  if (name.empty() || rv::utf8::length(name) > rivora::PlayerName::maxLength) __builtin_trap();
  for (std::size_t i = 0; i < name.size();) {
    const char32_t c = rv::utf8::next(name, i);
    if (rivora::PlayerName::isControl(c) || !rv::UIFont::bakes(c)) __builtin_trap();
  }
  // Cleaning what was cleaned changes nothing: the name shown is the name saved, on every launch.
  if (rivora::PlayerName::stored(name) != name) __builtin_trap();
  return 0;
}
