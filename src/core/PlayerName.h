#pragma once
#include <cstddef>
#include <string>
#include <string_view>

namespace rivora {

/// The rider's name as a person typed it, made fit for every place that shows it (the rider introduction, the
/// results' table of best times, `rivora progress`):
/// - control characters (C0, DEL, C1 and the Unicode line and paragraph separators) are taken out: they draw as
///   nothing or break lines and tables;
/// - a character the UI font has no glyph for becomes `replacementMark`, so that nothing typed vanishes unseen and
///   what is saved is exactly what the labels show;
/// - at most `maxLength` characters are kept, the most that fit the narrowest of those places in the widest glyph;
/// - everything else stays as typed, spaces included, leading and trailing ones too.
/// A name that is empty or all white space once cleaned is `defaultName`.
class PlayerName {
 public:
  PlayerName() = delete;
  static constexpr std::size_t maxLength = 12;  ///< characters
  static constexpr const char* defaultName = "Player";
  static constexpr char replacementMark = '?';

  /// The typed text with control characters taken out, undrawable ones replaced and the length capped.
  static std::string clean(std::string_view typed);
  /// The text has a character other than white space.
  static bool hasContent(std::string_view text);
  /// The name to store for the typed text: the cleaned text, or `defaultName` when it has no content.
  static std::string stored(std::string_view typed);
  /// A control character, taken out of a name.
  static bool isControl(char32_t c);
};

}  // namespace rivora
