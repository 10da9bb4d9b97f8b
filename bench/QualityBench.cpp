// The quality presets' cost: BM_RenderRaceFramePreset/N times chase-camera frames of a six-bike race on track 0 at
// 1280 × 720 offscreen at preset N (0 low, 1 medium, 2 high: what BM_RenderRaceFrame draws), each at the full
// render scale, through the settings file a player would have (quality, renderScale, the dynamic scale off), so
// the race scene puts the preset on itself as in a game. BM_RenderRaceFrameAuto runs the automatic choice's
// measurement on this machine (each candidate preset and scale timed over a short stretch of the race) and then
// times the chosen one: its counters say which preset and render scale it chose. Medians of per-frame wall time
// with glFinish; llvmpipe runs on four threads (LP_NUM_THREADS=4) unless the environment says otherwise.
#include <benchmark/benchmark.h>
#include <epoxy/gl.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <vector>

#include "GameModule.h"
#include "OffscreenGl.h"
#include "core/AutoQuality.h"
#include "core/GameSettings.h"
#include "platform/app/Application.h"
#include "platform/app/CommandLine.h"
#include "platform/app/Window.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/Transform.h"
#include "platform/prefs/PlainPrefs.h"
#include "platform/render/Camera.h"
#include "platform/render/GlRenderDevice.h"
#include "platform/render/RenderScale.h"
#include "platform/render/Renderer.h"
#include "race/SceneLoader.h"
#include "sim/RaceSim.h"

namespace {

using Clock = std::chrono::steady_clock;

// A seeded race past its start, drawn by the engine's renderer into an offscreen window, with the settings file
// holding `preset` and `scale`.
struct QualityScene {
  std::filesystem::path save;
  rivora::bench::OffscreenGl gl;  // goes last, after the game that drew with it
  std::unique_ptr<rv::Application> app;
  std::unique_ptr<rivora::RaceSim> sim;
  rv::GameObject* cameraObject = nullptr;
  bool ok = false;

  QualityScene(int preset, float scale) {
    if (!gl.open()) return;
    save = std::filesystem::temp_directory_path() / "rivora-quality-bench-save";
    std::filesystem::remove_all(save);
    {
      rv::PlainPrefs settings(save);
      rivora::GameSettings::setInt(settings, rivora::GameSettings::QUALITY, preset);
      rivora::GameSettings::setInt(settings, rivora::GameSettings::RENDER_SCALE, static_cast<int>(std::lround(scale * 100.f)));
      rivora::GameSettings::setInt(settings, rivora::GameSettings::DYNAMIC_SCALE, 0);
      if (!settings.save()) return;
    }
    app = rivora::bench::gameOn(save, 7, gl.window.get());  // on the settings just written
    sim = rivora::bench::raceUnderWay(*app);
    ok = sim != nullptr;
    if (!ok) return;
    cameraObject = rivora::bench::mainOrBenchCamera(app->engine());
    placeCamera();
    gl.renderer->render(app->engine());  // uploads here, not in the timed frames
    glFinish();
  }
  ~QualityScene() {
    sim.reset();
    app.reset();
    rv::RenderScale::current() = rv::RenderScale{};
    if (!save.empty()) std::filesystem::remove_all(save);
  }
  QualityScene(const QualityScene&) = delete;
  QualityScene& operator=(const QualityScene&) = delete;

  void placeCamera() { rivora::bench::placeBenchCamera(*cameraObject); }
  // Milliseconds to draw the race's next frame.
  double frameMs() {
    sim->frame();
    placeCamera();
    const auto t0 = Clock::now();
    gl.renderer->render(app->engine());
    glFinish();
    return std::chrono::duration<double, std::milli>(Clock::now() - t0).count();
  }
};

double median(std::vector<double> v) {
  if (v.empty()) return 0.0;
  std::nth_element(v.begin(), v.begin() + static_cast<std::ptrdiff_t>(v.size() / 2), v.end());
  return v[v.size() / 2];
}

void timeFrames(benchmark::State& state, QualityScene& s) {
  std::vector<double> ms;
  for (auto _ : state) {
    state.PauseTiming();
    const double one = s.frameMs();  // the frame is drawn untimed by the library; its own clock is what counts
    state.ResumeTiming();
    ms.push_back(one);
  }
  const double m = median(ms);
  state.counters["ms_per_frame"] = m;
  state.counters["fps"] = m > 0.0 ? 1000.0 / m : 0.0;
  state.counters["draw_calls"] = s.gl.renderer->stats().drawCalls;
  state.counters["render_scale"] = rv::RenderScale::current().clamped();
}

void BM_RenderRaceFramePreset(benchmark::State& state) {
  rv::Log::setThreshold(rv::LogLevel::Warning);
  QualityScene s(static_cast<int>(state.range(0)), 1.f);
  if (!s.ok) {
    state.SkipWithError("no offscreen GL context or no race");
    return;
  }
  timeFrames(state, s);
  state.counters["preset"] = static_cast<double>(state.range(0));
}
BENCHMARK(BM_RenderRaceFramePreset)->Arg(0)->Arg(1)->Arg(2)->Unit(benchmark::kMillisecond)->Iterations(150);

void BM_RenderRaceFrameAuto(benchmark::State& state) {
  rv::Log::setThreshold(rv::LogLevel::Warning);
  // The measurement: 40 frames of each candidate, as the game's first start would.
  const rivora::AutoQuality::Choice choice = rivora::AutoQuality::choose([](int preset, float scale) {
    QualityScene probe(preset, scale);
    if (!probe.ok) return 0.f;
    std::vector<double> ms;
    for (int i = 0; i < 40; ++i) ms.push_back(probe.frameMs());
    return static_cast<float>(median(ms) / 1000.0);
  });
  QualityScene s(choice.preset, choice.scale);
  if (!s.ok) {
    state.SkipWithError("no offscreen GL context or no race");
    return;
  }
  timeFrames(state, s);
  state.counters["preset"] = choice.preset;
  state.counters["chosen_scale"] = choice.scale;
  state.counters["measured_ms"] = choice.frameSeconds * 1000.0;
}
BENCHMARK(BM_RenderRaceFrameAuto)->Unit(benchmark::kMillisecond)->Iterations(150);

}  // namespace

BENCHMARK_MAIN();
