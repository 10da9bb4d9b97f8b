// What the front-end benchmarks (MenuBench, GarageBench) share: a device that takes the frame's draws and keeps
// nothing, and the game started as the rivora executable starts it, on a fresh save folder of its own.
#pragma once
#include <malloc.h>

#include <cstdio>
#include <filesystem>
#include <memory>
#include <string>

#include "loading/FakeLoading.h"
#include "menu/UIHomePage.h"
#include "platform/app/Application.h"
#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/render/RenderDevice.h"
#include "services/ApiAds.h"
#include "sim/GameLaunch.h"
#include "support/GameApplication.h"

namespace rivora::bench {

inline constexpr float frameSeconds = 0.02f;

// Takes the frame's draws and keeps nothing: only the game's own work is measured.
class DiscardDevice : public rv::RenderDevice {
 public:
  void beginFrame(int, int) override {}
  void beginView(const rv::ViewState&) override {}
  void drawSky(const rv::Material&) override {}
  void drawMesh(const rv::DrawItem&) override {}
  void drawQuads(const rv::Material*, rv::ShaderKind, const rv::QuadVertex*, int) override {}
  void endView() override {}
  void endFrame() override {}
  bool readPixels(const rv::RenderTexture*, std::shared_ptr<rv::Texture>&) override { return false; }
  bool drawsPixels() const override { return false; }
};

/// The game as the rivora executable starts it (advert stand-in included), on a fresh save folder named `folder`
/// in the temporary directory, at the start scene.
struct Game {
  explicit Game(const char* folder) : save(std::filesystem::temp_directory_path() / folder) {
    rv::Log::setThreshold(rv::LogLevel::Warning);
    std::filesystem::remove_all(save);
    ApiAds::reset();
    app = test::gameApplication(save);
    ApiAds::attach(&app->engine());
    ApiAds::Init();
    app->engine().screen().width = 1280;
    app->engine().screen().height = 720;
    std::string error;
    ok = GameLaunch::begin(*app, error);
    if (!ok) std::fprintf(stderr, "%s\n", error.c_str());
  }
  ~Game() {
    GameLaunch::end(*app);
    app.reset();
    ApiAds::reset();
    std::filesystem::remove_all(save);
  }
  rv::Engine& engine() { return app->engine(); }
  void frame() { engine().frame(frameSeconds); }
  /// Frames until `done`, at most `seconds` of them; false when it never held.
  template <typename Done>
  bool until(Done done, float seconds) {
    for (int i = 0; i < static_cast<int>(seconds / frameSeconds); ++i) {
      if (done()) return true;
      frame();
    }
    return done();
  }

  std::filesystem::path save;
  std::unique_ptr<rv::Application> app;
  bool ok = false;
};

/// The heap in use, kB: blocks in the heap and those in mappings of their own.
inline double heapInUseKB() {
  const struct mallinfo2 m = mallinfo2();
  return static_cast<double>(m.uordblks + m.hblkhd) / 1024.0;
}

inline bool homePageUp() { return UIHomePage::instance && !FakeLoading::instance; }

}  // namespace rivora::bench
