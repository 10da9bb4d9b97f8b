// The front end. BM_MenuFrame: one frame of the main menu with the home page up (and whatever of the top bar it
// shows), the scene and
// the UI gathered and drawn into a device that records nothing (µs, and heap allocations per frame: a menu that
// only waits for a touch should make none). BM_SceneSwitch: from the menu through the loading screen into a quick
// race until the rider introduction can start (ms per switch; the return to the menu is not timed), and the growth
// of the heap in use and of the peak resident size over 20 round trips after the first (a switch should leak
// nothing).
#include <benchmark/benchmark.h>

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
#include "MenuBenchGame.h"
#include "sim/GameLaunch.h"
#include "support/AllocationCounter.h"
#include "ui/UIBikerShow.h"

namespace {

using rivora::bench::DiscardDevice;
using rivora::bench::heapInUseKB;
using rivora::bench::homePageUp;

/// The benchmark's own save folder.
struct Game : rivora::bench::Game {
  Game() : rivora::bench::Game("rivora-bench-menu") {}
};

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
