/*
 * Picks a preset and render scale for this machine by running real races and timing how long they
 * take to draw. runIfDue decides from the stored settings whether to measure, then hands measure
 * to AutoQuality::choose as a callback. Each call drives a scratch application through a RaceSim
 * into the shared window, whose screen binding is given back afterwards.
 */
#include "sim/QualityProbe.h"

#include <algorithm>
#include <chrono>
#include <cmath>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include <epoxy/gl.h>
#include <unistd.h>

#include "core/GameSettings.h"
#include "platform/app/Application.h"
#include "platform/app/CommandLine.h"
#include "platform/app/Window.h"
#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/prefs/PlainPrefs.h"
#include "platform/render/RenderDevice.h"
#include "platform/render/RenderScale.h"
#include "platform/render/Renderer.h"
#include "sim/GameLaunch.h"
#include "sim/RaceSim.h"
#include "sim/RaceView.h"

namespace rivora {
namespace {

// Seconds a frame of a race takes at `preset` and `scale`, drawn into the window's renderer without being shown:
// the median of framesPerCandidate frames once the race runs. 0 when the race could not be set up.
float measure(rv::CommandContext& context, RaceView& view, int preset, float scale) {
  // The process id in the name keeps two running copies out of each other's scratch folder.
  const std::filesystem::path scratch =
      std::filesystem::temp_directory_path() / ("rivora-quality-probe-" + std::to_string(::getpid()));
  std::error_code ec;
  std::filesystem::remove_all(scratch, ec);
  {
    // The candidate reaches the scratch application through its settings file, so it has to be on
    // disk before that application is built. A scale of 0.75 is stored as 75.
    rv::PlainPrefs settings(scratch);
    GameSettings::setInt(settings, GameSettings::QUALITY, preset);
    GameSettings::setInt(settings, GameSettings::RENDER_SCALE, static_cast<int>(std::lround(scale * 100.f)));
    GameSettings::setInt(settings, GameSettings::DYNAMIC_SCALE, 0);
    if (!settings.save()) return 0.f;
  }
  rv::Application::Settings s = context.app.settings();
  s.saveDir = scratch;
  std::vector<double> ms;
  {
    rv::Application app(s);
    if (context.setUp) context.setUp(app);
    view.window().bindScreen(app.engine().screen());
    RaceSim::Options o;
    o.track = 0;
    o.player = RaceSim::Player::Autopilot;
    {
      // This scope ends the sim before the application it refers to is shut down: its destructor
      // still uses the engine.
      RaceSim sim(app, o);
      sim.begin();
      while (sim.saveReady() && !sim.racing() && sim.simSeconds() < 30.0) sim.frame();
      if (sim.racing()) {
        for (int i = 0; i < 60; ++i) sim.frame();  // the field under way
        view.renderer().render(app.engine());       // uploads, not timed
        // Waits for the upload work to finish, so that none of it spills into the first timed
        // frame.
        glFinish();
        for (int i = 0; i < QualityProbe::framesPerCandidate; ++i) {
          // The simulation step stays outside the timed span; only drawing counts.
          sim.frame();
          const auto t0 = std::chrono::steady_clock::now();
          view.renderer().render(app.engine());
          glFinish();
          ms.push_back(std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - t0).count());
        }
      }
    }
    // Everything the race left in the process goes, as when the game closes: the launch after starts fresh.
    GameLaunch::end(app);
  }
  // The scratch application is gone here, so the window must point at the real one's screen again.
  view.window().bindScreen(context.app.engine().screen());
  rv::RenderScale::current() = rv::RenderScale{};
  std::filesystem::remove_all(scratch, ec);
  if (ms.empty()) return 0.f;
  // With 30 samples this picks index 15, the 16th smallest, so a few slow frames do not shift the
  // result.
  std::nth_element(ms.begin(), ms.begin() + static_cast<std::ptrdiff_t>(ms.size() / 2), ms.end());
  return static_cast<float>(ms[ms.size() / 2] / 1000.0);
}

}  // namespace

std::optional<AutoQuality::Choice> QualityProbe::runIfDue(rv::CommandContext& context, RaceView& view) {
  const std::string driver = view.renderer().device().driverName();
  {
    // Read-only and closed before measuring; the writable store is opened only once there is a
    // choice to keep.
    const rv::PlainPrefs store(context.app.saveDir(), "settings.json", rv::PrefsStore::Access::ReadOnly);
    if (GameSettings::getInt(&store, GameSettings::QUALITY) != GameSettings::Auto) return std::nullopt;
    if (driver.empty() || !AutoQuality::needsMeasuring(&store, driver)) return std::nullopt;
  }
  rv::Log::info("quality: measuring this machine (", driver, ")");
  const AutoQuality::Choice choice =
      AutoQuality::choose([&](int preset, float scale) { return measure(context, view, preset, scale); });
  rv::PlainPrefs store(context.app.saveDir());
  AutoQuality::store(store, choice, driver);
  if (!store.save()) rv::Log::warning("quality: the measured choice could not be saved; the next start measures again");
  rv::Log::info("quality: preset ", GameSettings::key(GameSettings::AUTO_PRESET)->choices[static_cast<std::size_t>(choice.preset)],
                " at render scale ", static_cast<int>(std::lround(choice.scale * 100.f)), "% (",
                choice.frameSeconds * 1000.f, " ms a frame)");
  return choice;
}

}  // namespace rivora
