// A race with a ghost riding it: BM_RaceStepWithGhost times single fixed steps of the same six-bike race on track 0
// as BM_RaceStep (RaceBench), with the kept run of a first, finished race on that track and rule riding along as
// its ghost and the run being recorded (mean, p99 and heap allocations per step; compare its mean with
// BM_RaceStep's). BM_GhostFileSize reports the size of the kept ghost of a three-lap race.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <memory>
#include <vector>

#include "GameModule.h"
#include "core/GameData.h"
#include "core/GhostStore.h"
#include "core/GlobalData.h"
#include "platform/app/Application.h"
#include "platform/app/CommandLine.h"
#include "platform/core/Log.h"
#include "race/RaceGhost.h"
#include "sim/RaceSim.h"
#include "support/AllocationCounter.h"

namespace {

using Clock = std::chrono::steady_clock;

std::unique_ptr<rv::Application> application(const std::filesystem::path& save) {
  rv::GlobalOptions global;
  global.saveDir = save;
  global.seed = 7;
  auto app = std::make_unique<rv::Application>(rv::Application::settingsFrom(global));
  rivora::registerGame(*app);
  return app;
}

rivora::RaceSim::Options race(int laps) {
  rivora::RaceSim::Options o;
  o.track = 0;
  o.method = rivora::PlayMethod::Normal;
  o.laps = laps;
  o.difficulty = 2;
  return o;
}

// A save folder holding the kept run of a finished race of `laps` laps on track 0.
std::filesystem::path saveWithGhost(int laps) {
  const std::filesystem::path save = std::filesystem::temp_directory_path() / "rivora-bench-ghost";
  std::filesystem::remove_all(save);
  {
    std::unique_ptr<rv::Application> app = application(save);
    rivora::RaceSim::Options o = race(laps);
    o.maxSeconds = 1800.f;  // nine laps take longer than the default allows
    rivora::RaceSim::run(*app, o);
  }
  rivora::GameData::reset();
  rivora::GlobalData::reset();
  return save;
}

void BM_RaceStepWithGhost(benchmark::State& state) {
  rv::Log::setThreshold(rv::LogLevel::Warning);
  // The ghost of a nine-lap race: it rides every step measured.
  const std::filesystem::path save = saveWithGhost(9);
  {
    std::unique_ptr<rv::Application> app = application(save);
    rivora::RaceSim sim(*app, race(9));
    sim.begin();
    while (!sim.racing() && sim.simSeconds() < 60.0) sim.frame();
    for (int i = 0; i < 500; ++i) sim.frame();
    const rivora::RaceGhost* ghost = rivora::RaceGhost::instance;
    if (!ghost || !ghost->hasGhost()) state.SkipWithError("no ghost rides the race");
    std::vector<double> micros;
    micros.reserve(static_cast<std::size_t>(state.max_iterations));
    const long long before = rv::test::allocationCount();
    for (auto _ : state) {
      const auto t0 = Clock::now();
      sim.frame();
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
  rivora::GameData::reset();
  rivora::GlobalData::reset();
  std::filesystem::remove_all(save);
}
BENCHMARK(BM_RaceStepWithGhost)->Unit(benchmark::kMicrosecond)->Iterations(5000);  // 100 s of racing

void BM_GhostFileSize(benchmark::State& state) {
  rv::Log::setThreshold(rv::LogLevel::Warning);
  const std::filesystem::path save = saveWithGhost(3);
  const std::filesystem::path file = rivora::GhostStore::fileFor(save, 0, "normal-3");
  std::error_code ec;
  const auto bytes = std::filesystem::file_size(file, ec);
  for (auto _ : state) benchmark::DoNotOptimize(bytes);
  state.counters["ghost_bytes"] = ec ? -1.0 : static_cast<double>(bytes);
  std::filesystem::remove_all(save);
}
BENCHMARK(BM_GhostFileSize)->Iterations(1);

}  // namespace

BENCHMARK_MAIN();
