#include "core/PlayerName.h"

#include "platform/ui/UIFont.h"
#include "platform/ui/Utf8.h"

namespace rivora {

namespace {

void appendUtf8(std::string& out, char32_t c) {
  if (c < 0x80) {
    out += static_cast<char>(c);
  } else if (c < 0x800) {
    out += static_cast<char>(0xC0 | (c >> 6));
    out += static_cast<char>(0x80 | (c & 0x3F));
  } else if (c < 0x10000) {
    out += static_cast<char>(0xE0 | (c >> 12));
    out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (c & 0x3F));
  } else {
    out += static_cast<char>(0xF0 | (c >> 18));
    out += static_cast<char>(0x80 | ((c >> 12) & 0x3F));
    out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (c & 0x3F));
  }
}

bool isWhiteSpace(char32_t c) { return c == U' ' || c == 0xA0 || (c >= 0x2000 && c <= 0x200A); }

}  // namespace

bool PlayerName::isControl(char32_t c) { return c < 0x20 || (c >= 0x7F && c <= 0x9F) || c == 0x2028 || c == 0x2029; }

std::string PlayerName::clean(std::string_view typed) {
  std::string out;
  std::size_t count = 0;
  for (std::size_t i = 0; i < typed.size() && count < maxLength;) {
    // Malformed bytes decode as U+FFFD, which the font lacks: they show as the mark too.
    const char32_t c = rv::utf8::next(typed, i);
    if (isControl(c)) continue;
    if (rv::UIFont::bakes(c)) {
      appendUtf8(out, c);
    } else {
      out += replacementMark;
    }
    ++count;
  }
  return out;
}

bool PlayerName::hasContent(std::string_view text) {
  for (std::size_t i = 0; i < text.size();)
    if (!isWhiteSpace(rv::utf8::next(text, i))) return true;
  return false;
}

std::string PlayerName::stored(std::string_view typed) {
  std::string name = clean(typed);
  return hasContent(name) ? name : std::string(defaultName);
}

}  // namespace rivora
