#pragma once

namespace rv {
class CommandLine;
}

namespace rivora {

/// `rivora play`: opens the game's window and runs a race in it. Until the race can be driven from the HUD the
/// player's bike is ridden by the autopilot, to watch; Escape or closing the window ends the program. With no
/// display the race is drawn offscreen and a few frames are written to `out/`.
class PlayCommand {
 public:
  static void registerWith(rv::CommandLine& commands);
};

}  // namespace rivora
