/*
 * Draws one moment of a replay into a PNG from the command line. The options are checked first,
 * then the replay is loaded through the caller's application, while the race itself runs in a
 * second application that saves into a scratch folder. ReplayPlayback takes that race to the
 * moment, the camera and the scrubber's text are set, and a last frame of no time comes before the
 * picture is written.
 */
#include "sim/ReplayShot.h"

#include <algorithm>
#include <iostream>
#include <optional>
#include <string>

#include "platform/app/Application.h"
#include "platform/app/CommandLine.h"
#include "platform/app/CommandLineOutput.h"
#include "platform/core/Engine.h"
#include "sim/RaceSim.h"
#include "sim/RaceView.h"
#include "sim/ReplayCamera.h"
#include "sim/ReplayPlayback.h"
#include "sim/ReplayScrubber.h"
#include "sim/ScratchSaveFolder.h"
#include "sim/ShotView.h"

namespace rivora {

bool ReplayShot::wanted(const rv::CommandContext& context) {
  return std::find(context.args.begin(), context.args.end(), "--replay") != context.args.end();
}

int ReplayShot::run(rv::CommandContext& context) {
  rv::ArgReader r(context.args);
  const std::optional<std::string> file = r.value("--replay");
  const std::optional<double> at = r.numberValue("--at");
  const std::optional<int> width = r.intValue("--width");
  const std::optional<int> height = r.intValue("--height");
  const std::optional<std::string> camera = r.value("--camera");
  const std::optional<std::string> out = r.value("--out");
  // Exit code 2 goes with a message from here: bad options, a replay that cannot be loaded or a
  // scratch folder that cannot be used. A view that does not open or a picture that is not written
  // returns 1.
  const auto fail = [](const std::string& why) {
    std::cerr << "rivora screenshot: " << why << "\n";
    return 2;
  };
  if (!r.error().empty()) return fail(r.error());
  // Asked only after every option above has been read, so what is left over belongs to none of
  // them.
  if (const auto rest = r.unknown(); !rest.empty())
    return fail("\"" + rest.front() + "\" does not go with --replay (its race is the replay's)");
  if (!file || file->empty()) return fail("give --replay FILE");
  if (!out || out->empty()) return fail("give --out FILE.png");
  // Written as a negated range so that a NaN, which fails both comparisons, is refused too.
  if (at && !(*at >= 0.0 && *at <= 7200.0)) return fail("--at: expected 0..7200 s");
  const int w = width.value_or(1280), h = height.value_or(720);
  if (w < 16 || w > 8192 || h < 16 || h > 8192) return fail("--width and --height: expected 16..8192 pixels");
  ReplayCamera::View view = ReplayCamera::View::Chase;
  if (camera) {
    if (*camera == "top")
      view = ReplayCamera::View::Top;
    else if (*camera == "orbit")
      view = ReplayCamera::View::Orbit;
    else if (*camera != "chase")
      return fail("--camera " + *camera + ": expected chase, top or orbit");
  }
  std::string error;
  // Checked before the replay is loaded and run, so a bad output path fails early.
  if (!rv::CommandLineOutput::canWrite(*out, error)) return fail("--out " + error);
  std::optional<ReplayFile> replay = ReplayPlayback::load(context.app, context.app.saveDir(), *file, error);
  if (!replay) return fail(error);
  // Declared before the application that saves into it, so it is destroyed after that application.
  const ScratchSaveFolder scratch;
  if (scratch.path().empty() || !context.newApplicationSavingIn) return fail("no scratch save folder could be made");
  std::unique_ptr<rv::Application> app = context.newApplicationSavingIn(scratch.path());

  std::unique_ptr<RaceView> raceView = ShotView::open(*app, w, h);
  if (!raceView) return 1;
  ReplayPlayback playback(*app, std::move(*replay));
  if (!playback.begin()) return fail("the scratch save folder cannot be used (see the log)");
  // A moment past the end is not an error: seekTo clamps it to the replay's length.
  const double moment = at.value_or(playback.totalSeconds() / 2.0);
  playback.seekTo(moment);
  // The chase view is the race's own camera, so only the other two need a ReplayCamera.
  if (view != ReplayCamera::View::Chase) {
    if (ReplayCamera* rc = ReplayCamera::create(app->engine())) {
      rc->show(view);
      playback.sim()->frame(0.f);  // the new camera joins the scene, with no time passing
      rc->follow();
    }
  }
  // The text shows the time actually reached, which can differ from --at by part of a frame.
  ReplayScrubber::show(app->engine(), ReplayScrubber::bar(playback.seconds(), playback.totalSeconds()) + "  " +
                                          ReplayCamera::nameOf(view));
  playback.sim()->frame(0.f);  // the label lays out with the frame's UI pass
  if (!raceView->writePng(*out)) return 1;
  std::cout << "wrote " << *out << " (" << app->engine().screen().width << "x" << app->engine().screen().height
            << ", " << playback.seconds() << " s of the replay's " << playback.totalSeconds() << " s, "
            << ReplayCamera::nameOf(view) << " camera)\n";
  return 0;
}

}  // namespace rivora
