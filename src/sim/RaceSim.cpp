/*
 * Runs one race from command-line options to a JSON report, stepping the engine itself instead of
 * following the clock. parse turns arguments into Options, begin puts the choice into the game's
 * global state and requests the race scene, runToEnd steps frames, and report and text turn the
 * outcome into JSON and printable lines. Progress comes from GameController::instance, which may
 * be null, and from a RaceRecorder on a persistent object. begin has to come before any frame, and
 * the report reads global state, so it must be taken while that race is still in place.
 */
#include "sim/RaceSim.h"

#include <algorithm>
#include <chrono>
#include <sstream>

#include "ai/AIControl.h"
#include "bike/BikeControl.h"
#include "core/DataCommands.h"
#include "core/GameData.h"
#include "core/GlobalData.h"
#include "core/LevelData.h"
#include "core/TrackData.h"
#include "loading/Loading.h"
#include "platform/app/Application.h"
#include "platform/app/CommandLine.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/ui/UILabel.h"
#include "race/GameController.h"
#include "race/SceneLoader.h"
#include "sim/Autopilot.h"
#include "sim/KeyboardPilot.h"
#include "sim/RaceRecorder.h"
#include "sim/ReplayDriver.h"
#include "sim/ReplayRecorder.h"
#include "sim/ReplaySim.h"
#include "ui/UIComplete.h"
#include "ui/UIPlay.h"

namespace rivora {

namespace {

// The first three words are the ones parse accepts for --method; the last return covers a value
// outside the enum.
const char* methodName(PlayMethod m) {
  switch (m) {
    case PlayMethod::Normal: return "normal";
    case PlayMethod::KnockOut: return "knockout";
    case PlayMethod::TimeTrail: return "timetrial";
    case PlayMethod::Null: return "none";
  }
  return "";
}

}  // namespace

// Reads all the options first, so that what remains can be reported as unknown, and only then
// checks ranges and combinations. The first problem found fills the error and gives nullopt. An
// option that is not given keeps its default in Options or stays empty.
std::optional<RaceSim::Options> RaceSim::parse(const std::vector<std::string>& args, std::string& error) {
  rv::ArgReader r(args);
  Options o;
  o.level = r.intValue("--level");
  o.track = r.intValue("--track");
  const std::optional<std::string> method = r.value("--method");
  o.laps = r.intValue("--laps");
  o.difficulty = r.intValue("--difficulty");
  const std::optional<double> interval = r.numberValue("--knockout-interval");
  const std::optional<int> bike = r.intValue("--bike");
  const std::optional<int> bikeLevel = r.intValue("--bike-level");
  const std::optional<std::string> player = r.value("--player");
  const std::optional<double> runOn = r.numberValue("--run-on");
  const std::optional<double> maxSeconds = r.numberValue("--max-seconds");
  o.json = r.flag("--json");
  o.results = r.flag("--results");
  if (!r.error().empty()) {
    error = r.error();
    return std::nullopt;
  }
  if (const auto rest = r.unknown(); !rest.empty()) {
    error = "unknown argument \"" + rest.front() + "\"";
    return std::nullopt;
  }
  const bool careerStyle = method || o.laps || o.difficulty || interval;
  // The comma operator assigns the message first and then yields nullopt as the returned value;
  // the same form is used for the checks below.
  if (o.level && o.track) return error = "--level and --track exclude each other", std::nullopt;
  if (!o.level && !o.track) return error = "give --level L (1..67) or --track N (0..17)", std::nullopt;
  if (o.level && (*o.level < 1 || *o.level > LevelData::levelCount))
    return error = "--level " + std::to_string(*o.level) + ": a career level is 1..67", std::nullopt;
  if (o.level && careerStyle)
    return error = "--method, --laps, --difficulty and --knockout-interval go with --track, not --level", std::nullopt;
  if (o.track && (*o.track < 0 || *o.track >= TrackData::trackCount))
    return error = "--track " + std::to_string(*o.track) + ": a track is 0..17", std::nullopt;
  if (method) {
    if (*method == "normal")
      o.method = PlayMethod::Normal;
    else if (*method == "knockout")
      o.method = PlayMethod::KnockOut;
    else if (*method == "timetrial")
      o.method = PlayMethod::TimeTrail;
    else
      return error = "--method " + *method + ": expected normal, knockout or timetrial", std::nullopt;
  }
  if (o.laps && (*o.laps < GlobalData::MIN_LAPS || *o.laps > GlobalData::MAX_LAPS))
    return error = "--laps " + std::to_string(*o.laps) + ": expected 1..9", std::nullopt;
  if (o.difficulty && (*o.difficulty < 1 || *o.difficulty > 3))
    return error = "--difficulty " + std::to_string(*o.difficulty) + ": expected 1..3", std::nullopt;
  if (interval) {
    // Written as a negated range so that NaN is refused too: each comparison with NaN is false,
    // which "less than 1 or more than 600" would let through.
    if (!(*interval >= 1.0 && *interval <= 600.0)) return error = "--knockout-interval: expected 1..600 s", std::nullopt;
    o.knockOutInterval = static_cast<float>(*interval);
  }
  if (bike) {
    if (*bike < 1 || *bike > GlobalData::motoCount)
      return error = "--bike " + std::to_string(*bike) + ": a bike is 1..15", std::nullopt;
    // Bikes count from 1 on the command line and from 0 in the game's tables, so --bike 1 becomes
    // index 0. The upgrade level below is kept as given.
    o.bike = *bike - 1;
  }
  if (bikeLevel) {
    if (*bikeLevel < 1 || *bikeLevel > GlobalData::motoMaxLevel)
      return error = "--bike-level " + std::to_string(*bikeLevel) + ": expected 1..6", std::nullopt;
    o.bikeLevel = *bikeLevel;
  }
  if (player) {
    if (*player == "autopilot")
      o.player = Player::Autopilot;
    else if (*player == "keys")
      o.player = Player::Keys;
    else if (*player == "idle")
      o.player = Player::Idle;
    else
      return error = "--player " + *player + ": expected autopilot, keys or idle", std::nullopt;
  }
  if (runOn) {
    if (!(*runOn >= 0.0 && *runOn <= 3600.0)) return error = "--run-on: expected 0..3600 s", std::nullopt;
    o.runOnSeconds = static_cast<float>(*runOn);
  }
  if (maxSeconds) {
    if (!(*maxSeconds > 0.0 && *maxSeconds <= 7200.0))
      return error = "--max-seconds: expected more than 0 and at most 7200", std::nullopt;
    o.maxSeconds = static_cast<float>(*maxSeconds);
  }
  return o;
}

// Does without the menus what the player's choices there would do: loads the saved progress, picks
// the bike, then picks the race. When the progress cannot be used it returns early with saveReady_
// false, and begin then requests no scene.
void RaceSim::prepareRace() {
  rv::Application& app = app_;
  const Options& o = options_;
  // The main menu's start-up.
  GameController::debugMode2 = false;
  saveReady_ = initialiseGameData(app.resources(), app.saveDir());
  if (!saveReady_) return;
  GlobalData::isGoodDevice = true;
  // The garage: the bike and, for this run only, its upgrade level; or the saved choice as it stands.
  if (!o.savedBike) {
    // Has to follow the loading of the saved progress, which fills the same game data.
    GlobalData::currentPlayerMotoID = o.bike;
    GameData::motoLevel[static_cast<std::size_t>(o.bike)] = o.bikeLevel;
  }

  const bool careerStyle = o.method || o.laps || o.difficulty;
  if (o.level) {  // the career map, then the garage
    // Levels count from 1, so level 67 is entry 66.
    GlobalData::chooseLevel(LevelData::levels[static_cast<std::size_t>(*o.level - 1)]);
    GlobalData::gameState = GameState::SelectMoto;
  } else if (careerStyle) {  // a career-style race on any track, from a level record of our own
    const int track = *o.track;
    // Without --laps a drag track gets one lap and other tracks three.
    const int laps = o.laps.value_or(TrackData::isDragTrack(track) ? 1 : 3);
    LevelStruct level;
    // Zero lies outside the career's 1..67, so results treats this race as having no level table.
    level.levelID = 0;
    level.difficulty = o.difficulty.value_or(2);
    level.trackID = track;
    level.raceType = static_cast<int>(o.method.value_or(PlayMethod::Normal));
    level.lapsInNormal = laps;
    level.lapsInTimeTrail = laps;
    // Whole seconds only: 20.7 becomes 20.
    level.timePerKnockOut = static_cast<int>(o.knockOutInterval);
    GlobalData::chooseLevel(level);
    GlobalData::gameState = GameState::SelectMoto;
  } else {  // the quick race list
    GlobalData::chooseQuickRace(*o.track);
    GlobalData::gameState = GameState::QuickStart;
  }
}

RaceSim::RaceSim(rv::Application& app, const Options& options) : app_(app), options_(options) {}

// The input source is a plain pointer to a pilot this object owns, so it is detached before the
// pilots are freed. The probe object outlives scene changes and therefore has to be destroyed by
// hand; it is null when begin never ran.
RaceSim::~RaceSim() {
  app_.setInputSource(nullptr);
  if (probe_) app_.engine().destroy(probe_);
}

// Order matters here: the race is chosen first, then the input and the recorders are put in place,
// and the scene is requested last, so that they are there from its first frame. With unusable
// progress the objects are still made but no scene is requested.
void RaceSim::begin() {
  rv::Engine& engine = app_.engine();
  prepareRace();
  if (saveReady_ && options_.beforeLoad) options_.beforeLoad();
  // Taken after the beforeLoad hook and before the scene is requested, so it includes any change
  // the hook made to the generator.
  randomAtLoad_ = engine.random().state();
  // Both pilots are made whatever the option, since the keyboard pilot is built on the autopilot;
  // at most one is attached below. An idle player or a replay-driven run attaches neither.
  autopilot_ = std::make_unique<Autopilot>(engine);
  keys_ = std::make_unique<KeyboardPilot>(engine, *autopilot_);
  if (!options_.replayDriven && options_.player == Player::Autopilot) app_.setInputSource(autopilot_.get());
  if (!options_.replayDriven && options_.player == Player::Keys) app_.setInputSource(keys_.get());
  probe_ = &engine.createObject("RaceRecorder");
  engine.dontDestroyOnLoad(*probe_);
  recorder_ = probe_->addComponent<RaceRecorder>();
  // Added by code, not from a prefab: their places in the frame are set here.
  engine.setExecutionOrder<ReplayRecorder>(ReplayRecorder::executionPriority);
  engine.setExecutionOrder<ReplayDriver>(ReplayDriver::executionPriority);
  // A replay-driven run is recorded as well, even without the record option.
  if (options_.record || options_.replayDriven) {
    replayRecorder_ = probe_->addComponent<ReplayRecorder>();
    // Room for the longest run: runToEnd stops at maxSeconds, the wait for the results panel can
    // add resultsTimeout, and ten seconds are spare. With 600 and 60 that makes 670 seconds.
    replayRecorder_->reserve(static_cast<double>(options_.maxSeconds + options_.resultsTimeout) + 10.0);
  }
  if (options_.replayDriven) replayDriver_ = probe_->addComponent<ReplayDriver>();
  if (saveReady_) Loading::loadLevel(engine, "Racing");
}

void RaceSim::frame() { frame(app_.engine().time().fixedDeltaTime); }  // one fixed step per frame

// Every stepped frame counts, loading and countdown included, so this total runs ahead of the
// recorder's race seconds.
void RaceSim::frame(float seconds) {
  app_.engine().frame(seconds);
  simSeconds_ += seconds;
}

// False before the countdown has ended, after the player's race is complete, and while no race
// controller exists.
bool RaceSim::racing() const {
  const GameController* gc = GameController::instance;
  return gc && gc->startRace && !gc->hasComplete;
}

bool RaceSim::completed() const { return GameController::instance && GameController::instance->hasComplete; }

bool RaceSim::refused() const { return GameController::instance && GameController::instance->cannotStart; }

// Three stages: race until the player is done, wait for the results panel if asked, then run on if
// asked. A run that was refused or hit its time limit skips the last two.
void RaceSim::runToEnd() {
  if (!saveReady_) return;
  // The limit is in simulated seconds, so the outcome does not depend on how fast the machine is.
  while (simSeconds_ < options_.maxSeconds && !completed()) {
    frame();
    if (!GameController::instance && simSeconds_ > 30.0) break;  // the race scene never came up
    if (refused()) break;  // said why
  }
  // This wait has its own limit and may pass maxSeconds.
  if (completed() && options_.results)
    for (const double until = simSeconds_ + options_.resultsTimeout; simSeconds_ < until && !resultsShown();) frame();
  // The run-on is cut at maxSeconds: a race ending at 100 s with 30 s of run-on and a limit of 120
  // stops at 120. If the limit is already behind, no frame is stepped.
  if (completed())
    for (const double until = std::min<double>(simSeconds_ + options_.runOnSeconds, options_.maxSeconds);
         simSeconds_ < until;)
      frame();
}

// Stricter than the check in results, which needs only a panel that has appeared. A report can
// thus hold a results object and still carry the error that the count-up did not finish.
bool RaceSim::resultsShown() const { return UIComplete::instance && UIComplete::instance->countUpComplete; }

// Null when the panel never appeared; text prints its own line for that case.
nlohmann::json RaceSim::results() {
  const UIComplete* panel = UIComplete::instance;
  if (!panel || !panel->hasShown) return nullptr;
  static const char* const cupNames[] = {nullptr, "gold", "silver", "bronze"};
  // Entry 0 stands for no cup and becomes null in the report; the clamp keeps an unexpected value
  // inside the table.
  const char* cup = cupNames[std::clamp(static_cast<int>(panel->awardedCup), 0, 3)];
  nlohmann::json top3 = nlohmann::json::array();
  for (std::size_t k = 0; k < panel->top3Name.size(); ++k) {
    if (panel->top3Name[k].empty()) continue;
    const rv::UILabel* score = panel->rankPlayerScrore[k];
    // The label's text is preferred, as it is what the player sees; the stored name stands in when
    // there is no label.
    top3.push_back({{"name", panel->rankPlayerName[k] ? panel->rankPlayerName[k]->text : panel->top3Name[k]},
                    {"score", score ? nlohmann::json(score->text) : nlohmann::json(nullptr)}});
  }
  const int level = GlobalData::currentLevel.levelID;
  // The range check also guards the table lookup below, which uses level - 1 as its index. A quick
  // race gives an empty table.
  const bool career = GlobalData::currentRaceType == RaceType::Normal && level >= 1 && level <= GameData::countLevel;
  return {{"rank", panel->playerRank},
          {"prize", panel->wantedRewardMoney},
          {"cup", cup ? nlohmann::json(cup) : nlohmann::json(nullptr)},
          {"unlockedNext", panel->unlockedNextLevel},
          {"moneyAfter", GameData::currentMoney},
          {"goldAfter", GameData::currentGold},
          {"countUpComplete", panel->countUpComplete},
          {"top3", top3},
          {"levelTable", career ? nlohmann::json(GameData::levelTop3ScoreAndName[static_cast<std::size_t>(level - 1)])
                                : nlohmann::json::array()}};
}

// The clock starts before the sim is built, so the wall time includes loading. The replay is kept
// while the sim is still alive, because its recording belongs to it.
nlohmann::json RaceSim::run(rv::Application& app, const Options& options) {
  const auto wallStart = std::chrono::steady_clock::now();
  RaceSim sim(app, options);
  sim.begin();
  sim.runToEnd();
  nlohmann::json report = sim.report(std::chrono::duration<double>(std::chrono::steady_clock::now() - wallStart).count());
  ReplaySim::keep(app, sim, report);  // every finished race leaves its replay
  return report;
}

// Fills the same basic fields even when the race never came up, with zeros and an empty bike list,
// because text reads them without checking. There is one error entry, so a later problem replaces
// an earlier one: a failed save wins over unfinished results.
nlohmann::json RaceSim::report(double wallSeconds) const {
  nlohmann::json report;
  const GameController* gc = GameController::instance;
  if (!saveReady_) {
    report["error"] = "the saved progress cannot be used (see the log)";
    report["saveUnavailable"] = true;
  } else if (!gc) {
    rv::Log::error("sim: the race scene did not start");
    report["error"] = "the race scene did not start";
  } else if (gc->cannotStart) {
    report["error"] = "the race could not start";
  }
  report["track"] = GlobalData::currentTrackID;
  report["level"] = GlobalData::currentRaceType == RaceType::Normal ? GlobalData::currentLevel.levelID : 0;
  report["raceType"] = GlobalData::currentRaceType == RaceType::Normal ? "Normal" : "QuickRace";
  report["method"] = methodName(GlobalData::currentPlayMethod);
  report["laps"] = GlobalData::laps;
  report["difficulty"] = gc ? gc->difficulty : 0;
  report["seed"] = app_.settings().seed;
  report["completed"] = gc && gc->hasComplete;
  report["failed"] = gc && gc->isFailed;
  report["levelTime"] = gc ? gc->levelTime : 0.f;
  report["timeTrailTimeLeft"] = gc ? gc->timeTrailTimeLeft : 0.f;
  report["simSeconds"] = simSeconds_;
  report["fixedSteps"] = recorder_ ? recorder_->fixedSteps : 0;
  report["wallSeconds"] = wallSeconds;
  // Simulated over real time: 120 s simulated in 4 s gives 30.
  report["realtimeFactor"] = wallSeconds > 0.0 ? simSeconds_ / wallSeconds : 0.0;
  nlohmann::json bikes = nlohmann::json::array();
  // A missing controller ends the loop at once. Empty slots are skipped but the index still
  // advances, so loadIndex may have gaps and keeps matching the recorder's arrays.
  for (std::size_t i = 0; gc && i < gc->motoCtrl.size(); ++i) {
    const BikeControl* c = gc->motoCtrl[i];
    if (!c) continue;
    const AIControl* ai = c->gameObject().getComponent<AIControl>();
    const bool player = static_cast<int>(i) == gc->playerLoadID;
    // An AI bike's stuck recoveries; the player's are the presses of the HUD's reset-position button.
    const int recoveries = ai ? ai->stuckResets : player && UIPlay::instance ? UIPlay::instance->countClickResPos : 0;
    bikes.push_back({{"loadIndex", i},
                     {"name", SceneLoader::aiInfo[i].name},
                     {"isPlayer", static_cast<int>(i) == gc->playerLoadID},
                     {"rank", gc->rank[i]},
                     {"laps", c->hasPassedLaps},
                     {"passedPoints", c->progress.hasPassedPoint},
                     {"distance", c->distance},
                     {"time", c->hasPassedTime},
                     {"completed", c->hasCompleteRace},
                     {"knockedOut", gc->hasKnockOut[i]},
                     {"crashes", recorder_ ? recorder_->crashes[i] : 0},
                     {"recoveries", recoveries},
                     {"recoveriesInRace", recorder_ ? recorder_->recoveriesInRace[i] : 0},
                     {"deepestBelowLane", recorder_ ? recorder_->deepestBelowLane[i] : 0.f},
                     {"widestOffLane", recorder_ ? recorder_->widestOffLane[i] : 0.f},
                     {"flippedSteps", recorder_ ? recorder_->flippedSteps[i] : 0},
                     {"topSpeed", recorder_ ? recorder_->topSpeed[i] : 0.f},
                     {"finishTime", recorder_ && recorder_->finishTime[i] >= 0.0 ? nlohmann::json(recorder_->finishTime[i])
                                                                                 : nlohmann::json(nullptr)},
                     {"finishByProgress", recorder_ && recorder_->finishByProgress[i]}});
  }
  report["bikes"] = bikes;
  if (options_.results) {
    report["results"] = results();
    if (!resultsShown()) report["error"] = "the results panel did not finish counting up";
  }
  // Money and places shown but never written are not the player's: the run fails, the report says so.
  if (saveReady_ && GameData::saveFailing()) {
    report["error"] = "the progress could not be saved (see the log)";
    report["saveFailed"] = true;
  }
  return report;
}

// Works from the report alone, so it expects the fields and types that report writes; get throws
// on a wrong type. Strings are taken out with get because streaming a JSON string directly would
// print its quotes.
std::string RaceSim::text(const nlohmann::json& report) {
  std::ostringstream out;
  out << "track " << report["track"] << ", " << report["raceType"].get<std::string>() << " "
      << report["method"].get<std::string>() << ", " << report["laps"] << " lap(s), difficulty " << report["difficulty"]
      << "\n";
  // Failure is shown only for a completed race; one that ran out of time reads "not completed".
  out << (report["completed"].get<bool>() ? (report["failed"].get<bool>() ? "failed" : "completed") : "not completed")
      << " in " << report["levelTime"].get<float>() << " s of race time (" << report["simSeconds"].get<double>()
      << " s simulated, " << report["fixedSteps"] << " steps, " << report["realtimeFactor"].get<double>()
      << "x real time)\n";
  for (const auto& b : report["bikes"]) {
    out << "  " << b["loadIndex"] << (b["isPlayer"].get<bool>() ? " *" : "  ") << " rank " << b["rank"] << "  laps "
        << b["laps"] << "  points " << b["passedPoints"].get<float>() << "  " << b["distance"].get<float>() << " m  "
        << (b["completed"].get<bool>() ? "done " : "") << (b["knockedOut"].get<bool>() ? "out " : "") << "crashes "
        << b["crashes"] << "  top " << b["topSpeed"].get<float>() << "  " << b["name"].get<std::string>() << "\n";
  }
  // Three cases: no entry when results were not asked for, which prints nothing; an object,
  // printed in full; and null, which gets the line at the end.
  if (const auto r = report.find("results"); r != report.end() && r->is_object()) {
    const nlohmann::json& res = *r;
    out << "results: rank " << res["rank"] << ", prize " << res["prize"] << ", cup "
        << (res["cup"].is_string() ? res["cup"].get<std::string>() : "none") << ", next level "
        << (res["unlockedNext"].get<bool>() ? "unlocked" : "not unlocked") << "; money " << res["moneyAfter"]
        << ", diamonds " << res["goldAfter"] << "\n";
    out << "  top three:";
    for (const auto& t : res["top3"])
      out << "  " << t["name"].get<std::string>() << " " << (t["score"].is_string() ? t["score"].get<std::string>() : "");
    out << "\n";
    if (!res["levelTable"].empty()) {
      out << "  level table:";
      for (const auto& e : res["levelTable"]) out << "  " << e.get<std::string>();
      out << "\n";
    }
  } else if (r != report.end()) {
    out << "results: none (the results panel did not come up)\n";
  }
  if (const auto e = report.find("error"); e != report.end() && e->is_string()) out << "error: " << e->get<std::string>() << "\n";
  return out.str();
}

}  // namespace rivora
