#pragma once

namespace rv {

/// The frame rate a screen asks the device for (the home page asks for 50 frames a second), and how a desktop
/// window applies it. A phone lowers its display's rate to save battery; a desktop display keeps its own. With
/// vsync the display paces the frames, and holding 50 on a 60 Hz display would show every fifth frame twice, a
/// visible judder, so the target is then not applied: the window runs at the display's rate. Without vsync the
/// target caps the frame rate (a loop that would spin at hundreds of frames waits out the rest of each frame).
/// Headless runs step fixed frames and ignore it.
class FrameRate {
 public:
  FrameRate() = delete;
  /// No target: as fast as the display (or the machine) allows.
  static constexpr int unlimited = -1;

  static void setTarget(int framesPerSecond);
  static int target();
  /// The least real time a window frame should take, s: 0 (no wait) with vsync or without a target.
  static double minFrameSeconds(bool vsync);
};

}  // namespace rv
