#pragma once

namespace rv {
class CommandLine;
}

namespace rivora {

/// `rivora play`: the game in a window. The race is set up as the menus would (a quick race on `--track N`,
/// default 0, or career level `--level L`), comes through the loading screen and the rider introduction, and the
/// player drives it with the keyboard or a game controller (`--touch`: with the on-screen buttons, the mouse as the
/// finger, and Q / E tilting the emulated phone for tilt steering), with sound. Escape pauses and resumes. Leaving the race for
/// the menu ends the program after saving, as does closing the window. With no display an autopilot demo race is
/// drawn offscreen instead and a few frames are written to `out/`.
class PlayCommand {
 public:
  static void registerWith(rv::CommandLine& commands);
};

}  // namespace rivora
