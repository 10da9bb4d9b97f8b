#pragma once

namespace rv {

/// The size of what the game draws into, in pixels (the window's drawable size, or the offscreen image's), and its
/// density. The application keeps it current; headless runs keep the default landscape size.
struct Screen {
  int width = 1280;
  int height = 720;
  /// Dots per inch; 0 when the display does not say (offscreen and headless runs), so no physical size is known.
  float dpi = 0.f;
  /// Frames per second the game asks for; -1 for no preference. A window paced by vsync keeps the display's own
  /// rate whatever is asked (a cap below it would show some frames twice); headless runs step fixed frames.
  int targetFrameRate = -1;

  float aspect() const { return height > 0 ? static_cast<float>(width) / static_cast<float>(height) : 1.f; }
};

}  // namespace rv
