// One frame of the VR ride: the "VRMode" scene ridden by the autopilot (steering, traffic waves, coins, oil cans,
// the road's leapfrog, the barriers, the pools' recycling), nothing drawn. Reports µs per frame and the heap
// allocations per frame, which must be none: everything the ride uses exists before it starts. A ride that a car
// ends runs on as the game's does: the crash, the completion panel's count-up and its restart.
//
// Argument 0: that ride, events and all (each coin writes the diamonds into the saved progress; each crash brings
// the completion panel, which saves, counts up and restarts the ride). Argument 1: the riding between those events:
// the rider's trigger box off, so nothing is picked up or hit, while the traffic, coins, cans, road and pools all
// run; this is the frame that must allocate nothing.
//
// The autopilot is the frame's input source and plans its steering when the frame polls it; a player's keys cost
// nothing there, so its time is measured apart (autopilot_us) and left out of the ride's (ride_us, the figure that
// matters for the game).
#include <benchmark/benchmark.h>

#include <chrono>
#include <filesystem>
#include <vector>

#include "GameModule.h"
#include "core/DataCommands.h"
#include "platform/app/Application.h"
#include "platform/app/CommandLine.h"
#include "platform/core/Engine.h"
#include "platform/input/InputEventSource.h"
#include "sim/VRAutopilot.h"
#include "support/AllocationCounter.h"
#include "vr/VRCameraController.h"
#include "vr/VRTriggerBox.h"

namespace {

// Hands the autopilot's events on and adds up the time it takes to decide them.
class TimedSource final : public rv::InputEventSource {
 public:
  explicit TimedSource(rv::InputEventSource& inner) : inner_(inner) {}
  void poll(std::vector<rv::InputEvent>& out) override {
    const long long made = rv::test::allocationCount();
    const auto t0 = std::chrono::steady_clock::now();
    inner_.poll(out);
    seconds += std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count();
    allocations += rv::test::allocationCount() - made;
  }
  double seconds = 0.0;
  long long allocations = 0;

 private:
  rv::InputEventSource& inner_;
};

void BM_VRFrame(benchmark::State& state) {
  const bool untouched = state.range(0) != 0;
  rv::GlobalOptions options;
  options.saveDir = std::filesystem::temp_directory_path() / "rivora-bench-vr";
  options.seed = 7;
  rv::Application app(rv::Application::settingsFrom(options));
  rivora::registerGame(app);
  rivora::initialiseGameData(app.resources(), app.saveDir());
  rv::Engine& engine = app.engine();
  rivora::VRAutopilot autopilot(engine);
  TimedSource timed(autopilot);
  app.setInputSource(&timed);
  engine.loadScene("VRMode");
  const float dt = engine.time().fixedDeltaTime;
  auto frame = [&] { engine.frame(dt); };
  for (int i = 0; i < 2; ++i) frame();  // the scene up and started
  if (untouched) rivora::VRCameraController::instance->triggerBox->setEnabled(false);
  // 20 s of riding: the first waves, coins and cans placed and recycled, every list at its size.
  for (int i = 0; i < 1000; ++i) frame();

  const long long before = rv::test::allocationCount();
  long long frames = 0;
  timed.seconds = 0.0;
  timed.allocations = 0;
  const auto t0 = std::chrono::steady_clock::now();
  for (auto _ : state) {
    frame();
    ++frames;
  }
  const double total = std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count();
  const long long allocations = rv::test::allocationCount() - before;
  const double perFrame = frames ? 1e6 / static_cast<double>(frames) : 0.0;
  state.counters["autopilot_us"] = timed.seconds * perFrame;
  state.counters["ride_us"] = (total - timed.seconds) * perFrame;
  // The ride's own allocations; the autopilot's (its view of the road) apart.
  state.counters["allocs_per_frame"] =
      frames ? static_cast<double>(allocations - timed.allocations) / static_cast<double>(frames) : 0.0;
  state.counters["autopilot_allocs"] = static_cast<double>(timed.allocations);
  state.counters["crashes"] = rivora::VRCameraController::instance ? rivora::VRCameraController::instance->crashes : 0;
  app.setInputSource(nullptr);
}
BENCHMARK(BM_VRFrame)->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
