#include "sim/PlayCommand.h"

#include <SDL.h>

#include <algorithm>
#include <chrono>
#include <iostream>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "core/GameData.h"
#include "platform/app/Application.h"
#include "platform/app/CommandLine.h"
#include "platform/app/Window.h"
#include "platform/audio/AudioSystem.h"
#include "platform/core/Engine.h"
#include "platform/device/FrameRate.h"
#include "platform/device/UrlOpener.h"
#include "platform/input/Input.h"
#include "platform/input/SdlInputSource.h"
#include "services/ApiAds.h"
#include "services/Platform.h"
#include "sim/DriveRunner.h"
#include "sim/DriveScript.h"
#include "sim/GameLaunch.h"
#include "sim/RaceSim.h"
#include "sim/RaceView.h"
#include "sim/ReplayKeeper.h"
#include "sim/ReplayViewer.h"
#include "ui/UIPlay.h"

namespace rivora {

namespace {

constexpr float MAX_FRAME = 0.1f;  // a longer real frame (a stall) counts as this long

constexpr std::string_view demo = R"(# rivora play's demo without a display: one frame of each screen goes to out/.
# A first launch names the rider and its guided steps lead through the career map's first card to the garage; a
# save past them takes the same path.
shot out/play_start.png
until panel UIHomePage 30
try click UICreatePlayer/Box/btCreate
until hidden UICreatePlayer 2
until hidden InterstitialSample 3
wait 1
shot out/play_home.png
click UIHomePage/Buttons/btCareer
until panel UICareerMode 10
until hidden InterstitialSample 3
until visible btTrack0 5
wait 1
shot out/play_career.png
click btTrack0
until panel UISelecteMoto 10
until hidden InterstitialSample 3
wait 1
shot out/play_garage.png
click btStart
until scene Racing 30
until panel UIBikerShow 30
wait 1
shot out/play_intro.png
until state Play 60
autopilot on
wait 8
shot out/play_race.png
until state Complete 400
until panel UIComplete 10
wait 4
try click UIRate/Frame/btNo
wait 0.5
shot out/play_results.png
until visible btNextRace 30
click btNextRace
until scene MainMenu 30
until panel UICareerMode 60
until hidden InterstitialSample 5
wait 2
shot out/play_back_in_menu.png
click UIPublic/btBack
until panel UIHomePage 5
wait 1
shot out/play_home_again.png
)";

int runDemo(rv::CommandContext& context, const std::optional<RaceSim::Options>& race) {
  std::cout << "rivora play: no display, so a demo drive runs offscreen and a frame of each screen is written to "
               "out/\n";
  DriveRunner::Options o;
  o.render = true;
  o.race = race;
  if (o.race) o.race->player = RaceSim::Player::Idle;
  std::string text(demo);
  if (race) text = "until state Play 60\nautopilot on\nwait 5\nshot out/play_race.png\nuntil state Complete 600\n"
                   "until panel UIComplete 10\nwait 4\nshot out/play_results.png\n";
  DriveRunner runner(context.app, context.newApplication, o, std::cout, std::cerr);
  return runner.run(DriveScript::parse(text));
}

/// A race the race controller would not set up (damaged content; the log says what) never starts: stop at once.
int refused() {
  std::cerr << "rivora play: the race could not start (see the errors above)\n";
  return 1;
}

int playInWindow(rv::CommandContext& context, const std::optional<RaceSim::Options>& race) {
  rv::Application& app = context.app;
  std::unique_ptr<RaceView> view = RaceView::open(app, RaceView::Settings{});
  if (!view) {
    std::cerr << "rivora play: no window or GL context could be made (see the log)\n";
    return 1;
  }
  std::unique_ptr<RaceSim> sim;
  if (race) {
    ReplayKeeper::install(app);  // as a launch does: every race keeps its replay
    sim = std::make_unique<RaceSim>(app, *race);
    sim->begin();
    if (!sim->saveReady()) {
      std::cerr << "rivora play: the saved progress cannot be used (see the log)\n";
      return 2;
    }
  } else {
    std::string error;
    if (!GameLaunch::begin(app, error)) {
      std::cerr << "rivora play: " << error << "\n";
      return 1;
    }
  }
  // With sound: the system's output, or silence (said once) on a machine without one.
  std::unique_ptr<rv::AudioSystem> audio = rv::AudioSystem::openDefault();
  app.attachAudio(*audio);
  rv::SdlInputSource sdl(view->window().handle());
  sdl.onWindowEvent = [&](const SDL_Event& e) { view->window().handleEvent(e); };
  app.setInputSource(&sdl);
  app.attachRenderer(view->renderer(), &view->window());

  // Vsync paces the frames: the home page's target of 50 frames a second applies only without it (FrameRate), as
  // capping below a 60 Hz refresh would show every sixth frame twice.
  using Clock = std::chrono::steady_clock;
  Clock::time_point last = Clock::now();
  rv::UrlOpener::setLaunching(true);  // a player at the desktop: store links open in the browser
  const bool vsync = SDL_GL_GetSwapInterval() != 0;
  while (!sdl.quitRequested() && !Platform::quitRequested) {
    const Clock::time_point now = Clock::now();
    const float dt = std::min(std::chrono::duration<float>(now - last).count(), MAX_FRAME);
    last = now;
    app.engine().frame(dt);
    if (sim && sim->refused()) break;
    // Without vsync the screen's target frame rate is the cap, or the loop would spin.
    if (const double least = rv::FrameRate::minFrameSeconds(app.engine().screen().targetFrameRate, vsync); least > 0.0)
      std::this_thread::sleep_until(now + std::chrono::duration_cast<Clock::duration>(std::chrono::duration<double>(least)));
  }
  rv::UrlOpener::setLaunching(false);
  if (!Platform::quitRequested) ApiAds::onAppQuit();  // the window was closed: the advert component hears it too
  if (GameData::store()) GameData::saveAllData();
  app.detachRenderer();
  app.setInputSource(nullptr);
  app.detachAudio();
  return sim && sim->refused() ? refused() : 0;
}

int runPlay(rv::CommandContext& context) {
  if (ReplayViewer::wanted(context.args)) return ReplayViewer::run(context);
  std::vector<std::string> args = context.args;
  const auto touchFlag = std::find(args.begin(), args.end(), "--touch");
  const bool touch = touchFlag != args.end();
  if (touch) args.erase(touchFlag);
  std::optional<RaceSim::Options> race;
  if (!args.empty()) {
    std::string error;
    race = RaceSim::parse(args, error);
    if (!race) {
      std::cerr << "rivora play: " << error << "\n";
      return 2;
    }
    race->player = RaceSim::Player::Idle;  // the player drives
    // Without --bike or --bike-level the garage's choice from the saved progress, at its saved upgrade level.
    race->savedBike = std::none_of(args.begin(), args.end(), [](const std::string& a) {
      return a == "--bike" || a == "--bike-level";
    });
  }
  // The touch-screen mode: the HUD's own buttons (the mouse is the finger) and Q / E as the phone's tilt.
  UIPlay::touchControls = touch;
  context.app.input().setTiltKeyEmulation(touch);
  const int result = RaceView::displayAvailable() ? playInWindow(context, race) : runDemo(context, race);
  UIPlay::touchControls = false;
  context.app.input().setTiltKeyEmulation(false);
  if (GameData::saveFailing()) {
    std::cerr << "rivora play: the progress could not be saved (see the log)\n";
    return result == 0 ? 1 : result;
  }
  return result;
}

}  // namespace

std::string_view PlayCommand::demoScript() { return demo; }

void PlayCommand::registerWith(rv::CommandLine& commands) {
  commands.registerCommand("play", "play [--level L | --track N] [--touch] | play --replay FILE",
                           "plays the game in a window from the start scene (or straight into a race): keyboard or "
                           "game controller, or --touch for the on-screen controls (a demo drive drawn offscreen "
                           "without a display)",
                           runPlay);
}

}  // namespace rivora
