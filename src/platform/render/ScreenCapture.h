#pragma once
#include <memory>

namespace rv {

class Renderer;
class Texture;

/// The picture on the screen, for a game that wants to share it: the last frame the application's attached
/// renderer drew. The application keeps the source current as it attaches and detaches its renderer.
class ScreenCapture {
 public:
  ScreenCapture() = delete;
  static void setSource(Renderer* renderer);
  static Renderer* source();
  /// The last drawn frame, top row first; null when nothing draws (a headless run, the null renderer).
  static std::shared_ptr<Texture> capture();
};

}  // namespace rv
