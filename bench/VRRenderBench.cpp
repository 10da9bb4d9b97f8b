// Drawing the VR ride: BM_RenderVRFrame times frames of the "VRMode" scene at 1280 × 720 offscreen through the
// engine's renderer in the stereo view (the rider's camera drawn once per eye into the eye image, then the lens
// mesh of 2 × 40 × 40 vertices onto the screen); BM_RenderVRFrameFlat draws the same ride in the single view (the
// rider's camera straight to the screen), the floor to compare with. Medians of ms per frame with glFinish, fps,
// draw calls and heap allocations per frame; the HUD overlay is not drawn, as in the race's render benchmark. When
// both ran, the stereo view's cost against the single view's goes to stderr. Each benchmark rides its own seeded
// ride and steps it frame by frame outside the timed part. llvmpipe runs on four threads unless LP_NUM_THREADS
// says otherwise (run it with LP_NUM_THREADS=2 and =4 to compare).
#include <benchmark/benchmark.h>
#include <epoxy/gl.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <vector>

#include "GameModule.h"
#include "OffscreenGl.h"
#include "core/DataCommands.h"
#include "platform/app/Application.h"
#include "platform/app/CommandLine.h"
#include "platform/app/Window.h"
#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/render/GlRenderDevice.h"
#include "platform/render/Renderer.h"
#include "support/AllocationCounter.h"
#include "vr/PostRender.h"
#include "vr/VRGameController.h"

namespace {

using Clock = std::chrono::steady_clock;
constexpr float FRAME = 0.02f;  // s, the headless frame

// One benchmark's world: an offscreen window, the engine's renderer and a seeded VR ride a few seconds in.
struct Ride {
  std::filesystem::path save;
  rivora::bench::OffscreenGl gl;  // goes last, after the game that drew with it
  std::unique_ptr<rv::Application> app;
  bool ok = false;

  explicit Ride(bool flat) {
    if (!gl.open()) return;
    save = std::filesystem::temp_directory_path() / "rivora-vr-render-bench-save";
    app = rivora::bench::gameOnFreshSave(save, 7, gl.window.get());
    if (!rivora::initialiseGameData(app->resources(), app->saveDir())) return;
    app->engine().loadScene("VRMode");
    app->engine().frame(FRAME);
    app->engine().frame(FRAME);
    rivora::PostRender* stereo = app->engine().findObjectOfType<rivora::PostRender>();
    if (!stereo || !rivora::VRGameController::instance) return;
    stereo->setFlatView(flat, false);
    for (int i = 0; i < 100; ++i) app->engine().frame(FRAME);  // riding, with traffic ahead
    ok = true;
  }
  ~Ride() {
    app.reset();
    if (!save.empty()) std::filesystem::remove_all(save);
  }
  Ride(const Ride&) = delete;
  Ride& operator=(const Ride&) = delete;
};

std::vector<double> stereoRuns, flatRuns;

double median(std::vector<double>& ms) {
  if (ms.empty()) return 0.0;
  std::nth_element(ms.begin(), ms.begin() + static_cast<std::ptrdiff_t>(ms.size() / 2), ms.end());
  return ms[ms.size() / 2];
}

void renderFrames(benchmark::State& state, bool flat) {
  rv::Log::setThreshold(rv::LogLevel::Warning);
  Ride r(flat);
  if (!r.ok) {
    state.SkipWithError("no offscreen GL context or no VR ride");
    return;
  }
  r.gl.renderer->render(r.app->engine());  // uploads happen here, not in the measured frames
  glFinish();
  std::vector<double> frames;
  frames.reserve(static_cast<std::size_t>(state.max_iterations));
  long long allocations = 0;
  for (auto _ : state) {
    state.PauseTiming();
    r.app->engine().frame(FRAME);
    state.ResumeTiming();
    const long long before = rv::test::allocationCount();
    const auto t0 = Clock::now();
    r.gl.renderer->render(r.app->engine());
    glFinish();
    frames.push_back(std::chrono::duration<double, std::milli>(Clock::now() - t0).count());
    allocations += rv::test::allocationCount() - before;
  }
  const double n = static_cast<double>(std::max<std::int64_t>(1, state.iterations()));
  const double ms = median(frames);
  (flat ? flatRuns : stereoRuns).push_back(ms);
  state.counters["ms_per_frame"] = ms;
  state.counters["fps"] = ms > 0.0 ? 1000.0 / ms : 0.0;
  state.counters["views"] = r.gl.renderer->stats().views;
  state.counters["draw_calls"] = r.gl.renderer->stats().drawCalls;
  state.counters["allocs_per_frame"] = static_cast<double>(allocations) / n;
}

void BM_RenderVRFrame(benchmark::State& state) { renderFrames(state, false); }
void BM_RenderVRFrameFlat(benchmark::State& state) { renderFrames(state, true); }
BENCHMARK(BM_RenderVRFrame)->Unit(benchmark::kMillisecond)->Iterations(300);
BENCHMARK(BM_RenderVRFrameFlat)->Unit(benchmark::kMillisecond)->Iterations(300);

}  // namespace

int main(int argc, char** argv) {
  benchmark::Initialize(&argc, argv);
  if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  if (!stereoRuns.empty() && !flatRuns.empty()) {
    const double stereo = median(stereoRuns), flat = median(flatRuns);
    const char* threads = std::getenv("LP_NUM_THREADS");
    std::fprintf(stderr, "stereo %.2f ms (%.0f fps), single view %.2f ms (%.0f fps): stereo costs %.2f x the single view"
                         " (llvmpipe threads: %s)\n",
                 stereo, stereo > 0.0 ? 1000.0 / stereo : 0.0, flat, flat > 0.0 ? 1000.0 / flat : 0.0,
                 flat > 0.0 ? stereo / flat : 0.0, threads ? threads : "4");
  }
  return 0;
}
