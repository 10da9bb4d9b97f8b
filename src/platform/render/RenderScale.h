#pragma once

namespace rv {

/// How many of the window's pixels the cameras draw, process-wide as the window is: `scale` 1 draws every pixel;
/// below it (down to `minimum`) the cameras that draw into the window draw into a smaller image that is then
/// stretched over it, and the UI still draws at full size on top. Set by the game's settings (a fixed render
/// scale, or the dynamic one that holds the frame rate); read by the Renderer every frame.
///
/// `frameSeconds`: the last frame's real duration as the window's loop measured it, or 0 where nothing measures
/// (headless runs, tests, drive scripts: their frames are not real time).
struct RenderScale {
  static constexpr float minimum = 0.25f;
  float scale = 1.f;
  float frameSeconds = 0.f;

  static RenderScale& current();
  /// `scale` within [minimum, 1] (1 for anything not a number).
  float clamped() const;
};

}  // namespace rv
