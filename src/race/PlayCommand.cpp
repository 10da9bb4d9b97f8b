/*
 * Runs a race ridden by the autopilot for someone to watch. `run` settles the options, opens the
 * view, begins the simulation and attaches sound, then hands over to one of two loops: real time
 * in a window, or a few pictures written to disk without a display. The loops borrow the
 * simulation and view that `run` owns, and whatever they attach to the application is detached
 * before it goes out of scope. The result is the exit code: 0 for success, 1 for a failure to show
 * the race, 2 for bad arguments.
 */
#include "race/PlayCommand.h"

#include <SDL.h>

#include <algorithm>
#include <chrono>
#include <iostream>
#include <optional>
#include <string>
#include <vector>

#include "platform/app/Application.h"
#include "platform/app/CommandLine.h"
#include "platform/app/Window.h"
#include "platform/audio/AudioSystem.h"
#include "platform/input/InputEventSource.h"
#include "platform/input/SdlInputSource.h"
#include "race/RaceView.h"
#include "sim/Autopilot.h"
#include "sim/RaceSim.h"

namespace rivora {

namespace {

/// The window's events first, then the autopilot's stick: both reach the input state in one poll.
class WatchInput final : public rv::InputEventSource {
 public:
  // Keeps references without owning them, so both sources must outlive this object.
  WatchInput(rv::InputEventSource& window, rv::InputEventSource& autopilot) : window_(window), autopilot_(autopilot) {}
  void poll(std::vector<rv::InputEvent>& out) override {
    window_.poll(out);
    autopilot_.poll(out);
  }

 private:
  rv::InputEventSource& window_;
  rv::InputEventSource& autopilot_;
};

constexpr int OFFSCREEN_FRAMES = 4;
constexpr float OFFSCREEN_FRAME_SPACING = 5.f;  // seconds of racing between the written frames
constexpr float WATCH_AFTER_FINISH = 15.f;      // seconds the window stays on the finished race
constexpr float MAX_FRAME = 0.1f;               // a longer real frame (a stall) counts as this long

int watchOffscreen(RaceSim& sim, RaceView& view) {
  std::cout << "rivora play: no display, so the race is drawn offscreen and " << OFFSCREEN_FRAMES
            << " frames are written to out/\n";
  double raceStart = -1.0;
  int written = 0;
  // The 600 s limit counts simulated time from the beginning, including the wait for the start, so
  // a race that never gets going still ends the loop.
  while (written < OFFSCREEN_FRAMES && sim.simSeconds() < 600.0 && !sim.completed()) {
    sim.frame();
    if (raceStart < 0.0 && sim.racing()) raceStart = sim.simSeconds();
    // Picture n is due n * 5 s after racing begins, so the four fall at about 0, 5, 10 and 15 s,
    // each on the first frame at or past its time.
    if (raceStart < 0.0 || sim.simSeconds() - raceStart < written * OFFSCREEN_FRAME_SPACING) continue;
    const std::string file = "out/play_" + std::to_string(written) + ".png";
    if (!view.writePng(file)) return 1;
    std::cout << "  " << file << " at " << (sim.simSeconds() - raceStart) << " s of racing\n";
    ++written;
  }
  // A race that ends early still succeeds if at least one picture was written; a failed write
  // above gives 1 at once.
  return written > 0 ? 0 : 1;
}

int watchInWindow(rv::Application& app, RaceSim& sim, RaceView& view) {
  rv::SdlInputSource sdl(view.window().handle());
  bool leave = false;
  sdl.onWindowEvent = [&](const SDL_Event& e) {
    view.window().handleEvent(e);
    if (e.type == SDL_KEYDOWN && e.key.keysym.scancode == SDL_SCANCODE_ESCAPE) leave = true;  // the back key
  };
  WatchInput input(sdl, sim.autopilot());
  app.setInputSource(&input);
  app.attachRenderer(view.renderer(), &view.window());

  using Clock = std::chrono::steady_clock;
  Clock::time_point last = Clock::now();
  double finishedAt = -1.0;
  while (!leave && !sdl.quitRequested()) {
    const Clock::time_point now = Clock::now();
    // After a stall of 0.5 s the race moves on by 0.1 s, so it falls behind real time instead of
    // jumping ahead.
    const float dt = std::min(std::chrono::duration<float>(now - last).count(), MAX_FRAME);
    last = now;
    sim.frame(dt);
    // Both times are simulated, so the stay after the finish is measured on the race's clock, not
    // the wall clock.
    if (finishedAt < 0.0 && sim.completed()) finishedAt = sim.simSeconds();
    if (finishedAt >= 0.0 && sim.simSeconds() - finishedAt > WATCH_AFTER_FINISH) break;
  }
  app.detachRenderer();
  // `input` and `sdl` are locals, so the application must let go of the pointer before they are
  // destroyed.
  app.setInputSource(nullptr);
  return 0;
}

int run(rv::CommandContext& context) {
  std::vector<std::string> args = context.args;
  const bool choseRace = std::any_of(args.begin(), args.end(), [](const std::string& a) {
    return a == "--track" || a == "--level";
  });
  // Track 0 is filled in before parsing, so the default goes through the same checks as a typed
  // choice.
  if (!choseRace) args.insert(args.end(), {"--track", "0"});
  std::string error;
  std::optional<RaceSim::Options> race = RaceSim::parse(args, error);
  if (!race) {
    std::cerr << "rivora play: " << error << "\n";
    return 2;
  }
  // Set after parsing, so it overrides any player choice made in the arguments.
  race->player = RaceSim::Player::Autopilot;

  std::unique_ptr<RaceView> view = RaceView::open(context.app, RaceView::Settings{});
  if (!view) {
    std::cerr << "rivora play: no window or GL context could be made (see the log)\n";
    return 1;
  }
  RaceSim sim(context.app, *race);
  sim.begin();
  // With sound: the system's output, or silence (said once) on a machine without one.
  std::unique_ptr<rv::AudioSystem> audio = rv::AudioSystem::openDefault();
  context.app.attachAudio(*audio);
  const int result = view->offscreen() ? watchOffscreen(sim, *view) : watchInWindow(context.app, sim, *view);
  // `audio` is owned by this function and attached by reference, so it is detached before the
  // return destroys it.
  context.app.detachAudio();
  return result;
}

}  // namespace

void PlayCommand::registerWith(rv::CommandLine& commands) {
  commands.registerCommand("play", "play [--level L | --track N]",
                           "opens the window and runs an autopilot race to watch (offscreen frames without a display)",
                           run);
}

}  // namespace rivora
