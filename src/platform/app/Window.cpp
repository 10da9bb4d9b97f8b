#include "platform/app/Window.h"

#include <SDL2/SDL.h>

#include <cstring>

#include "platform/core/Log.h"
#include "platform/device/Screen.h"

namespace rv {
namespace {

void askFor(bool gles) {
  SDL_GL_ResetAttributes();
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, gles ? SDL_GL_CONTEXT_PROFILE_ES : SDL_GL_CONTEXT_PROFILE_CORE);
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, gles ? 0 : 3);
  SDL_GL_SetAttribute(SDL_GL_RED_SIZE, 8);
  SDL_GL_SetAttribute(SDL_GL_GREEN_SIZE, 8);
  SDL_GL_SetAttribute(SDL_GL_BLUE_SIZE, 8);
  SDL_GL_SetAttribute(SDL_GL_ALPHA_SIZE, 8);
  SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 24);
  SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
}

}  // namespace

std::unique_ptr<Window> Window::create(const Settings& settings) {
  if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
    Log::error("window: SDL video does not start: ", SDL_GetError());
    return nullptr;
  }
  std::unique_ptr<Window> w(new Window());
  const char* driver = SDL_GetCurrentVideoDriver();
  w->offscreen_ = driver && std::strcmp(driver, "offscreen") == 0;
  Uint32 flags = SDL_WINDOW_OPENGL | SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI;
  if (settings.fullscreen) flags |= settings.exclusive ? SDL_WINDOW_FULLSCREEN : SDL_WINDOW_FULLSCREEN_DESKTOP;
  for (bool gles : {false, true}) {
    askFor(gles);
    w->window_ = SDL_CreateWindow(settings.title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED,
                                  settings.width, settings.height, flags);
    if (!w->window_) continue;
    w->context_ = SDL_GL_CreateContext(w->window_);
    if (w->context_) {
      w->gles_ = gles;
      break;
    }
    Log::warning("window: no ", gles ? "GLES 3.0" : "GL 3.3 core", " context: ", SDL_GetError());
    SDL_DestroyWindow(w->window_);
    w->window_ = nullptr;
  }
  if (!w->window_ || !w->context_) {
    Log::error("window: cannot open a window with a GL 3.3 or GLES 3.0 context: ", SDL_GetError());
    return nullptr;  // the destructor quits the video subsystem
  }
  SDL_GL_MakeCurrent(w->window_, w->context_);
  // The HUD's 800 × 480 design space stays legible; offscreen images may be any size.
  if (!w->offscreen_) SDL_SetWindowMinimumSize(w->window_, 640, 360);
  // Offscreen surfaces have nothing to wait for; elsewhere vsync is wanted but not required.
  if (!w->offscreen_ && SDL_GL_SetSwapInterval(settings.vsync ? 1 : 0) != 0 && settings.vsync)
    Log::info("window: vsync is not available: ", SDL_GetError());
  w->fullscreen_ = settings.fullscreen;
  w->refreshSize();
  return w;
}

Window::~Window() {
  if (context_) SDL_GL_DeleteContext(context_);
  if (window_) SDL_DestroyWindow(window_);
  SDL_QuitSubSystem(SDL_INIT_VIDEO);
}

void Window::bindScreen(Screen& screen) {
  screen_ = &screen;
  refreshSize();
}

void Window::refreshSize() {
  if (!window_) return;
  SDL_GL_GetDrawableSize(window_, &drawableWidth_, &drawableHeight_);
  if (!screen_) return;
  screen_->width = drawableWidth_;
  screen_->height = drawableHeight_;
  float ddpi = 0.f;
  const int display = SDL_GetWindowDisplayIndex(window_);
  if (display >= 0 && SDL_GetDisplayDPI(display, &ddpi, nullptr, nullptr) == 0 && ddpi > 0.f) {
    // SDL reports the display's DPI in screen units; the drawable may be denser.
    int ww = 0, wh = 0;
    SDL_GetWindowSize(window_, &ww, &wh);
    screen_->dpi = ww > 0 ? ddpi * static_cast<float>(drawableWidth_) / static_cast<float>(ww) : ddpi;
  }
}

void Window::handleEvent(const SDL_Event& e) {
  if (e.type == SDL_WINDOWEVENT) {
    if (e.window.windowID != SDL_GetWindowID(window_)) return;
    if (e.window.event == SDL_WINDOWEVENT_SIZE_CHANGED || e.window.event == SDL_WINDOWEVENT_RESIZED ||
        e.window.event == SDL_WINDOWEVENT_DISPLAY_CHANGED)
      refreshSize();
  } else if (e.type == SDL_KEYDOWN && !e.key.repeat) {
    const bool altEnter = (e.key.keysym.sym == SDLK_RETURN || e.key.keysym.sym == SDLK_KP_ENTER) &&
                          (e.key.keysym.mod & KMOD_ALT);
    if (e.key.keysym.sym == SDLK_F11 || altEnter) toggleFullscreen();
  }
}

void Window::toggleFullscreen() {
  if (!window_) return;
  const bool on = !fullscreen_;
  if (SDL_SetWindowFullscreen(window_, on ? SDL_WINDOW_FULLSCREEN_DESKTOP : 0) != 0) {
    Log::warning("window: cannot ", on ? "enter" : "leave", " fullscreen: ", SDL_GetError());
    return;
  }
  fullscreen_ = on;
  refreshSize();
}

bool Window::apply(const Settings& settings) {
  if (!window_ || offscreen_) return false;
  if (!settings.fullscreen && SDL_SetWindowFullscreen(window_, 0) == 0) SDL_SetWindowSize(window_, settings.width, settings.height);
  if (settings.fullscreen && settings.exclusive) {
    SDL_DisplayMode mode{};
    if (SDL_GetWindowDisplayMode(window_, &mode) == 0) {
      mode.w = settings.width;
      mode.h = settings.height;
      SDL_SetWindowDisplayMode(window_, &mode);
    }
  }
  const Uint32 flag = !settings.fullscreen ? 0 : settings.exclusive ? SDL_WINDOW_FULLSCREEN : SDL_WINDOW_FULLSCREEN_DESKTOP;
  if (SDL_SetWindowFullscreen(window_, flag) != 0) {
    Log::warning("window: cannot change to the chosen mode: ", SDL_GetError());
    return false;
  }
  fullscreen_ = settings.fullscreen;
  if (SDL_GL_SetSwapInterval(settings.vsync ? 1 : 0) != 0 && settings.vsync) Log::warning("window: no vsync: ", SDL_GetError());
  refreshSize();
  return true;
}

void Window::swap() {
  if (window_) SDL_GL_SwapWindow(window_);
}

void Window::makeCurrent() {
  if (window_ && context_) SDL_GL_MakeCurrent(window_, context_);
}

}  // namespace rv
