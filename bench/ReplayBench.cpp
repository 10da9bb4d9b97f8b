// Replays: BM_ReplayFile records a 3-lap race on track 0 and reports its replay's size on disk (sealed) and inside
// the seal, and how long encoding and decoding take; BM_ReplayRun runs that replay again as `rivora replay` does,
// as simulated seconds per wall second (compare BM_HeadlessRace), and says whether it matched.
#include <benchmark/benchmark.h>

#include <chrono>
#include <filesystem>
#include <memory>

#include "GameModule.h"
#include "core/ReplayFile.h"
#include "platform/app/Application.h"
#include "platform/app/CommandLine.h"
#include "platform/core/Log.h"
#include "platform/prefs/PrefsFiles.h"
#include "sim/RaceSim.h"
#include "sim/ReplaySim.h"

namespace {

using Clock = std::chrono::steady_clock;

// Builds a game application whose progress goes to the given directory. The seed is fixed at 7, so
// the recording and each later run of it start from the same settings.
std::unique_ptr<rv::Application> makeApp(const std::filesystem::path& save) {
  rv::GlobalOptions global;
  global.saveDir = save;
  global.seed = 7;
  auto app = std::make_unique<rv::Application>(rv::Application::settingsFrom(global));
  rivora::registerGame(*app);
  return app;
}

// The replay of a 3-lap race on track 0, recorded once.
const rivora::ReplayFile& threeLapReplay() {
  // The static runs this lambda on the first call only, so both benchmarks share one recording.
  // They call it ahead of their loops, which keeps the cost of the race out of the timings.
  static const rivora::ReplayFile replay = [] {
    const std::filesystem::path save = std::filesystem::temp_directory_path() / "rivora-bench-replay";
    std::unique_ptr<rv::Application> app = makeApp(save);
    rivora::RaceSim::Options o;
    o.track = 0;
    o.method = rivora::PlayMethod::Normal;
    o.laps = 3;
    rivora::RaceSim sim(*app, o);
    sim.begin();
    sim.runToEnd();
    rivora::ReplayFile r = rivora::ReplaySim::capture(*app, sim);
    app.reset();
    std::filesystem::remove_all(save);
    return r;
  }();
  return replay;
}

void BM_ReplayFile(benchmark::State& state) {
  rv::Log::setThreshold(rv::LogLevel::Warning);
  const rivora::ReplayFile& replay = threeLapReplay();
  const std::filesystem::path dir = std::filesystem::temp_directory_path() / "rivora-bench-replay-file";
  std::filesystem::create_directories(dir);
  std::string error;
  rivora::ReplayFile::write(dir / "race.rvreplay", replay, error);
  std::size_t inside = 0;
  // Only encoding and decoding are timed: the file is written before the loop and its size is read
  // after it.
  for (auto _ : state) {
    const std::string bytes = rivora::ReplayFile::encode(replay);
    const rivora::ReplayFile::Read back = rivora::ReplayFile::decode(bytes);
    // Keeps the compiler from dropping the decode, whose result is otherwise unused.
    benchmark::DoNotOptimize(back.replay);
    inside = bytes.size();
  }
  state.counters["file_bytes"] = static_cast<double>(std::filesystem::file_size(dir / "race.rvreplay"));
  state.counters["payload_bytes"] = static_cast<double>(inside);
  state.counters["frames"] = static_cast<double>(replay.frames.frameCount());
  state.counters["race_seconds"] = replay.header.levelTime;
  std::filesystem::remove_all(dir);
}
BENCHMARK(BM_ReplayFile)->Unit(benchmark::kMillisecond)->Iterations(20);

void BM_ReplayRun(benchmark::State& state) {
  rv::Log::setThreshold(rv::LogLevel::Warning);
  const rivora::ReplayFile& replay = threeLapReplay();
  double simulated = 0.0, wall = 0.0;
  // Each pass gets a new application and deletes its save directory afterwards, so no saved
  // progress carries over into the next pass.
  for (auto _ : state) {
    const std::filesystem::path save = std::filesystem::temp_directory_path() / "rivora-bench-replay-run";
    std::unique_ptr<rv::Application> app = makeApp(save);
    // The clock covers the replay run alone. The library's own time per iteration also includes
    // building the application and the cleanup, so it is longer than what goes into wall.
    const auto t0 = Clock::now();
    const nlohmann::json report = rivora::ReplaySim::run(*app, replay);
    wall += std::chrono::duration<double>(Clock::now() - t0).count();
    simulated += report["simSeconds"].get<double>();
    state.counters["matches"] = report["replay"]["matches"].get<bool>() ? 1.0 : 0.0;
    app.reset();
    std::filesystem::remove_all(save);
  }
  // Both sums run over all passes: three passes of 90 simulated seconds at 1.5 wall seconds each
  // give 270 / 4.5 = 60. The check avoids a division by zero.
  state.counters["realtime_factor"] = wall > 0.0 ? simulated / wall : 0.0;
}
BENCHMARK(BM_ReplayRun)->Unit(benchmark::kMillisecond)->Iterations(3);

}  // namespace

BENCHMARK_MAIN();
