#pragma once
#include <cstddef>

namespace rv {

/// The bounds every JSON document the game or its tools read is held to (JsonFile::parse applies them). Shipped
/// and cooked content stays far inside them; a document beyond them is damaged or hostile and is refused as a
/// content error before any loader walks it.
struct JsonLimits {
  /// Arrays and objects open at once. The deepest shipped file (a panel's widget tree) nests 12; prefab and scene
  /// trees add two levels per child object, so 128 leaves room for trees six times deeper than any made so far,
  /// while the loaders and checkers that recurse over a document (one stack frame of a few hundred bytes per
  /// level) stay a few hundred KiB below the smallest thread stack they run on.
  static constexpr std::size_t maxDepth = 128;
  /// Characters of one number literal. A double printed exactly needs 24 ("-1.2345678901234567e-308"); anything
  /// longer carries digits no reader can use, and bounds the work the number scanner does per value.
  static constexpr std::size_t maxNumberLength = 40;
  // Numbers must also fit what the readers convert them to: an integer beyond 64 bits, or a value beyond the range
  // of a double (1e999), is refused rather than silently rounded or made infinite.
};

}  // namespace rv
