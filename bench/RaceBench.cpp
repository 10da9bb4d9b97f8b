// The race as the game runs it, headless: BM_RaceStep times single fixed steps of a running six-bike race on track 0
// (physics, AI, progress, ranking, every component; mean, p99 and heap allocations per step), with the race's
// replay recorded (recording:1, as every race runs) and without (recording:0), BM_HeadlessRace a whole 3-lap race
// on track 0 as simulated seconds per wall second.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <memory>
#include <vector>

#include "GameModule.h"
#include "platform/app/Application.h"
#include "platform/app/CommandLine.h"
#include "platform/core/Log.h"
#include "sim/RaceSim.h"
#include "support/AllocationCounter.h"

namespace {

using Clock = std::chrono::steady_clock;

struct Race {
  std::filesystem::path save;
  std::unique_ptr<rv::Application> app;
  std::unique_ptr<rivora::RaceSim> sim;

  explicit Race(int laps, bool record = true) {
    save = std::filesystem::temp_directory_path() / "rivora-bench-save";
    rv::GlobalOptions global;
    global.saveDir = save;
    global.seed = 7;
    app = std::make_unique<rv::Application>(rv::Application::settingsFrom(global));
    rivora::registerGame(*app);
    rivora::RaceSim::Options o;
    o.track = 0;
    o.method = rivora::PlayMethod::Normal;
    o.laps = laps;
    o.difficulty = 2;
    o.record = record;
    sim = std::make_unique<rivora::RaceSim>(*app, o);
    sim->begin();
  }
  ~Race() {
    sim.reset();
    app.reset();
    std::filesystem::remove_all(save);
  }
};

void BM_RaceStep(benchmark::State& state) {
  rv::Log::setThreshold(rv::LogLevel::Warning);
  Race race(9, state.range(0) != 0);  // long enough never to end while measured
  // Into the race: past the countdown and the start, so the field is spread and every path runs.
  while (!race.sim->racing() && race.sim->simSeconds() < 60.0) race.sim->frame();
  for (int i = 0; i < 500; ++i) race.sim->frame();
  std::vector<double> micros;
  micros.reserve(static_cast<std::size_t>(state.max_iterations));
  const long long before = rv::test::allocationCount();
  for (auto _ : state) {
    const auto t0 = Clock::now();
    race.sim->frame();
    micros.push_back(std::chrono::duration<double, std::micro>(Clock::now() - t0).count());
  }
  const long long allocations = rv::test::allocationCount() - before;
  std::sort(micros.begin(), micros.end());
  double sum = 0.0;
  for (double m : micros) sum += m;
  state.counters["mean_us"] = micros.empty() ? 0.0 : sum / static_cast<double>(micros.size());
  state.counters["p99_us"] = micros.empty() ? 0.0 : micros[micros.size() * 99 / 100];
  state.counters["allocs_per_step"] =
      static_cast<double>(allocations) / static_cast<double>(std::max<std::int64_t>(1, state.iterations()));
}
BENCHMARK(BM_RaceStep)->ArgName("recording")->Arg(1)->Arg(0)->Unit(benchmark::kMicrosecond)->Iterations(5000);  // 100 s of racing

void BM_HeadlessRace(benchmark::State& state) {
  rv::Log::setThreshold(rv::LogLevel::Warning);
  double simulated = 0.0, wall = 0.0;
  for (auto _ : state) {
    const auto t0 = Clock::now();
    Race race(3);
    race.sim->runToEnd();
    wall += std::chrono::duration<double>(Clock::now() - t0).count();
    simulated += race.sim->simSeconds();
    state.counters["completed"] = race.sim->completed() ? 1.0 : 0.0;
  }
  state.counters["realtime_factor"] = wall > 0.0 ? simulated / wall : 0.0;
}
BENCHMARK(BM_HeadlessRace)->Unit(benchmark::kMillisecond)->Iterations(1);

}  // namespace

BENCHMARK_MAIN();
