/*
 * Turns command-line arguments into one PNG of the VR ride. The run passes its checks in a fixed
 * order (arguments, output path, offscreen view, saved progress, scene), and a failure ends it
 * with an exit status before the later stages cost anything. The engine is then stepped in fixed
 * frames, and the view writes the picture of the last state reached.
 */
#include "sim/VRScreenshot.h"

#include <iostream>
#include <memory>
#include <optional>
#include <string>

#include "core/DataCommands.h"
#include "platform/app/Application.h"
#include "platform/app/CommandLine.h"
#include "platform/core/Engine.h"
#include "sim/RaceView.h"
#include "sim/ShotView.h"
#include "vr/PostRender.h"
#include "vr/VRGameController.h"

namespace rivora {

namespace {

constexpr const char* rideScene = "VRMode";
constexpr float frameSeconds = 0.02f;  // s, one fixed step a frame as the headless races run

}  // namespace

std::optional<VRScreenshot::Options> VRScreenshot::parse(const std::vector<std::string>& args, std::string& error) {
  rv::ArgReader r(args);
  Options o;
  // Read only to mark it as known; otherwise it would turn up among the leftovers below and be
  // refused.
  r.flag("--vr");
  o.flat = r.flag("--flat");
  const std::optional<double> seconds = r.numberValue("--seconds");
  const std::optional<int> width = r.intValue("--width");
  const std::optional<int> height = r.intValue("--height");
  const std::optional<std::string> out = r.value("--out");
  // The comma expression stores the message first and then yields the empty optional; the other
  // refusals here work the same way.
  if (!r.error().empty()) return error = r.error(), std::nullopt;
  if (const std::vector<std::string> rest = r.unknown(); !rest.empty())
    return error = "--vr takes --flat, --seconds, --width, --height and --out, not " + rest.front(), std::nullopt;
  if (seconds) {
    // Written as a negated range so that NaN, which fails both comparisons, is refused too; 0 is
    // allowed and adds no riding frames.
    if (!(*seconds >= 0.0 && *seconds <= 3600.0)) return error = "--seconds: expected 0..3600", std::nullopt;
    o.seconds = static_cast<float>(*seconds);
  }
  if (width) o.width = *width;
  if (height) o.height = *height;
  // Checked after the defaults are in place, so giving just one of the two sizes is fine.
  if (o.width < 16 || o.width > 8192 || o.height < 16 || o.height > 8192)
    return error = "--width and --height: expected 16..8192 pixels", std::nullopt;
  if (!out || out->empty()) return error = "give --out FILE.png", std::nullopt;
  o.out = *out;
  return o;
}

// Status 2 stands for bad options, output path or saved progress, 1 for a view, scene, ride or
// write that failed.
int VRScreenshot::run(rv::CommandContext& context) {
  std::string error;
  const std::optional<Options> options = parse(context.args, error);
  if (!options) {
    std::cerr << "rivora screenshot: " << error << "\n";
    return 2;
  }
  if (!ShotView::checkOut(options->out)) return 2;
  std::unique_ptr<RaceView> view = ShotView::open(context.app, options->width, options->height);
  if (!view) return 1;
  rv::Application& app = context.app;
  if (!initialiseGameData(app.resources(), app.saveDir())) {
    std::cerr << "rivora screenshot: the saved progress cannot be used (see the log)\n";
    return 2;
  }
  rv::Engine& engine = app.engine();
  if (!engine.hasScene(rideScene)) {
    std::cerr << "rivora screenshot: this build has no \"" << rideScene << "\" scene\n";
    return 1;
  }
  engine.loadScene(rideScene);
  engine.frame(frameSeconds);  // the scene comes in at the end of this frame and starts in the next
  engine.frame(frameSeconds);
  if (!VRGameController::instance) {
    std::cerr << "rivora screenshot: the VR ride did not start (see the log)\n";
    return 1;
  }
  PostRender* stereo = engine.findObjectOfType<PostRender>();
  if (!stereo) {
    std::cerr << "rivora screenshot: the VR ride has no stereo view (see the log)\n";
    return 1;
  }
  stereo->setFlatView(options->flat, false);
  // The small margin absorbs rounding in the running sum: 3 s gives 150 frames, with no extra one
  // because t stopped just short of 3.
  for (float t = 0.f; t < options->seconds - 1e-4f; t += frameSeconds) engine.frame(frameSeconds);
  if (!view->writePng(options->out)) return 1;
  std::cout << "wrote " << options->out << " (" << engine.screen().width << "x" << engine.screen().height << ", "
            << (options->flat ? "single view" : "stereo") << ", " << options->seconds << " s of riding, "
            << static_cast<int>(VRGameController::instance->currentScore) << " ridden)\n";
  return 0;
}

}  // namespace rivora
