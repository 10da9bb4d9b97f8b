// What the drawing benchmarks (RenderBench, QualityBench, FreeRideBench, VRRenderBench) share: an offscreen GL
// window without vsync with its device and renderer, the game on a fresh save folder of its own, and the seeded race
// the race-frame benchmarks draw, with the camera they draw it from.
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
#include "platform/core/GameObject.h"
#include "platform/core/Transform.h"
#include "platform/render/Camera.h"
#include "platform/render/GlRenderDevice.h"
#include "platform/render/Renderer.h"
#include "race/SceneLoader.h"
#include "sim/RaceSim.h"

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

/// A seeded Normal race on track 0 (9 laps, difficulty 2) run past its countdown and 6 s further, the field spread
/// out along the track; null when the player's bike never came.
inline std::unique_ptr<rivora::RaceSim> raceUnderWay(rv::Application& app) {
  rivora::RaceSim::Options o;
  o.track = 0;
  o.method = rivora::PlayMethod::Normal;
  o.laps = 9;
  o.difficulty = 2;
  auto sim = std::make_unique<rivora::RaceSim>(app, o);
  sim->begin();
  while (!sim->racing() && sim->simSeconds() < 60.0) sim->frame();
  for (int i = 0; i < 300; ++i) sim->frame();
  if (!rivora::SceneLoader::playerMoto) return nullptr;
  return sim;
}

/// The scene's main camera, or, until the race scene brings its own, one of ours ("BenchCamera").
inline rv::GameObject* mainOrBenchCamera(rv::Engine& engine) {
  if (rv::GameObject* camera = engine.findWithTag("MainCamera")) return camera;
  rv::GameObject& camera = engine.createObject("BenchCamera");
  camera.setTag("MainCamera");
  camera.addComponent<rv::Camera>()->farClipPlane = 1000.f;
  return &camera;
}

/// Our camera on the chase view: 6 m behind the player's bike, 2.5 m up, looking at it (the scene's own chase camera
/// moves itself).
inline void placeBenchCamera(rv::GameObject& camera) {
  if (camera.name() != "BenchCamera") return;
  const rv::Transform& bike = rivora::SceneLoader::playerMoto->transform();
  rv::Vector3 back = bike.forward();
  back.y = 0.f;
  back = back.normalized();
  camera.transform().setPosition(bike.position() - back * 6.f + rv::Vector3::up() * 2.5f);
  camera.transform().lookAt(bike.position() + rv::Vector3::up() * 1.f);
}

}  // namespace rivora::bench
