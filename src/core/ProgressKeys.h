#pragma once
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace rivora {

/// Every key of the saved progress that `rivora progress --set` may write, with what the store holds under it and
/// the values the game can make sense of. Keys are the store's own (`money`, `motolevel0`, `haspasstutorial0`, …);
/// the launch counters of the plain store are among them.
class ProgressKeys {
 public:
  ProgressKeys() = delete;

  /// How a value is held: a whole number (flags are 0 or 1), a moment (seconds, kept as a decimal string), or text.
  enum class Kind { Int, Moment, Text };

  struct Rule {
    Kind kind = Kind::Int;
    /// Inclusive bounds of a number; for text, `max` is its most bytes.
    std::int64_t min = 0, max = 0;
    /// Held by the plain store (launch counters) rather than the sealed progress store.
    bool plain = false;
  };

  /// The rule of `key`, or nothing for a key the game does not keep.
  static std::optional<Rule> rule(std::string_view key);
  /// Every key, in a fixed order (for the usage text and tests).
  static const std::vector<std::string>& keys();
};

}  // namespace rivora
