#include "sim/ScreenshotCommand.h"

#include <algorithm>
#include <iostream>
#include <optional>
#include <string>

#include "platform/app/Application.h"
#include "platform/app/CommandLine.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/Quaternion.h"
#include "platform/render/Camera.h"
#include "race/SceneLoader.h"
#include "sim/FreeRideScreenshot.h"
#include "sim/RaceSim.h"
#include "sim/RaceView.h"
#include "sim/ReplayShot.h"
#include "sim/ShotView.h"
#include "sim/VRScreenshot.h"
#include "ui/UIPlay.h"

namespace rivora {

namespace {

// Seconds of (headless) real time the desktop's dummy interstitial stays up, and a little more.
constexpr double interstitialWait = 1.2;

struct ShotOptions {
  RaceSim::Options race;
  float seconds = 10.f;  ///< of race time, counted from the end of the countdown
  int width = 1280;
  int height = 720;
  bool topCamera = false;
  bool touch = false;  ///< the touch-screen HUD (on-screen buttons), as `play --touch` shows it
  std::string out;
};

std::optional<ShotOptions> parseShot(const std::vector<std::string>& args, std::string& error) {
  rv::ArgReader r(args);
  ShotOptions o;
  const std::optional<double> seconds = r.numberValue("--seconds");
  const std::optional<int> width = r.intValue("--width");
  const std::optional<int> height = r.intValue("--height");
  const std::optional<std::string> camera = r.value("--camera");
  const std::optional<std::string> out = r.value("--out");
  o.touch = r.flag("--touch");
  if (!r.error().empty()) return error = r.error(), std::nullopt;
  // Everything else is a race option, read as `sim` reads it.
  std::optional<RaceSim::Options> race = RaceSim::parse(r.unknown(), error);
  if (!race) return std::nullopt;
  o.race = *race;
  if (seconds) {
    if (!(*seconds >= 0.0 && *seconds <= 3600.0)) return error = "--seconds: expected 0..3600", std::nullopt;
    o.seconds = static_cast<float>(*seconds);
  }
  if (width) o.width = *width;
  if (height) o.height = *height;
  if (o.width < 16 || o.width > 8192 || o.height < 16 || o.height > 8192)
    return error = "--width and --height: expected 16..8192 pixels", std::nullopt;
  if (camera) {
    if (*camera == "top")
      o.topCamera = true;
    else if (*camera != "chase")
      return error = "--camera " + *camera + ": expected chase or top", std::nullopt;
  }
  if (!out || out->empty()) return error = "give --out FILE.png", std::nullopt;
  o.out = *out;
  return o;
}

// A camera high above and behind the player's bike, looking down on it, drawn instead of the chase camera.
void lookFromAbove(rv::Engine& engine) {
  rv::GameObject* bike = SceneLoader::playerMoto;
  rv::Camera* chase = rv::Camera::main(engine);
  if (!bike || !chase) return;
  rv::GameObject& top = engine.createObject("TopCamera");
  rv::Camera* camera = top.addComponent<rv::Camera>();
  // The chase view's depth, culling and sky; a wider reach, as everything below is far away.
  camera->depth = chase->depth;
  camera->cullingMask = chase->cullingMask;
  camera->clearFlags = chase->clearFlags;
  camera->backgroundColor = chase->backgroundColor;
  camera->nearClipPlane = 1.f;
  camera->fieldOfView = 50.f;
  camera->farClipPlane = 2000.f;
  const rv::Vector3 target = bike->transform().position();
  const rv::Vector3 back = bike->transform().forward() * -40.f;
  const rv::Vector3 eye = target + rv::Vector3{back.x, 70.f, back.z};
  top.transform().setPositionAndRotation(eye, rv::Quaternion::lookRotation(target - eye, rv::Vector3{0.f, 1.f, 0.f}));
  chase->setEnabled(false);
}

int runScreenshot(rv::CommandContext& context) {
  if (ReplayShot::wanted(context)) return ReplayShot::run(context);
  if (std::find(context.args.begin(), context.args.end(), "--freeride") != context.args.end())
    return runFreeRideScreenshot(context);
  for (const std::string& a : context.args)
    if (a == "--vr") return VRScreenshot::run(context);
  std::string error;
  const std::optional<ShotOptions> options = parseShot(context.args, error);
  if (!options) {
    std::cerr << "rivora screenshot: " << error << "\n";
    return 2;
  }
  if (!ShotView::checkOut(options->out)) return 2;
  std::unique_ptr<RaceView> view = ShotView::open(context.app, options->width, options->height);
  if (!view) return 1;
  RaceSim::Options race = options->race;
  race.player = RaceSim::Player::Autopilot;
  UIPlay::touchControls = options->touch;
  RaceSim sim(context.app, race);
  sim.begin();
  if (!sim.saveReady()) {
    std::cerr << "rivora screenshot: the saved progress cannot be used (see the log)\n";
    return 2;
  }
  // Up to the end of the countdown, then the asked-for seconds of racing (or to the finish, whichever is first);
  // with --results on to the results panel's finished count-up.
  double raceStart = -1.0;
  const double limit = race.maxSeconds + (race.results ? race.resultsTimeout : 0.f);
  while (sim.simSeconds() < limit) {
    sim.frame();
    if (raceStart < 0.0 && sim.racing()) raceStart = sim.simSeconds();
    if (race.results) {
      if (sim.resultsShown()) break;
    } else if (raceStart >= 0.0 && (sim.simSeconds() - raceStart >= options->seconds || sim.completed())) {
      break;
    }
  }
  UIPlay::touchControls = false;
  // The finished count-up asks for an interstitial advert; the picture is of the results once it has gone.
  if (race.results)
    for (const double until = sim.simSeconds() + interstitialWait; sim.simSeconds() < until;) sim.frame();
  if (raceStart < 0.0) {
    std::cerr << "rivora screenshot: the race never started (see the log)\n";
    return 1;
  }
  if (options->topCamera) {
    lookFromAbove(context.app.engine());
    sim.frame();  // the new camera joins the scene
  }
  if (!view->writePng(options->out)) return 1;
  std::cout << "wrote " << options->out << " (" << context.app.engine().screen().width << "x"
            << context.app.engine().screen().height << ", " << (sim.simSeconds() - raceStart) << " s of racing)\n";
  return 0;
}

}  // namespace

void ScreenshotCommand::registerWith(rv::CommandLine& commands) {
  commands.registerCommand(
      "screenshot",
      "screenshot [--level L | --track N] [--seconds S | --results] [--width W --height H] [--camera chase|top] [--touch]"
      " --out FILE.png  |  screenshot --freeride [--seconds S] [--bike B] [--camera chase|top|traffic] [--view K] [--eye X,Y,Z "
      "--target X,Y,Z] [--place X,Y,Z] --out FILE.png  |  screenshot --vr [--flat] [--seconds S] [--width W --height H] "
      "--out FILE.png  |  screenshot --replay FILE [--at S] [--camera chase|top|orbit] --out FILE.png",
      "renders an autopilot race after S seconds of racing (default 10), or its results panel, offscreen and writes "
      "it as PNG; --touch shows the touch-screen HUD; --vr the VR ride after S seconds (default 3) in its stereo "
      "view, or with --flat the single view",
      runScreenshot);
}

}  // namespace rivora
