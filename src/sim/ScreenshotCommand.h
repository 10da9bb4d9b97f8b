#pragma once

namespace rv {
class CommandLine;
}

namespace rivora {

/// `rivora screenshot`: an autopilot race, simulated headless for some seconds of race time, then one frame drawn
/// offscreen through the chase camera (or from high above the player's bike) and written as PNG.
class ScreenshotCommand {
 public:
  static void registerWith(rv::CommandLine& commands);
};

}  // namespace rivora
