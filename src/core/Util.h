#pragma once
#include <string>
#include <string_view>
#include <vector>

namespace rivora {

/// One non-empty line of a text resource with its line number in the file (1-based, counting every line, blank
/// ones included), for messages that point an editor at the line.
struct TextLine {
  int number = 0;
  std::string text;
};

/// The line and field splitting shared by every text resource of the game, and the number parsing of their fields.
class Util {
 public:
  Util() = delete;

  /// The non-empty lines of `data`. The separator is CR LF when the text holds CR LF anywhere, else LF.
  static std::vector<std::string> split_data(const std::string& data);
  /// split_data with each line's number in the file.
  static std::vector<TextLine> splitNumbered(const std::string& data);

  /// `line` split on `separator`, untrimmed, empty fields kept ("a,,b" gives three fields).
  static std::vector<std::string> split(std::string_view line, char separator);

  /// A decimal integer (optional sign, surrounding blanks allowed); false when the text is anything else or out of
  /// the 32-bit range.
  static bool parseInt(std::string_view text, int& out);
  /// A decimal number with a point as separator, as a single-precision float; false when it is not one.
  static bool parseFloat(std::string_view text, float& out);
};

}  // namespace rivora
