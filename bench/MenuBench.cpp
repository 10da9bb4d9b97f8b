// The front end. BM_MenuFrame: one frame of the main menu with the home page up (and whatever of the top bar it
// shows), the scene and
// the UI gathered and drawn into a device that records nothing (µs, and heap allocations per frame: a menu that
// only waits for a touch should make none). BM_SceneSwitch: from the menu through the loading screen into a quick
// race until the rider introduction can start (ms per switch; the return to the menu is not timed), and the growth
// of the heap in use and of the peak resident size over 20 round trips after the first (a switch should leak
// nothing).
#include <benchmark/benchmark.h>
#include <malloc.h>

#include <chrono>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>

#include "core/GameState.h"
#include "core/GlobalData.h"
#include "loading/FakeLoading.h"
#include "loading/Loading.h"
#include "menu/UIHomePage.h"
#include "menu/UIQuickStart.h"
#include "platform/app/Application.h"
#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/render/RenderDevice.h"
#include "platform/render/Renderer.h"
#include "services/ApiAds.h"
#include "sim/GameLaunch.h"
#include "support/AllocationCounter.h"
#include "support/GameApplication.h"
#include "ui/UIBikerShow.h"

namespace {

constexpr float frameSeconds = 0.02f;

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

/// The game as the rivora executable starts it (advert stand-in included), on a fresh save folder, at the start
/// scene.
struct Game {
  Game() {
    rv::Log::setThreshold(rv::LogLevel::Warning);
    std::filesystem::remove_all(save);
    rivora::ApiAds::reset();
    app = rivora::test::gameApplication(save);
    rivora::ApiAds::attach(&app->engine());
    rivora::ApiAds::Init();
    app->engine().screen().width = 1280;
    app->engine().screen().height = 720;
    std::string error;
    ok = rivora::GameLaunch::begin(*app, error);
    if (!ok) std::fprintf(stderr, "%s\n", error.c_str());
  }
  ~Game() {
    rivora::GameLaunch::end(*app);
    app.reset();
    rivora::ApiAds::reset();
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

  std::filesystem::path save = std::filesystem::temp_directory_path() / "rivora-bench-menu";
  std::unique_ptr<rv::Application> app;
  bool ok = false;
};

bool homePageUp() { return rivora::UIHomePage::instance && !rivora::FakeLoading::instance; }

void BM_MenuFrame(benchmark::State& state) {
  DiscardDevice device;
  rv::Renderer renderer(device);  // outlives the game, which draws through it to its last frame
  Game game;
  game.app->attachRenderer(renderer);
  if (!game.ok || !game.until(homePageUp, 30.f)) {
    state.SkipWithError("the home page did not come up");
    return;
  }
  for (int i = 0; i < 250; ++i) game.frame();  // the panel's animations played, the sale countdown's text at its longest
  const long long before = rv::test::allocationCount();
  long long frames = 0;
  for (auto _ : state) {
    game.frame();
    ++frames;
  }
  const long long allocations = rv::test::allocationCount() - before;
  state.counters["allocs_per_frame"] = frames ? static_cast<double>(allocations) / static_cast<double>(frames) : 0.0;
  game.app->detachRenderer();
}
BENCHMARK(BM_MenuFrame)->Unit(benchmark::kMicrosecond);

/// Bytes the heap holds for the program now.
double heapInUseKB() {
  const struct mallinfo2 m = mallinfo2();
  return static_cast<double>(m.uordblks + m.hblkhd) / 1024.0;
}

/// The peak resident size so far, kB (VmHWM).
double peakResidentKB() {
  std::ifstream status("/proc/self/status");
  std::string line;
  while (std::getline(status, line))
    if (line.rfind("VmHWM:", 0) == 0) return std::stod(line.substr(6));
  return 0.0;
}

bool introductionCanStart() {
  return rivora::Loading::hasGet100 && rivora::UIBikerShow::instance && !rivora::FakeLoading::instance;
}

void BM_SceneSwitch(benchmark::State& state) {
  Game game;
  if (!game.ok || !game.until(homePageUp, 30.f)) {
    state.SkipWithError("the home page did not come up");
    return;
  }
  rv::Engine& engine = game.engine();
  int trips = 0;
  double heapAfterFirst = 0.0, peakAfterFirst = 0.0, heapGrowth = 0.0;
  for (auto _ : state) {
    // What the quick race list does for track 0.
    rivora::GlobalData::chooseQuickRace(0);
    rivora::GlobalData::gameState = rivora::GameState::QuickStart;
    rivora::Loading::loadLevel(engine, "Racing");
    if (!game.until(introductionCanStart, 30.f)) {
      state.SkipWithError("the rider introduction never came");
      return;
    }
    state.PauseTiming();
    rivora::Loading::loadLevel(engine, "MainMenu");
    const bool back = game.until([] { return rivora::UIQuickStart::instance && !rivora::FakeLoading::instance; }, 30.f);
    for (int i = 0; i < 10; ++i) game.frame();  // the panel settled, the race's leftovers released
    ++trips;
    if (trips == 1) {
      heapAfterFirst = heapInUseKB();
      peakAfterFirst = peakResidentKB();
    } else {
      heapGrowth = std::max(heapGrowth, heapInUseKB() - heapAfterFirst);
    }
    state.ResumeTiming();
    if (!back) {
      state.SkipWithError("the menu did not come back");
      return;
    }
  }
  state.counters["round_trips"] = trips;
  state.counters["heap_growth_kB"] = heapGrowth;
  state.counters["peak_rss_growth_kB"] = trips > 1 ? peakResidentKB() - peakAfterFirst : 0.0;
}
BENCHMARK(BM_SceneSwitch)->Iterations(20)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
