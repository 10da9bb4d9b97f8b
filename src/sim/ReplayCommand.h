#pragma once

namespace rv {
class CommandLine;
}

namespace rivora {

/// `rivora replay FILE`: runs a kept race again headless from its replay, on a scratch save folder (the player's
/// progress is left alone), and prints the report `rivora sim --json` printed for it, with `replay.matches`
/// saying whether every second's state hash equals the one recorded when the race was run (exit 0), or not
/// (exit 1). A replay of another game version or other content is refused, as is a damaged one, which is moved
/// aside when it lies in the save folder's replays (exit 2).
class ReplayCommand {
 public:
  static void registerWith(rv::CommandLine& commands);
};

}  // namespace rivora
