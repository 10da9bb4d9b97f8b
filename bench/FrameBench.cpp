// One engine frame over N objects with three components each: the cost of the frame loop per component call, and
// the heap allocations a steady frame makes (there must be none).
#include <benchmark/benchmark.h>

#include "platform/core/Engine.h"
#include "support/AllocationCounter.h"

namespace {

struct Spinner : rv::Behaviour<Spinner> {
  float angle = 0.f;
  void update() override { angle += time().deltaTime * 90.f; }
};

struct Mover : rv::Behaviour<Mover> {
  void update() override { transform().setLocalPosition(transform().localPosition() + rv::Vector3{0.f, 0.f, 0.01f}); }
};

struct Watcher : rv::Behaviour<Watcher> {
  float seen = 0.f;
  void lateUpdate() override { seen = transform().position().z; }
};

void BM_FrameUpdate(benchmark::State& state) {
  const int objects = static_cast<int>(state.range(0));
  rv::Engine engine;
  for (int i = 0; i < objects; ++i) {
    rv::GameObject& o = engine.createObject("o");
    o.addComponent<Spinner>();
    o.addComponent<Mover>();
    o.addComponent<Watcher>();
  }
  for (int i = 0; i < 10; ++i) engine.frame(1.f / 60.f);  // starts, first merges, warm caches

  const long long before = rv::test::allocationCount();
  long long frames = 0;
  for (auto _ : state) {
    engine.frame(1.f / 60.f);
    ++frames;
  }
  const long long allocations = rv::test::allocationCount() - before;
  // Each frame calls fixedUpdate, update and lateUpdate on every component (about one fixed step per frame).
  const double calls = static_cast<double>(frames) * objects * 3 * 3;
  state.counters["allocs_per_frame"] = frames ? static_cast<double>(allocations) / static_cast<double>(frames) : 0.0;
  // An inverted rate is seconds per call, printed with an SI prefix (ns).
  state.counters["time_per_component_call"] =
      benchmark::Counter(calls, benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}
BENCHMARK(BM_FrameUpdate)->Arg(1000)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
