#pragma once
#include <memory>
#include <string>

struct SDL_Window;
union SDL_Event;

namespace rv {

struct Screen;

/// The game's SDL2 window and its GL context: resizable, landscape (1280 × 720 by default), drawn at the
/// high-DPI drawable size, vsync on. GL 3.3 core is asked for first, then GLES 3.0. With SDL_VIDEODRIVER=offscreen
/// the same window is an offscreen EGL surface (tests, benchmarks, `rivora screenshot`).
///
/// The window never polls events: the input source polls them all and hands each to `handleEvent`, which follows
/// resizes (keeping the bound Screen current) and toggles desktop fullscreen on F11 and Alt+Enter.
class Window {
 public:
  struct Settings {
    std::string title = "Rivora";
    int width = 1280;   ///< window size in screen units (the drawable may hold more pixels)
    int height = 720;
    bool vsync = true;
    bool fullscreen = false;  ///< desktop fullscreen at start (borderless, at the desktop's resolution)
    /// With `fullscreen`: full screen proper, the display switched to `width` × `height` (the nearest mode).
    bool exclusive = false;
  };

  /// Opens the window and makes its context current; null with the reason logged when SDL or GL fails.
  static std::unique_ptr<Window> create(const Settings& settings);
  static std::unique_ptr<Window> create() { return create(Settings{}); }
  ~Window();
  Window(const Window&) = delete;
  Window& operator=(const Window&) = delete;

  /// Keeps `screen` at the drawable size and density from now on (Engine::screen()).
  void bindScreen(Screen& screen);
  void handleEvent(const SDL_Event& event);
  void toggleFullscreen();
  /// Changes the running window as Settings would have opened it: its mode (a window of `width` × `height`,
  /// borderless full screen, or with `exclusive` full screen at that size) and vsync. False (logged) when SDL
  /// refuses; the window then stays as it was.
  bool apply(const Settings& settings);
  bool fullscreen() const { return fullscreen_; }
  /// Shows the frame drawn into the default framebuffer.
  void swap();
  void makeCurrent();

  int drawableWidth() const { return drawableWidth_; }
  int drawableHeight() const { return drawableHeight_; }
  /// The context is GLES 3.0 (the fallback) rather than GL 3.3 core.
  bool gles() const { return gles_; }
  /// SDL's video driver is "offscreen": nothing is shown.
  bool offscreen() const { return offscreen_; }
  SDL_Window* handle() const { return window_; }

 private:
  Window() = default;
  void refreshSize();

  SDL_Window* window_ = nullptr;
  void* context_ = nullptr;  // SDL_GLContext
  Screen* screen_ = nullptr;
  int drawableWidth_ = 0, drawableHeight_ = 0;
  bool gles_ = false;
  bool offscreen_ = false;
  bool fullscreen_ = false;
};

}  // namespace rv
