// One race frame of the HUD: the read-outs updated from a moving bike and a running clock, then the whole panel
// drawn by the UI overlay into a device that records nothing. Reports µs per frame and heap allocations per frame
// (a steady HUD must make none, even while its numbers change). Argument 0: the desktop HUD; 1: the touch
// controls shown, with one thumb holding the throttle, the other sliding on the steering and a third finger tapping
// the camera button now and then.
#include <benchmark/benchmark.h>

#include <filesystem>
#include <memory>
#include <vector>

#include "bike/BikeControl.h"
#include "core/GlobalData.h"
#include "platform/app/Application.h"
#include "platform/app/CommandLine.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/input/InputEventSource.h"
#include "platform/ui/UIButton.h"
#include "platform/ui/UIWidget.h"
#include "platform/render/RenderDevice.h"
#include "platform/ui/UIRoot.h"
#include "platform/ui/UiRenderer.h"
#include "race/GameController.h"
#include "support/AllocationCounter.h"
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

// Hands the events given for the next frame to the input.
class Fingers final : public rv::InputEventSource {
 public:
  std::vector<rv::InputEvent> next;
  void poll(std::vector<rv::InputEvent>& out) override {
    out.insert(out.end(), next.begin(), next.end());
    next.clear();
  }
};

rv::Vector2 centreOf(const rv::Component* c) {
  rv::Vector3 corners[4];
  c->gameObject().getComponent<rv::UIWidget>()->worldCorners(corners);
  return {(corners[0].x + corners[2].x) / 2.f, (corners[0].y + corners[2].y) / 2.f};
}

void BM_RaceUIFrame(benchmark::State& state) {
  const bool touch = state.range(0) != 0;
  rivora::UIPlay::touchControls = touch;
  rivora::GlobalData::reset();
  rivora::GlobalData::laps = 3;
  rv::GlobalOptions options;
  options.saveDir = std::filesystem::temp_directory_path() / "rivora-bench-race-ui";
  rv::Application app(rv::Application::settingsFrom(options));
  Fingers fingers;
  fingers.next.reserve(8);
  app.setInputSource(&fingers);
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
  long long n = 0;
  auto frame = [&] {
    t += 1.f / 60.f;
    ++n;
    if (touch && n > 2 && hud->btAddSpeed && hud->btnLeft && hud->btnCameraSwitch) {  // laid out by now
      const rv::Vector2 steer = centreOf(hud->btnLeft) + rv::Vector2{10.f * static_cast<float>(n % 3), 0.f};
      if (n == 3) {
        fingers.next.push_back(rv::InputEvent::touchBegin(0, centreOf(hud->btAddSpeed)));
        fingers.next.push_back(rv::InputEvent::touchBegin(1, steer));
      } else {
        fingers.next.push_back(rv::InputEvent::touchMove(1, steer));
      }
      if (n % 30 == 0) fingers.next.push_back(rv::InputEvent::touchBegin(2, centreOf(hud->btnCameraSwitch)));
      if (n % 30 == 1) fingers.next.push_back(rv::InputEvent::touchEnd(2, centreOf(hud->btnCameraSwitch)));
    }
    bike->speed = 60.f + 40.f * (t - static_cast<float>(static_cast<int>(t)));  // the speed read-out changes
    bike->motorRPM = 2000.f + 3000.f * (bike->speed / 100.f);
    bike->currentGear = 2 + static_cast<int>(t) % 3;
    controller->levelTime = t;
    engine.frame(1.f / 60.f);
    overlay.drawOverlay(device, engine, 1280, 720);
  };
  for (int i = 0; i < 120; ++i) frame();  // panels laid out, fonts baked, text buffers at their longest

  const long long before = rv::test::allocationCount();
  long long frames = 0;
  for (auto _ : state) {
    frame();
    ++frames;
  }
  const long long allocations = rv::test::allocationCount() - before;
  state.counters["allocs_per_frame"] = frames ? static_cast<double>(allocations) / static_cast<double>(frames) : 0.0;
  state.counters["widgets"] = overlay.widgetsDrawn();
  rivora::UIPlay::touchControls = false;
}
BENCHMARK(BM_RaceUIFrame)->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
