// What the drawing benchmarks (RenderBench, QualityBench, FreeRideBench, VRRenderBench) share: an offscreen GL
// window without vsync with its device and renderer, and the game on a fresh save folder of its own.
#pragma once
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <memory>

#include "GameModule.h"
#include "platform/app/Application.h"
#include "platform/app/CommandLine.h"
#include "platform/app/Window.h"
#include "platform/core/Engine.h"
#include "platform/render/GlRenderDevice.h"
#include "platform/render/Renderer.h"

namespace rivora::bench {

/// An offscreen window of width × height pixels (llvmpipe on four threads unless LP_NUM_THREADS says otherwise),
/// its GL device and a renderer; `open` is false, with nothing left half made, when any of them cannot be had.
struct OffscreenGl {
  std::unique_ptr<rv::Window> window;
  std::unique_ptr<rv::GlRenderDevice> device;
  std::unique_ptr<rv::Renderer> renderer;

  bool open(int width = 1280, int height = 720) {
    setenv("SDL_VIDEODRIVER", "offscreen", 0);
    setenv("LP_NUM_THREADS", "4", 0);
    rv::Window::Settings ws;
    ws.vsync = false;
    ws.width = width;
    ws.height = height;
    window = rv::Window::create(ws);
    if (window) device = std::make_unique<rv::GlRenderDevice>(window->gles());
    if (!device || !device->ok()) {
      device.reset();
      window.reset();
      return false;
    }
    renderer = std::make_unique<rv::Renderer>(*device);
    return true;
  }
};

/// The game registered on an application saving in `save` (as it stands), seeded with `seed`; its screen follows
/// `window` when one is given.
inline std::unique_ptr<rv::Application> gameOn(const std::filesystem::path& save, std::uint64_t seed = 7,
                                               rv::Window* window = nullptr) {
  rv::GlobalOptions global;
  global.saveDir = save;
  global.seed = seed;
  auto app = std::make_unique<rv::Application>(rv::Application::settingsFrom(global));
  rivora::registerGame(*app);
  if (window) window->bindScreen(app->engine().screen());
  return app;
}

/// The same on `save` emptied first: the same progress every run.
inline std::unique_ptr<rv::Application> gameOnFreshSave(const std::filesystem::path& save, std::uint64_t seed = 7,
                                                        rv::Window* window = nullptr) {
  std::filesystem::remove_all(save);
  return gameOn(save, seed, window);
}

}  // namespace rivora::bench
