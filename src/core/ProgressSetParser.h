#pragma once
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "core/ProgressKeys.h"

namespace rivora {

/// Reads the arguments of `rivora progress`: `--json`, and `--set` followed by one or more KEY=VALUE words that
/// name saved values by their store keys. Every word is checked before anything is written: an unknown key, a
/// value that is not of the key's kind or lies outside its range, a key given twice, or a word of another form
/// is an error, and any error refuses the whole command line.
class ProgressSetParser {
 public:
  struct Assignment {
    std::string key;
    ProgressKeys::Rule rule;
    /// The number of an Int or Moment key.
    std::int64_t number = 0;
    /// The text of a Text key.
    std::string text;
  };

  struct Result {
    bool json = false;
    /// `--set` was given (with or without valid assignments).
    bool set = false;
    std::vector<Assignment> assignments;
    /// One line per refused word.
    std::vector<std::string> errors;
    bool ok() const { return errors.empty(); }
  };

  ProgressSetParser() = delete;

  static Result parse(const std::vector<std::string>& args);
  /// One KEY=VALUE word; false with `error` set when it is refused.
  static bool parseAssignment(std::string_view word, Assignment& out, std::string& error);
};

}  // namespace rivora
