#pragma once

namespace rv {
struct CommandContext;
}

namespace rivora {

/// `rivora screenshot --replay FILE [--at S] [--camera chase|top|orbit] [--width W --height H] --out FILE.png`:
/// a moment of a kept race, its replay played to S seconds (default: its middle) on a scratch save folder and
/// drawn offscreen.
class ReplayShot {
 public:
  /// The command line has `--replay`.
  static bool wanted(const rv::CommandContext& context);
  static int run(rv::CommandContext& context);
};

}  // namespace rivora
