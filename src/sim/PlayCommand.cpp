#include "sim/PlayCommand.h"

#include <SDL.h>

#include <algorithm>
#include <chrono>
#include <iostream>
#include <optional>
#include <string>
#include <vector>

#include "core/GameData.h"
#include "loading/FakeLoading.h"
#include "loading/Loading.h"
#include "platform/app/Application.h"
#include "platform/app/CommandLine.h"
#include "platform/app/Window.h"
#include "platform/audio/AudioSystem.h"
#include "platform/input/Input.h"
#include "platform/core/GameObject.h"
#include "platform/input/SdlInputSource.h"
#include "services/AdsSamplerController.h"
#include "sim/RaceSim.h"
#include "sim/RaceView.h"
#include "ui/UIBikerShow.h"
#include "ui/UIPlay.h"

namespace rivora {

namespace {

constexpr int OFFSCREEN_FRAMES = 4;
constexpr float OFFSCREEN_FRAME_SPACING = 5.f;  // seconds of racing between the written frames
constexpr float MAX_FRAME = 0.1f;               // a longer real frame (a stall) counts as this long

/// The race asked for the main menu (the pause panel's menu button, the results' next race, the back key on the
/// results): there is no menu to go to yet, so the game ends there.
bool leftForTheMenu() { return Loading::nextLevelName == "MainMenu"; }

/// The rider introduction is up and no longer hidden by the interstitial advert that led into the race.
bool introductionShowing() {
  const bool advertUp = AdsSamplerController::instance && AdsSamplerController::instance->objInter;
  return !advertUp && !FakeLoading::instance && UIBikerShow::instance &&
         UIBikerShow::instance->gameObject().activeInHierarchy();
}

/// A race the race controller would not set up (damaged content; the log says what) never starts: stop at once.
int refused() {
  std::cerr << "rivora play: the race could not start (see the errors above)\n";
  return 1;
}

int watchOffscreen(RaceSim& sim, RaceView& view) {
  std::cout << "rivora play: no display, so an autopilot race is drawn offscreen; the rider introduction and "
            << OFFSCREEN_FRAMES << " frames of racing are written to out/\n";
  double raceStart = -1.0;
  bool introWritten = false;
  int written = 0;
  while (written < OFFSCREEN_FRAMES && sim.simSeconds() < 600.0 && !sim.completed()) {
    sim.frame();
    if (sim.refused()) return refused();
    if (!introWritten && introductionShowing()) {
      introWritten = true;
      if (!view.writePng("out/play_intro.png")) return 1;
      std::cout << "  out/play_intro.png: the rider introduction\n";
    }
    if (raceStart < 0.0 && sim.racing()) raceStart = sim.simSeconds();
    if (raceStart < 0.0 || sim.simSeconds() - raceStart < written * OFFSCREEN_FRAME_SPACING) continue;
    const std::string file = "out/play_" + std::to_string(written) + ".png";
    if (!view.writePng(file)) return 1;
    std::cout << "  " << file << " at " << (sim.simSeconds() - raceStart) << " s of racing\n";
    ++written;
  }
  return written > 0 ? 0 : 1;
}

int playInWindow(rv::Application& app, RaceSim& sim, RaceView& view) {
  rv::SdlInputSource sdl(view.window().handle());
  sdl.onWindowEvent = [&](const SDL_Event& e) { view.window().handleEvent(e); };
  app.setInputSource(&sdl);
  app.attachRenderer(view.renderer(), &view.window());

  using Clock = std::chrono::steady_clock;
  Clock::time_point last = Clock::now();
  while (!sdl.quitRequested() && !leftForTheMenu()) {
    const Clock::time_point now = Clock::now();
    const float dt = std::min(std::chrono::duration<float>(now - last).count(), MAX_FRAME);
    last = now;
    sim.frame(dt);
    if (sim.refused()) break;
  }
  if (leftForTheMenu()) std::cout << "rivora play: the race asked for the main menu, which is not built yet; bye\n";
  app.detachRenderer();
  app.setInputSource(nullptr);
  return sim.refused() ? refused() : 0;
}

int runPlay(rv::CommandContext& context) {
  std::vector<std::string> args = context.args;
  const auto touchFlag = std::find(args.begin(), args.end(), "--touch");
  const bool touch = touchFlag != args.end();
  if (touch) args.erase(touchFlag);
  const bool choseRace = std::any_of(args.begin(), args.end(), [](const std::string& a) {
    return a == "--track" || a == "--level";
  });
  if (!choseRace) args.insert(args.end(), {"--track", "0"});
  std::string error;
  std::optional<RaceSim::Options> race = RaceSim::parse(args, error);
  if (!race) {
    std::cerr << "rivora play: " << error << "\n";
    return 2;
  }

  std::unique_ptr<RaceView> view = RaceView::open(context.app, RaceView::Settings{});
  if (!view) {
    std::cerr << "rivora play: no window or GL context could be made (see the log)\n";
    return 1;
  }
  const bool offscreen = view->offscreen();
  // In a window the player drives; offscreen nobody can, so the autopilot rides a demo race.
  race->player = offscreen ? RaceSim::Player::Autopilot : RaceSim::Player::Idle;
  // The touch-screen mode: the HUD's own buttons (the mouse is the finger) and Q / E as the phone's tilt.
  UIPlay::touchControls = touch;
  context.app.input().setTiltKeyEmulation(touch);
  // Without --bike or --bike-level the garage's choice from the saved progress, at its saved upgrade level.
  race->savedBike = std::none_of(args.begin(), args.end(), [](const std::string& a) {
    return a == "--bike" || a == "--bike-level";
  });
  RaceSim sim(context.app, *race);
  sim.begin();
  if (!sim.saveReady()) {
    std::cerr << "rivora play: the saved progress cannot be used (see the log)\n";
    return 2;
  }
  // With sound: the system's output, or silence (said once) on a machine without one.
  std::unique_ptr<rv::AudioSystem> audio = rv::AudioSystem::openDefault();
  context.app.attachAudio(*audio);
  const int result = offscreen ? watchOffscreen(sim, *view) : playInWindow(context.app, sim, *view);
  GameData::saveAllData();
  context.app.detachAudio();
  UIPlay::touchControls = false;
  context.app.input().setTiltKeyEmulation(false);
  if (GameData::saveFailing()) {
    std::cerr << "rivora play: the progress could not be saved (see the log)\n";
    return result == 0 ? 1 : result;
  }
  return result;
}

}  // namespace

void PlayCommand::registerWith(rv::CommandLine& commands) {
  commands.registerCommand("play", "play [--level L | --track N] [--touch]",
                           "plays a race in a window: keyboard or game controller, or --touch for the on-screen "
                           "controls (an autopilot race drawn offscreen without a display)",
                           runPlay);
}

}  // namespace rivora
