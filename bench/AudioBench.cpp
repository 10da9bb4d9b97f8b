// The sound of a race: BM_AudioFrame times the audio work of one frame of a running six-bike race on track 0 — every
// bike's sources mirrored onto voices, the streamed pieces, and the player's engine synthesiser (bike 3 takes one) —
// through the silent backend, so the figure is ours and not a sound card's. Mean and p99 µs per frame, and heap
// allocations per frame (target 0).
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <memory>
#include <vector>

#include "GameModule.h"
#include "platform/app/Application.h"
#include "platform/app/CommandLine.h"
#include "platform/audio/AudioSystem.h"
#include "platform/audio/NullAudioBackend.h"
#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "sim/RaceSim.h"
#include "support/AllocationCounter.h"

namespace {

using Clock = std::chrono::steady_clock;

void BM_AudioFrame(benchmark::State& state) {
  rv::Log::setThreshold(rv::LogLevel::Warning);
  const std::filesystem::path save = std::filesystem::temp_directory_path() / "rivora-bench-audio";
  rv::GlobalOptions global;
  global.saveDir = save;
  global.seed = 7;
  auto app = std::make_unique<rv::Application>(rv::Application::settingsFrom(global));
  rivora::registerGame(*app);
  rivora::RaceSim::Options o;
  o.track = 0;
  o.laps = 9;
  o.bike = 4;  // idSound 3: the player's bike sounds through the synthesiser
  auto sim = std::make_unique<rivora::RaceSim>(*app, o);
  sim->begin();
  rv::AudioSystem audio(std::make_unique<rv::NullAudioBackend>());
  rv::Engine& engine = app->engine();
  // Into the race, with the sound running, so that every voice and stream is in its steady state.
  while (!sim->racing() && sim->simSeconds() < 60.0) {
    sim->frame();
    audio.update(engine, engine.time().unscaledDeltaTime);
  }
  for (int i = 0; i < 300; ++i) {
    sim->frame();
    audio.update(engine, engine.time().unscaledDeltaTime);
  }
  std::vector<double> micros;
  micros.reserve(static_cast<std::size_t>(state.max_iterations));
  long long allocations = 0;
  for (auto _ : state) {
    state.PauseTiming();
    sim->frame();
    state.ResumeTiming();
    const long long before = rv::test::allocationCount();
    const auto t0 = Clock::now();
    audio.update(engine, engine.time().unscaledDeltaTime);
    micros.push_back(std::chrono::duration<double, std::micro>(Clock::now() - t0).count());
    allocations += rv::test::allocationCount() - before;
  }
  std::sort(micros.begin(), micros.end());
  double sum = 0.0;
  for (double m : micros) sum += m;
  state.counters["mean_us"] = micros.empty() ? 0.0 : sum / static_cast<double>(micros.size());
  state.counters["p99_us"] = micros.empty() ? 0.0 : micros[micros.size() * 99 / 100];
  state.counters["voices"] = audio.voicesInUse();
  state.counters["allocs_per_frame"] =
      static_cast<double>(allocations) / static_cast<double>(std::max<std::int64_t>(1, state.iterations()));
  audio.detach();
  sim.reset();
  app.reset();
  std::filesystem::remove_all(save);
}
BENCHMARK(BM_AudioFrame)->Unit(benchmark::kMicrosecond)->Iterations(2000);  // 40 s of racing

}  // namespace

BENCHMARK_MAIN();
