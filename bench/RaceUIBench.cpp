// One race frame of the HUD: the read-outs updated from a moving bike and a running clock, then the whole panel
// drawn by the UI overlay into a device that records nothing. Reports µs per frame and heap allocations per frame
// (a steady HUD must make none, even while its numbers change).
#include <benchmark/benchmark.h>

#include <filesystem>
#include <memory>

#include "AllocationCounter.h"
#include "bike/BikeControl.h"
#include "core/GlobalData.h"
#include "platform/app/Application.h"
#include "platform/app/CommandLine.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/render/RenderDevice.h"
#include "platform/ui/UIRoot.h"
#include "platform/ui/UiRenderer.h"
#include "race/GameController.h"
#include "ui/UIPlay.h"

namespace {

// Takes the overlay's batches and keeps nothing: only the HUD's own work is measured.
class DiscardDevice : public rv::RenderDevice {
 public:
  long long quads = 0;
  void beginFrame(int, int) override {}
  void beginView(const rv::ViewState&) override {}
  void drawSky(const rv::Material&) override {}
  void drawMesh(const rv::DrawItem&) override {}
  void drawQuads(const rv::Material*, rv::ShaderKind, const rv::QuadVertex*, int count) override { quads += count; }
  void endView() override {}
  void endFrame() override {}
  bool readPixels(const rv::RenderTexture*, std::shared_ptr<rv::Texture>&) override { return false; }
  bool drawsPixels() const override { return false; }
};

void BM_RaceUIFrame(benchmark::State& state) {
  rivora::GlobalData::reset();
  rivora::GlobalData::laps = 3;
  rv::GlobalOptions options;
  options.saveDir = std::filesystem::temp_directory_path() / "rivora-bench-race-ui";
  rv::Application app(rv::Application::settingsFrom(options));
  rv::Engine& engine = app.engine();
  engine.screen().width = 1280;
  engine.screen().height = 720;
  rv::GameObject& root = engine.createObject("UIRoot");
  root.addComponent<rv::UIRoot>();
  engine.beginConstruction();
  auto* controller = engine.createObject("GameController").addComponent<rivora::GameController>();
  controller->setEnabled(false);  // the clock is moved here, not by a race
  engine.endConstruction();
  auto* bike = engine.createObject("Player").addComponent<rivora::BikeControl>();
  bike->setEnabled(false);
  controller->playerMoto = bike;
  controller->startRace = true;
  auto* hud = engine.createObject("UIPlay", &root.transform()).addComponent<rivora::UIPlay>();
  hud->init();
  DiscardDevice device;
  rv::UiRenderer overlay;

  float t = 0.f;
  auto frame = [&] {
    t += 1.f / 60.f;
    bike->speed = 60.f + 40.f * (t - static_cast<float>(static_cast<int>(t)));  // the speed read-out changes
    bike->motorRPM = 2000.f + 3000.f * (bike->speed / 100.f);
    bike->currentGear = 2 + static_cast<int>(t) % 3;
    controller->levelTime = t;
    engine.frame(1.f / 60.f);
    overlay.drawOverlay(device, engine, 1280, 720);
  };
  for (int i = 0; i < 120; ++i) frame();  // panels laid out, fonts baked, text buffers at their longest

  const long long before = rv::bench::allocationCount();
  long long frames = 0;
  for (auto _ : state) {
    frame();
    ++frames;
  }
  const long long allocations = rv::bench::allocationCount() - before;
  state.counters["allocs_per_frame"] = frames ? static_cast<double>(allocations) / static_cast<double>(frames) : 0.0;
  state.counters["widgets"] = overlay.widgetsDrawn();
}
BENCHMARK(BM_RaceUIFrame)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
