// Free ride as the game runs it: BM_FreeRideStep times single fixed steps of an autopilot ride on the free-ride map
// (the bike, the traffic, the pickups' and zones' triggers, every component of the scene; mean and p99 µs per
// step and heap allocations per step, apart for the steps with a pickup, which saves the progress, and for plain
// riding: allocs_per_riding_step leaves out pickups, a crashed bike and a second after the scene is loaded again);
// BM_RenderFreeRideFrame draws the scene camera's frames of the same ride at 1280 × 720 offscreen (median ms and frames
// per second with glFinish, draw calls, triangles, allocations per frame). llvmpipe's thread count is the
// environment's LP_NUM_THREADS (4 unless set): run the program once with LP_NUM_THREADS=2 and once with 4 to see
// both; the counter llvmpipe_threads says which a run had.
#include <benchmark/benchmark.h>
#include <epoxy/gl.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <vector>

#include "GameModule.h"
#include "OffscreenGl.h"
#include "bike/BikeControl.h"
#include "core/GameData.h"
#include "platform/app/Application.h"
#include "platform/app/CommandLine.h"
#include "platform/app/Window.h"
#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/render/GlRenderDevice.h"
#include "platform/render/Renderer.h"
#include "race/GameController.h"
#include "sim/FreeRideRecorder.h"
#include "sim/FreeRideSim.h"
#include "support/AllocationCounter.h"

namespace {

using Clock = std::chrono::steady_clock;
constexpr int WIDTH = 1280, HEIGHT = 720;

// A seeded autopilot ride on a fresh save, some seconds in (the traffic spread out, the bike at speed).
struct Ride {
  std::filesystem::path save;
  std::unique_ptr<rv::Application> app;
  std::unique_ptr<rivora::FreeRideSim> sim;
  bool ok = false;

  explicit Ride(rv::Window* window = nullptr) {
    save = std::filesystem::temp_directory_path() / "rivora-freeride-bench-save";
    app = rivora::bench::gameOnFreshSave(save, 7, window);
    sim = std::make_unique<rivora::FreeRideSim>(*app, rivora::FreeRideSim::Options{});
    ok = sim->begin() && sim->waitForRide();
    if (ok) sim->ride(10.f);
  }
  ~Ride() {
    sim.reset();
    app.reset();
    std::filesystem::remove_all(save);
  }
  Ride(const Ride&) = delete;
  Ride& operator=(const Ride&) = delete;
};

double median(std::vector<double>& v) {
  if (v.empty()) return 0.0;
  std::nth_element(v.begin(), v.begin() + static_cast<std::ptrdiff_t>(v.size() / 2), v.end());
  return v[v.size() / 2];
}

// The player's bike is down (from the crash until its scene is loaded again).
bool ridersBikeCrashed() {
  const rivora::GameController* gc = rivora::GameController::instance;
  return gc && gc->playerMoto && gc->playerMoto->crash;
}

void BM_FreeRideStep(benchmark::State& state) {
  rv::Log::setThreshold(rv::LogLevel::Warning);
  Ride ride;
  if (!ride.ok) {
    state.SkipWithError("the free ride did not start");
    return;
  }
  std::vector<double> micros;
  micros.reserve(static_cast<std::size_t>(state.max_iterations));
  long long allocations = 0, pickupAllocations = 0, ridingAllocations = 0;
  int stepsWithAllocations = 0, pickupSteps = 0, ridingSteps = 0;
  // Steps after a reload that still count as its loading: the overlay's hand-over and the first frames of the new
  // scene's components (1 s).
  constexpr int kSettlingSteps = 50;
  int settling = 0;
  const int restartsBefore = ride.sim->recorder()->restarts;
  for (auto _ : state) {
    const int wallet = rivora::GameData::currentMoney + rivora::GameData::currentGold;
    const int riding = ride.sim->recorder()->ridingSteps;
    const rivora::GameController* controller = rivora::GameController::instance;
    const long long before = rv::test::allocationCount();
    const auto t0 = Clock::now();
    ride.sim->frame();
    micros.push_back(std::chrono::duration<double, std::micro>(Clock::now() - t0).count());
    const long long made = rv::test::allocationCount() - before;
    allocations += made;
    stepsWithAllocations += made > 0 ? 1 : 0;
    // A pickup credits the wallet and saves the progress at once, as the game does: a file written, not a step.
    if (rivora::GameData::currentMoney + rivora::GameData::currentGold != wallet) {
      ++pickupSteps;
      pickupAllocations += made;
    } else if (rivora::GameController::instance != controller) {
      settling = kSettlingSteps;  // the ride's scene was loaded again (a crash, or the reset button)
    } else if (settling > 0) {
      --settling;
    } else if (ride.sim->recorder()->ridingSteps > riding && !ridersBikeCrashed()) {
      // Plain riding: no pickup, no crash, no scene being loaded or waking. This is the figure whose target is 0.
      ++ridingSteps;
      ridingAllocations += made;
    }
  }
  double sum = 0.0;
  for (double m : micros) sum += m;
  std::sort(micros.begin(), micros.end());
  state.counters["mean_us"] = micros.empty() ? 0.0 : sum / static_cast<double>(micros.size());
  state.counters["p99_us"] = micros.empty() ? 0.0 : micros[micros.size() * 99 / 100];
  state.counters["allocs_per_step"] =
      static_cast<double>(allocations) / static_cast<double>(std::max<std::int64_t>(1, state.iterations()));
  // The steps that allocated at all: a pickup saves the progress (as the game does on every coin); a bike meeting a
  // part of the map for the first time grows the engine's caches of nearby statics and of objects a zone switches
  // on, once; a restarted ride loads its scene again.
  state.counters["steps_with_allocs"] = stepsWithAllocations;
  state.counters["pickup_steps"] = pickupSteps;
  state.counters["allocs_per_pickup"] = pickupSteps > 0 ? static_cast<double>(pickupAllocations) / pickupSteps : 0.0;
  const long long otherSteps = std::max<long long>(1, state.iterations() - pickupSteps);
  state.counters["allocs_per_other_step"] = static_cast<double>(allocations - pickupAllocations) / otherSteps;
  state.counters["restarts"] = ride.sim->recorder()->restarts - restartsBefore;
  state.counters["riding_steps"] = ridingSteps;
  state.counters["allocs_per_riding_step"] =
      static_cast<double>(ridingAllocations) / static_cast<double>(std::max(1, ridingSteps));
}
BENCHMARK(BM_FreeRideStep)->Unit(benchmark::kMicrosecond)->Iterations(2500);  // 50 s of riding

void BM_RenderFreeRideFrame(benchmark::State& state) {
  rv::Log::setThreshold(rv::LogLevel::Warning);
  rivora::bench::OffscreenGl gl;
  if (!gl.open(WIDTH, HEIGHT)) {
    state.SkipWithError("no offscreen GL context");
    return;
  }
  rv::Renderer& renderer = *gl.renderer;
  {
    Ride ride(gl.window.get());
    if (!ride.ok) {
      state.SkipWithError("the free ride did not start");
      return;
    }
    renderer.render(ride.app->engine());  // uploads happen here, not in the measured frames
    glFinish();
    std::vector<double> frames;
    frames.reserve(static_cast<std::size_t>(state.max_iterations));
    long long allocations = 0;
    for (auto _ : state) {
      state.PauseTiming();
      ride.sim->frame();
      state.ResumeTiming();
      const long long before = rv::test::allocationCount();
      const auto t0 = Clock::now();
      renderer.render(ride.app->engine());
      glFinish();
      frames.push_back(std::chrono::duration<double, std::milli>(Clock::now() - t0).count());
      allocations += rv::test::allocationCount() - before;
    }
    const double ms = median(frames);
    state.counters["ms_per_frame"] = ms;
    state.counters["fps"] = ms > 0.0 ? 1000.0 / ms : 0.0;
    state.counters["draw_calls"] = renderer.stats().drawCalls;
    state.counters["triangles"] = static_cast<double>(renderer.stats().triangles);
    state.counters["allocs_per_frame"] =
        static_cast<double>(allocations) / static_cast<double>(std::max<std::int64_t>(1, state.iterations()));
    const char* threads = std::getenv("LP_NUM_THREADS");
    state.counters["llvmpipe_threads"] = threads ? std::atof(threads) : 0.0;
  }
}
BENCHMARK(BM_RenderFreeRideFrame)->Unit(benchmark::kMillisecond)->Iterations(200);

}  // namespace

BENCHMARK_MAIN();
