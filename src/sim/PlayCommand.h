#pragma once
#include <string_view>

namespace rv {
class CommandLine;
}

namespace rivora {

/// `rivora play`: the whole game in a window, from the start scene through the main menu into races and back, as
/// many times as the player likes; `--track N` or `--level L` jump straight into a race (leaving it goes to the
/// menu). The keyboard or a game controller drives (`--touch`: the on-screen buttons, the mouse as the finger, and
/// Q / E tilting the emulated phone for tilt steering), with sound. Closing the window saves and ends the program.
/// With no display a built-in demo drive script runs offscreen and writes a frame of each screen to `out/`.
class PlayCommand {
 public:
  /// The demo drive: the start scene, the home page, the career map, a quick race driven by the autopilot to its
  /// results, and back through the menu to the home page.
  static std::string_view demoScript();
  static void registerWith(rv::CommandLine& commands);
};

}  // namespace rivora
