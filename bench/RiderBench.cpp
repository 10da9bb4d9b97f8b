// BM_RiderFrame: the rider work of one frame of a six-bike race on track 0 — each rider's BikeAnimation step, its
// animation controller (states, pose blend, the four limbs' inverse kinematics) and the CPU skinning of its mesh —
// in µs per frame, with heap allocations per frame (target 0).
#include <benchmark/benchmark.h>

#include <algorithm>
#include <filesystem>
#include <memory>
#include <vector>

#include "GameModule.h"
#include "bike/BikeAnimation.h"
#include "platform/anim/AnimationController.h"
#include "platform/anim/SkinnedMeshRenderer.h"
#include "platform/app/Application.h"
#include "platform/app/CommandLine.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/Scene.h"
#include "sim/RaceSim.h"
#include "support/AllocationCounter.h"

namespace {

struct Rider {
  rivora::BikeAnimation* animation;
  rv::AnimationController* controller;
  rv::SkinnedMeshRenderer* skin;
};

void collect(rv::GameObject& o, std::vector<Rider>& out) {
  if (auto* a = o.getComponent<rivora::BikeAnimation>())
    out.push_back({a, a->animator, a->playerSkinnedMesh});
  for (rv::Transform* c : o.transform().children()) collect(c->gameObject(), out);
}

void BM_RiderFrame(benchmark::State& state) {
  rv::Log::setThreshold(rv::LogLevel::Warning);
  const auto save = std::filesystem::temp_directory_path() / "rivora-bench-rider";
  rv::GlobalOptions global;
  global.saveDir = save;
  global.seed = 7;
  auto app = std::make_unique<rv::Application>(rv::Application::settingsFrom(global));
  rivora::registerGame(*app);
  rivora::RaceSim::Options o;
  o.track = 0;
  o.laps = 9;
  auto sim = std::make_unique<rivora::RaceSim>(*app, o);
  sim->begin();
  while (!sim->racing() && sim->simSeconds() < 60.0) sim->frame();
  for (int i = 0; i < 300; ++i) sim->frame();  // riding, steering, some in the air

  std::vector<Rider> riders;
  for (const auto& obj : app->engine().activeScene().objects())
    if (!obj->transform().parent()) collect(*obj, riders);
  const float dt = 0.02f;
  const long long before = rv::test::allocationCount();
  for (auto _ : state) {
    for (const Rider& r : riders) {
      r.animation->update();
      if (r.controller && r.controller->enabled()) r.controller->evaluate(dt);
      if (r.skin) r.skin->skin();
    }
  }
  const long long allocations = rv::test::allocationCount() - before;
  state.counters["riders"] = static_cast<double>(riders.size());
  state.counters["allocs_per_frame"] =
      static_cast<double>(allocations) / static_cast<double>(std::max<std::int64_t>(1, state.iterations()));
  sim.reset();
  app.reset();
  std::filesystem::remove_all(save);
}
BENCHMARK(BM_RiderFrame)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
