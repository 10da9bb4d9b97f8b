// Watching a kept race: BM_ReplaySeekToMiddle times a seek from the start of a three-lap race's replay (track 0,
// six bikes) to its middle, as `rivora play --replay` does for a seek backwards and `rivora screenshot --replay`
// for its picture: the race is run again from its load without drawing. Reported: wall seconds per seek and
// replay seconds run per wall second.
#include <benchmark/benchmark.h>

#include <chrono>
#include <filesystem>
#include <memory>
#include <optional>

#include "GameModule.h"
#include "core/GameData.h"
#include "core/GlobalData.h"
#include "platform/app/Application.h"
#include "platform/app/CommandLine.h"
#include "platform/core/Log.h"
#include "sim/RaceSim.h"
#include "sim/ReplayPlayback.h"

namespace {

std::unique_ptr<rv::Application> application(const std::filesystem::path& save) {
  rv::GlobalOptions global;
  global.saveDir = save;
  global.seed = 7;
  auto app = std::make_unique<rv::Application>(rv::Application::settingsFrom(global));
  rivora::registerGame(*app);
  return app;
}

void BM_ReplaySeekToMiddle(benchmark::State& state) {
  rv::Log::setThreshold(rv::LogLevel::Warning);
  const std::filesystem::path save = std::filesystem::temp_directory_path() / "rivora-bench-watch";
  const std::filesystem::path scratch = std::filesystem::temp_directory_path() / "rivora-bench-watch-scratch";
  std::filesystem::remove_all(save);
  std::string name;
  {
    std::unique_ptr<rv::Application> app = application(save);
    rivora::RaceSim::Options o;
    o.track = 0;
    o.method = rivora::PlayMethod::Normal;
    o.laps = 3;
    name = rivora::RaceSim::run(*app, o).value("replayFile", "");
  }
  rivora::GameData::reset();
  rivora::GlobalData::reset();
  std::unique_ptr<rv::Application> app = application(scratch);
  std::string error;
  std::optional<rivora::ReplayFile> replay = rivora::ReplayPlayback::load(*app, save, name, error);
  if (!replay) {
    state.SkipWithError(("no replay: " + error).c_str());
    return;
  }
  rivora::ReplayPlayback playback(*app, std::move(*replay));
  double wall = 0.0, played = 0.0;
  for (auto _ : state) {
    const auto t0 = std::chrono::steady_clock::now();
    playback.begin();
    playback.seekTo(playback.totalSeconds() / 2.0);
    wall += std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count();
    played += playback.seconds();
  }
  state.counters["seek_wall_s"] = wall / static_cast<double>(state.iterations());
  state.counters["replay_s_per_wall_s"] = wall > 0.0 ? played / wall : 0.0;
  state.counters["replay_s"] = playback.totalSeconds();
  app.reset();
  rivora::GameData::reset();
  rivora::GlobalData::reset();
  std::filesystem::remove_all(save);
  std::filesystem::remove_all(scratch);
}
BENCHMARK(BM_ReplaySeekToMiddle)->Unit(benchmark::kMillisecond)->Iterations(3);

}  // namespace

BENCHMARK_MAIN();
