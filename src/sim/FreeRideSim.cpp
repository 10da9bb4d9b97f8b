/*
 * Steps a free ride through the engine without a window and turns what happened into a JSON
 * report. begin() has to come first, since it prepares the game state, the pilot and the recorder
 * and asks for the scene; waitForRide() then steps until the recorder has seen the bike, and
 * ride() until enough riding time has passed. Both go through frame(), which advances the engine,
 * the two clocks and the traffic totals together. report() compares the final state with what
 * begin() noted, and runCommand() wraps it all with argument parsing, printing and exit codes.
 */
#include "sim/FreeRideSim.h"

#include <chrono>
#include <iostream>
#include <sstream>

#include "core/DataCommands.h"
#include "core/GameData.h"
#include "core/GlobalData.h"
#include "freeride/TrafficController.h"
#include "loading/Loading.h"
#include "platform/app/Application.h"
#include "platform/app/CommandLine.h"
#include "platform/app/CommandLineOutput.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "race/GameController.h"
#include "sim/FreeRidePilot.h"
#include "sim/FreeRideRecorder.h"

namespace rivora {

std::optional<FreeRideSim::Options> FreeRideSim::parse(const std::vector<std::string>& args, std::string& error) {
  rv::ArgReader r(args);
  Options o;
  r.flag("--freeride");
  const std::optional<double> seconds = r.numberValue("--seconds");
  const std::optional<int> bike = r.intValue("--bike");
  const std::optional<std::string> player = r.value("--player");
  o.json = r.flag("--json");
  if (!r.error().empty()) {
    error = r.error();
    return std::nullopt;
  }
  // Has to follow the reads of all known options, because whatever they did not take counts as
  // unknown here.
  if (const auto rest = r.unknown(); !rest.empty()) {
    error = "unknown argument \"" + rest.front() + "\" (a free ride takes --seconds, --bike, --player and --json)";
    return std::nullopt;
  }
  if (seconds) {
    // Written as a negated range so that NaN, which fails both comparisons, is rejected too.
    if (!(*seconds > 0.0 && *seconds <= 3600.0))
      return error = "--seconds: expected more than 0 and at most 3600", std::nullopt;
    o.seconds = static_cast<float>(*seconds);
  }
  if (bike) {
    if (*bike < 1 || *bike > GlobalData::motoCount)
      return error = "--bike " + std::to_string(*bike) + ": a bike is 1..15", std::nullopt;
    // The command line counts bikes from 1 and the game from 0: `--bike 3` is stored as 2, and
    // report() adds the 1 back.
    o.bike = *bike - 1;
  }
  if (player) {
    if (*player == "autopilot")
      o.idle = false;
    else if (*player == "idle")
      o.idle = true;
    else
      return error = "--player " + *player + ": expected autopilot or idle", std::nullopt;
  }
  return o;
}

FreeRideSim::FreeRideSim(rv::Application& app, const Options& options) : app_(app), options_(options) {}

// The application was given a bare pointer to the pilot, which dies with this object, so the input
// source is cleared first. The probe outlives scene changes and has to be destroyed by hand; it is
// null if begin() stopped early.
FreeRideSim::~FreeRideSim() {
  app_.setInputSource(nullptr);
  if (probe_) app_.engine().destroy(probe_);
}

bool FreeRideSim::begin() {
  rv::Engine& engine = app_.engine();
  // The main menu's start-up, then the home page's free-ride button and the garage's start.
  GameController::debugMode2 = false;
  // Comes before anything is created: on failure the pilot, probe and recorder stay null, which
  // report() and the destructor allow for.
  saveReady_ = initialiseGameData(app_.resources(), app_.saveDir());
  if (!saveReady_) return false;
  GlobalData::isGoodDevice = true;
  GlobalData::currentPlayerMotoID = options_.bike;
  GlobalData::gameState = GameState::SelectMoto;
  // Noted after the save is initialised and before the ride, so the report gives gains and not
  // balances: 500 before and 620 after is reported as 120.
  moneyBefore_ = GameData::currentMoney;
  goldBefore_ = GameData::currentGold;
  pilot_ = std::make_unique<FreeRidePilot>(engine);
  // An idle ride still has a pilot, so pilot() and the route figure in the report work, but it is
  // not connected to the input.
  if (!options_.idle) app_.setInputSource(pilot_.get());
  probe_ = &engine.createObject("FreeRideRecorder");
  // The ride is reached through a loading scene and a crash can bring another scene, so the
  // recorder must survive scene changes to keep its figures.
  engine.dontDestroyOnLoad(*probe_);
  recorder_ = probe_->addComponent<FreeRideRecorder>();
  Loading::loadLevel(engine, "FreePlayScene");
  return true;
}

void FreeRideSim::frame() {
  // Each frame lasts exactly one fixed step whatever the real time taken, so the clocks measure
  // simulated time.
  const float dt = app_.engine().time().fixedDeltaTime;
  app_.engine().frame(dt);
  simSeconds_ += dt;
  if (recorder_ && recorder_->seenBike) rideSeconds_ += dt;
  // Each ride scene has traffic of its own, counting from 0: the figures of a scene left behind are kept. (A new
  // controller where the old one was in memory starts below the old figures.)
  const TrafficController* t = TrafficController::instance;
  // If a scene ends with 3 near misses and 1 collision, the totals grow by 3 and 1 once, and the
  // scene figures restart at 0. While no controller exists, both pointers are null and nothing is
  // added again. The old pointer is only compared, not followed, as its object may be gone.
  if (t != traffic_ || (t && (t->nearMisses < sceneNearMisses_ || t->collisions < sceneCollisions_))) {
    nearMisses_ += sceneNearMisses_;
    collisions_ += sceneCollisions_;
    sceneNearMisses_ = sceneCollisions_ = 0;
    traffic_ = t;
  }
  if (t) {
    sceneNearMisses_ = t->nearMisses;
    sceneCollisions_ = t->collisions;
  }
}

bool FreeRideSim::waitForRide() {
  // The limit counts from the moment of the call. The check after the loop catches a bike that
  // appears in the very last frame.
  for (const double until = simSeconds_ + 30.0; simSeconds_ < until;) {
    if (recorder_ && recorder_->seenBike) return true;
    frame();
  }
  return recorder_ && recorder_->seenBike;
}

void FreeRideSim::ride(float seconds) {
  // Call this only after waitForRide() has returned true: the ride clock stands still until the
  // bike is seen, so the loop would not end. The ride may overrun by less than one step.
  for (const double until = rideSeconds_ + seconds; rideSeconds_ < until;) frame();
}

nlohmann::json FreeRideSim::run(rv::Application& app, const Options& options) {
  const auto wallStart = std::chrono::steady_clock::now();
  FreeRideSim sim(app, options);
  // A failed begin() or wait skips the ride, but a report is still made and carries the reason.
  if (sim.begin() && sim.waitForRide()) sim.ride(options.seconds);
  return sim.report(std::chrono::duration<double>(std::chrono::steady_clock::now() - wallStart).count());
}

// Works at any stage of the ride, with zeros for what does not exist yet. There is one "error"
// entry, so a later problem replaces an earlier one: a failing save hides a fall, though
// "fellThroughMap" still tells of it.
nlohmann::json FreeRideSim::report(double wallSeconds) const {
  nlohmann::json report;
  const FreeRideRecorder* rec = recorder_;
  if (!saveReady_) {
    report["error"] = "the saved progress cannot be used (see the log)";
    report["saveUnavailable"] = true;
  } else if (!rec || !rec->seenBike) {
    rv::Log::error("sim: the free ride did not start");
    report["error"] = "the free ride did not start";
  }
  // The map's floor: a bike far below where it started has left the map through its ground.
  const bool fell = rec && rec->seenBike && rec->lowestY < rec->spawnY - fallMetres;
  if (fell) report["error"] = "the bike fell through the map";
  report["seed"] = app_.settings().seed;
  report["bike"] = options_.bike + 1;
  report["seconds"] = rideSeconds_;
  report["simSeconds"] = simSeconds_;
  report["fixedSteps"] = rec ? rec->fixedSteps : 0;
  report["wallSeconds"] = wallSeconds;
  // 60 simulated seconds in 4 real ones give 15.
  report["realtimeFactor"] = wallSeconds > 0.0 ? simSeconds_ / wallSeconds : 0.0;
  report["money"] = GameData::currentMoney - moneyBefore_;
  report["diamonds"] = GameData::currentGold - goldBefore_;
  report["crashes"] = rec ? rec->crashes : 0;
  report["recoveries"] = rec ? rec->restarts : 0;
  report["distance"] = rec ? rec->distance : 0.0;
  report["topSpeed"] = rec ? rec->topSpeed : 0.f;
  report["lowestY"] = rec ? rec->lowestY : 0.f;
  report["fellThroughMap"] = fell;
  report["routePoints"] = pilot_ ? pilot_->route().size() : 0;
  // The traffic of the ride's last scene (a restart brings new traffic and counts from 0).
  const TrafficController* traffic = TrafficController::instance;
  report["traffic"] = {{"cars", traffic ? traffic->cars().size() : 0},
                       {"nearMisses", nearMisses_ + sceneNearMisses_},
                       {"collisions", collisions_ + sceneCollisions_}};
  if (saveReady_ && GameData::saveFailing()) {
    report["error"] = "the progress could not be saved (see the log)";
    report["saveFailed"] = true;
  }
  return report;
}

// Fractions are fetched as plain numbers so that the stream's short format applies, not JSON's
// full precision: 60.0166667 prints as 60.0167.
std::string FreeRideSim::text(const nlohmann::json& report) {
  std::ostringstream out;
  out << "free ride on bike " << report["bike"] << " for " << report["seconds"].get<double>() << " s ("
      << report["fixedSteps"] << " steps, " << report["realtimeFactor"].get<double>() << "x real time)\n";
  out << "  money +" << report["money"] << ", diamonds +" << report["diamonds"] << ", "
      << report["distance"].get<double>() << " m, top " << report["topSpeed"].get<float>() << ", crashes "
      << report["crashes"] << ", recoveries " << report["recoveries"] << "\n";
  if (const auto e = report.find("error"); e != report.end() && e->is_string())
    out << "error: " << e->get<std::string>() << "\n";
  return out.str();
}

int FreeRideSim::runCommand(rv::CommandContext& context) {
  std::string error;
  const std::optional<Options> options = parse(context.args, error);
  if (!options) {
    std::cerr << "rivora sim: " << error << "\n";
    return 2;
  }
  const nlohmann::json report = run(context.app, *options);
  // Without a usable save there was no ride, so only the message is printed, and the code is 2 as
  // for bad options.
  if (report.contains("saveUnavailable")) {
    std::cerr << "rivora sim: " << report["error"].get<std::string>() << "\n";
    return 2;
  }
  std::cout << (options->json ? report.dump(2) + "\n" : text(report));
  // Checked before the ride's own result, so that a cut-off report does not end with code 0.
  if (!rv::CommandLineOutput::flushed(std::cout)) {
    std::cerr << "rivora sim: the report could not be written to the standard output\n";
    return 1;
  }
  return report.contains("error") ? 1 : 0;
}

}  // namespace rivora
