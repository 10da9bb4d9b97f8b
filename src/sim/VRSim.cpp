/*
 * Runs one headless VR ride and boils it down to a JSON report, from which the text form and the
 * exit status are derived. Arguments are parsed first, then the engine is stepped frame by frame,
 * and failures travel back as keys of the report. The ride works through shared state: the scene's
 * static instances, GameData and the application's input source, which is set for the autopilot
 * and has to be cleared again.
 */
#include "sim/VRSim.h"

#include <algorithm>
#include <chrono>
#include <cmath>
#include <iostream>
#include <sstream>

#include "core/DataCommands.h"
#include "core/GameData.h"
#include "platform/app/Application.h"
#include "platform/app/CommandLine.h"
#include "platform/app/CommandLineOutput.h"
#include "platform/core/Engine.h"
#include "sim/VRAutopilot.h"
#include "vr/VRAiPool.h"
#include "vr/VRCameraController.h"
#include "vr/VRCoinPool.h"
#include "vr/VRGameController.h"
#include "vr/VROilPool.h"

namespace rivora {

std::optional<VRSim::Options> VRSim::parse(const std::vector<std::string>& args, std::string& error) {
  rv::ArgReader r(args);
  Options o;
  const std::optional<double> seconds = r.numberValue("--seconds");
  const std::optional<std::string> player = r.value("--player");
  o.json = r.flag("--json");
  if (!r.error().empty()) return error = r.error(), std::nullopt;
  if (const auto rest = r.unknown(); !rest.empty())
    return error = "unknown argument \"" + rest.front() + "\" (a VR ride takes --seconds, --player and --json)",
           std::nullopt;
  if (seconds) {
    // Zero is refused here, and the negated form also catches NaN, for which both comparisons are
    // false.
    if (!(*seconds > 0.0 && *seconds <= 7200.0))
      return error = "--seconds: expected more than 0 and at most 7200", std::nullopt;
    o.seconds = static_cast<float>(*seconds);
  }
  if (player) {
    if (*player == "autopilot")
      o.player = Player::Autopilot;
    else if (*player == "idle")
      o.player = Player::Idle;
    else
      return error = "--player " + *player + ": expected idle or autopilot", std::nullopt;
  }
  return o;
}

nlohmann::json VRSim::run(rv::Application& app, const Options& options) {
  const auto wallStart = std::chrono::steady_clock::now();
  nlohmann::json report;
  rv::Engine& engine = app.engine();
  if (!initialiseGameData(app.resources(), app.saveDir())) {
    report["error"] = "the saved progress cannot be used (see the log)";
    report["saveUnavailable"] = true;
    return report;
  }
  // Taken after the game data is loaded and before the ride, which may raise the best score.
  const int previousBest = GameData::bestScore;
  // Lives on this stack frame while the application is handed a pointer to it, so every return
  // after this point has to reset the input source first.
  VRAutopilot autopilot(engine);
  if (options.player == Player::Autopilot) app.setInputSource(&autopilot);
  engine.loadScene("VRMode");
  const float frame = engine.time().fixedDeltaTime;
  double seconds = 0.0;  // of riding, from the ride's first frame
  // Allows up to 100 frames, 2 s at 20 ms, for the scene to come in and the rig to start; they do
  // not count as riding. The instance is tested first because it may still be null.
  for (int wait = 0; wait < 100 && !(VRCameraController::instance && VRCameraController::instance->started()); ++wait)
    engine.frame(frame);
  VRCameraController* rig = VRCameraController::instance;
  VRGameController* game = VRGameController::instance;
  if (!rig || !game) {
    app.setInputSource(nullptr);
    report["error"] = "the VR scene did not start";
    return report;
  }
  bool crashed = false;
  // Rounded, not cut: 60 s at 20 ms is 3000 frames even if the float quotient falls a hair below.
  const long frames = std::lround(options.seconds / frame);
  for (long f = 0; f < frames; ++f) {
    engine.frame(frame);
    seconds += frame;
    // Tested after the frame has been counted, so the frame of the crash is part of the reported
    // seconds.
    if (rig->isPlayCrashAnim || rig->hasStop) {
      crashed = true;
      break;
    }
  }
  // What the run came to, read before the panel's restart would clear it; then the panel's 2 s, so that it keeps
  // the best score as the player would see it.
  const float distance = game->currentScore;
  const int coins = rig->currentCoin, cans = rig->oilCans, stage = game->currentRoadIndex;
  // About 125 frames at 20 ms, half a second more than the panel needs; a ride that ran out of
  // time skips them.
  if (crashed)
    for (int i = 0; i < static_cast<int>(2.5f / frame); ++i) engine.frame(frame);
  app.setInputSource(nullptr);

  const double wall = std::chrono::duration<double>(std::chrono::steady_clock::now() - wallStart).count();
  report["seed"] = app.settings().seed;
  report["player"] = options.player == Player::Autopilot ? "autopilot" : "idle";
  report["seconds"] = std::round(seconds * 1000.0) / 1000.0;  // whole frames of 20 ms, without the float dust
  report["distance"] = distance;
  report["score"] = static_cast<int>(distance);
  // Read after the panel's frames, so a record set by a crashed ride shows here while previousBest
  // keeps the old one.
  report["bestScore"] = GameData::readBestScore();
  report["previousBest"] = previousBest;
  report["coins"] = coins;
  report["cans"] = cans;
  report["stage"] = stage;
  report["ended"] = crashed ? "car" : "time";
  report["goldAfter"] = GameData::currentGold;
  // A zero can also mean that the pool does not exist.
  report["poolsRanDry"] = {{"cars", VRAiPool::instance ? VRAiPool::instance->missedPlacements : 0},
                           {"coins", VRCoinPool::instance ? VRCoinPool::instance->missedPlacements : 0},
                           {"cans", VROilPool::instance ? VROilPool::instance->missedPlacements : 0}};
  report["wallSeconds"] = wall;
  // Unlike the two early returns, this adds the error to a finished report, so --json still prints
  // the ride's figures beside it.
  if (GameData::saveFailing()) {
    report["error"] = "the progress could not be saved (see the log)";
    report["saveFailed"] = true;
  }
  return report;
}

// Needs a complete report: reading an absent key of a const json object with [] is undefined, so
// command calls this only when there is no error key.
std::string VRSim::text(const nlohmann::json& report) {
  std::ostringstream out;
  out << "VR ride (" << report["player"].get<std::string>() << "): " << report["distance"].get<float>() << " units in "
      << report["seconds"].get<double>() << " s, ended by " << report["ended"].get<std::string>() << "\n";
  out << "  score " << report["score"] << ", best " << report["bestScore"] << " (was " << report["previousBest"]
      << "), coins " << report["coins"] << ", oil cans " << report["cans"] << ", stage " << report["stage"] << "\n";
  return out.str();
}

int VRSim::command(rv::CommandContext& context) {
  std::vector<std::string> args = context.args;
  args.erase(std::remove(args.begin(), args.end(), std::string("--vr")), args.end());
  std::string error;
  const std::optional<Options> options = parse(args, error);
  if (!options) {
    std::cerr << "rivora sim --vr: " << error << "\n";
    return 2;
  }
  const nlohmann::json report = run(context.app, *options);
  // Nothing was ridden, so even with --json there is just a message and status 2.
  if (report.contains("saveUnavailable")) {
    std::cerr << "rivora sim --vr: " << report["error"].get<std::string>() << "\n";
    return 2;
  }
  if (options->json)
    std::cout << report.dump(2) << "\n";
  else if (!report.contains("error"))
    std::cout << text(report);
  else
    std::cerr << "rivora sim --vr: " << report["error"].get<std::string>() << "\n";
  // Buffered output can fail as late as the flush, for example on a full disk; without this check
  // the command could return 0 with the report lost.
  if (!rv::CommandLineOutput::flushed(std::cout)) {
    std::cerr << "rivora sim --vr: the report could not be written to the standard output\n";
    return 1;
  }
  return report.contains("error") ? 1 : 0;
}

}  // namespace rivora
