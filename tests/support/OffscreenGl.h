#pragma once
#include <cstdlib>

#include "platform/app/Window.h"
#include "platform/render/GlRenderDevice.h"

namespace rv::test {

/// One offscreen window and GL backend for a whole test suite (contexts are slow to make): opened in
/// SetUpTestSuite, closed in TearDownTestSuite. Either stays null where this machine cannot make it.
inline void openOffscreenGl(int width, int height, Window*& window, GlRenderDevice*& device) {
  setenv("SDL_VIDEODRIVER", "offscreen", 0);
  Window::Settings s;
  s.width = width;
  s.height = height;
  s.vsync = false;
  window = Window::create(s).release();
  if (window) device = new GlRenderDevice(window->gles());
}

/// The device goes before the window whose context it uses.
inline void closeOffscreenGl(Window*& window, GlRenderDevice*& device) {
  delete device;
  delete window;
  device = nullptr;
  window = nullptr;
}

}  // namespace rv::test
