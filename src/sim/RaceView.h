#pragma once
#include <filesystem>
#include <memory>

namespace rv {
class Application;
class GlRenderDevice;
class Renderer;
class Window;
}  // namespace rv

namespace rivora {

/// The window, GL device and renderer of a command that shows or records a race (`play`, `screenshot`), made and
/// torn down in the order GL needs: the window's context outlives the device that uses it.
class RaceView {
 public:
  struct Settings {
    int width = 1280;  ///< window size (the drawable may be larger on a high-DPI screen)
    int height = 720;
    bool vsync = true;
    /// Borderless full screen at the desktop's size, or with `exclusive` full screen proper at width × height.
    bool fullscreen = false;
    bool exclusive = false;
    /// Draw offscreen even where a display exists (screenshots).
    bool offscreen = false;
  };

  /// Opens the view; null with the reason logged when no window or GL context can be made. Without a display
  /// (neither DISPLAY nor WAYLAND_DISPLAY set) SDL's offscreen driver is chosen, unless SDL_VIDEODRIVER says otherwise.
  static std::unique_ptr<RaceView> open(rv::Application& app, const Settings& settings);
  /// A window can be shown: a display is set (DISPLAY or WAYLAND_DISPLAY) and SDL is not told to draw offscreen.
  static bool displayAvailable();
  ~RaceView();
  RaceView(const RaceView&) = delete;
  RaceView& operator=(const RaceView&) = delete;

  rv::Window& window() { return *window_; }
  rv::Renderer& renderer() { return *renderer_; }
  bool offscreen() const;

  /// Draws the current scene now and writes the picture as PNG (creating its folder); false with the reason logged.
  bool writePng(const std::filesystem::path& file);

 private:
  explicit RaceView(rv::Application& app);  // out of line: the members' types are incomplete here

  rv::Application& app_;
  std::unique_ptr<rv::Window> window_;
  std::unique_ptr<rv::GlRenderDevice> device_;
  std::unique_ptr<rv::Renderer> renderer_;
};

}  // namespace rivora
