#pragma once

namespace rv {
class Engine;
}

namespace rivora {

/// The comfort option "skipSeen": the rider introduction and the results' count-up, once the player has seen each
/// through to its end, are cut short by a tap (a touch, a click, a key or a controller button). What was seen is
/// kept in the plain settings store under the key given (`seenRiderIntro`, `seenResultsCountUp`).
class SkipWhenSeen {
 public:
  SkipWhenSeen() = delete;

  static constexpr const char* riderIntro = "seenRiderIntro";
  static constexpr const char* resultsCountUp = "seenResultsCountUp";

  /// The option is on, `seenKey` was seen, and a tap came this frame.
  static bool skip(const rv::Engine& engine, const char* seenKey);
  /// Marks `seenKey` as seen (not flushed: the race's end saves).
  static void markSeen(const char* seenKey);
};

}  // namespace rivora
