// The garage. BM_GarageFrame: one frame of the main menu in the garage, the turntable turning the shown bike and an
// upgrade counting down on the wall clock, the scene and the UI gathered and drawn into a device that records nothing (µs, and heap allocations per frame: a
// garage that only turns its bike should make none). BM_GarageBikeSwitch: the next bike shown, as the arrow does,
// through all 15 and back to the first (ms per switch), and the growth of the heap in use over 20 rounds after the
// first (each bike's model is read once; switching should keep nothing more).
#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <memory>
#include <string>

#include "core/GameData.h"
#include "core/GameState.h"
#include "core/GlobalData.h"
#include "loading/FakeLoading.h"
#include "menu/MainMenuGameControl.h"
#include "menu/UIHomePage.h"
#include "menu/UISelectMoto.h"
#include "platform/app/Application.h"
#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/render/RenderDevice.h"
#include "platform/render/Renderer.h"
#include "services/ApiAds.h"
#include "MenuBenchGame.h"
#include "sim/GameLaunch.h"
#include "support/AllocationCounter.h"

namespace {

using rivora::bench::DiscardDevice;
using rivora::bench::heapInUseKB;
using rivora::bench::homePageUp;

/// The benchmark's own save folder.
struct Game : rivora::bench::Game {
  Game() : rivora::bench::Game("rivora-bench-garage") {}
};

/// The game at its home page, then in the garage with its panel up.
bool openGarage(Game& game) {
  if (!game.ok || !game.until(homePageUp, 30.f)) return false;
  rivora::MainMenuGameControl::instance->setState(rivora::GameState::SelectMoto);
  return game.until([] { return rivora::UISelectMoto::instance != nullptr; }, 5.f);
}

void BM_GarageFrame(benchmark::State& state) {
  DiscardDevice device;
  rv::Renderer renderer(device);  // outlives the game, which draws through it to its last frame
  Game game;
  game.app->attachRenderer(renderer);
  if (!openGarage(game)) {
    state.SkipWithError("the garage did not come up");
    return;
  }
  // An upgrade running, so that its countdown and finish price change with the wall clock while it is measured.
  rivora::GameData::setMoney(100000);
  rivora::UISelectMoto::instance->upgrade();
  for (int i = 0; i < 100; ++i) game.frame();  // the camera's glide over, the labels at their text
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
BENCHMARK(BM_GarageFrame)->Unit(benchmark::kMicrosecond);

void BM_GarageBikeSwitch(benchmark::State& state) {
  Game game;
  if (!openGarage(game)) {
    state.SkipWithError("the garage did not come up");
    return;
  }
  int switches = 0, rounds = 0;
  double heapAfterFirst = 0.0, heapGrowth = 0.0;
  for (auto _ : state) {
    rivora::UISelectMoto* garage = rivora::UISelectMoto::instance;
    const int next = (rivora::GlobalData::currentPlayerMotoID + 1) % 15;
    garage->selectMoto(next);
    game.frame();  // the old model goes at the end of the frame
    ++switches;
    if (next == 0) {
      state.PauseTiming();
      ++rounds;
      if (rounds == 1)
        heapAfterFirst = heapInUseKB();
      else
        heapGrowth = std::max(heapGrowth, heapInUseKB() - heapAfterFirst);
      state.ResumeTiming();
    }
  }
  state.counters["switches"] = switches;
  state.counters["heap_growth_kB"] = heapGrowth;
}
// 20 rounds of the 15 bikes after the first.
BENCHMARK(BM_GarageBikeSwitch)->Iterations(15 * 21)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
