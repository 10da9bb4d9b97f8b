#pragma once

namespace rv {

/// How a desktop window applies the frame rate a screen asks the device for (`Screen::targetFrameRate`; the home
/// page asks for 50). A phone lowers its display's rate to save battery; a desktop display keeps its own. With
/// vsync the display paces the frames, and holding 50 on a 60 Hz display would show every fifth frame twice, a
/// visible judder, so the target is then not applied: the window runs at the display's rate. Without vsync the
/// target caps the frame rate (a loop that would spin at hundreds of frames waits out the rest of each frame).
/// Headless runs step fixed frames and ignore it.
class FrameRate {
 public:
  FrameRate() = delete;
  /// The least real time a window frame should take, s: 0 (no wait) with vsync or without a target (0 or less).
  static double minFrameSeconds(int targetFrameRate, bool vsync);
};

}  // namespace rv
