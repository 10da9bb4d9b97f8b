/*
 * Carries a race into a replay and back. On the way in, describeRace and describeResult fill the
 * header and frames, and store writes the file, enters the records and rotates the folder. On the
 * way out, optionsFor and start rebuild the race from the header, and playFrame feeds it one
 * recorded frame at a time. run plays a whole replay this way and reports where the second run
 * departs from the recorded one. ReplayRecorder is the common measure: its hashes, steps and times
 * describe both runs.
 */
#include "sim/ReplaySim.h"

#include <algorithm>
#include <chrono>
#include <cstdio>

#include "core/ContentDigest.h"
#include "core/GameData.h"
#include "core/GlobalData.h"
#include "core/RaceRule.h"
#include "core/RecordBook.h"
#include "core/ReplayFile.h"
#include "core/ReplayStore.h"
#include "platform/app/Application.h"
#include "platform/app/BuildInfo.h"
#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/core/WallClock.h"
#include "race/GameController.h"
#include "race/RaceGhost.h"
#include "sim/ReplayDriver.h"
#include "sim/ReplayRecorder.h"
#include "ui/UIPlay.h"

namespace rivora {

namespace {

// Fields are zero-padded to a fixed width, so for four-digit years the texts sort in time order.
std::string dateText(const rv::LocalDateTime& t) {
  char buf[32];
  std::snprintf(buf, sizeof buf, "%04d-%02d-%02d %02d:%02d:%02d", t.year, t.month, t.day, t.hour, t.minute, t.second);
  return buf;
}

}  // namespace

std::uint64_t ReplaySim::contentDigest(const rv::Application& app) {
  return ContentDigest::of({app.settings().contentRoot, app.settings().cookedRoot});
}

void ReplaySim::describeRace(const rv::Application& app, ReplayHeader& h) {
  h.gameVersion = rv::BuildInfo::version();
  h.contentDigest = contentDigest(app);
  h.track = GlobalData::currentTrackID;
  h.quickRace = GlobalData::currentRaceType != RaceType::Normal;
  // Level 0 means that no career level applies. customLevel then tells a normal race with level ID
  // 0 from a quick race, which also stores 0; optionsFor relies on this difference.
  h.level = h.quickRace ? 0 : GlobalData::currentLevel.levelID;
  h.customLevel = !h.quickRace && h.level == 0;
  h.method = static_cast<int>(GlobalData::currentPlayMethod == PlayMethod::Null ? PlayMethod::Normal
                                                                                : GlobalData::currentPlayMethod);
  // Clamped to the ranges a header may carry here: a lap count of 0, for example, is stored as 1.
  h.laps = std::clamp(RaceRule::currentLaps(), 1, 99);
  h.difficulty = std::clamp(GlobalData::currentLevel.difficulty, 1, 3);
  h.knockOutInterval = std::clamp(static_cast<float>(GlobalData::currentLevel.timePerKnockOut), 1.f, 600.f);
  h.bike = GlobalData::currentPlayerMotoID;
  // The bike's ID is used directly as an index, so it has to be a valid one for motoLevel.
  h.bikeLevel = GameData::motoLevel[static_cast<std::size_t>(h.bike)];
  h.paint = GlobalData::currentColorIndex;
  h.seed = app.settings().seed;
  h.playerName = GameData::playerName;
  h.goodDevice = GlobalData::isGoodDevice;
  h.date = dateText(rv::WallClock::current().now());
}

// Without a GameController the completion, level time and rank keep the values the header already
// had; the recorder's part is copied either way.
void ReplaySim::describeResult(const ReplayRecorder& rec, ReplayFile& r) {
  ReplayHeader& h = r.header;
  if (const GameController* gc = GameController::instance) {
    h.completed = gc->hasComplete;
    h.failed = gc->isFailed;
    h.levelTime = gc->levelTime;
    h.playerRank = gc->rank[static_cast<std::size_t>(gc->playerLoadID)];
  }
  r.frames = rec.frames;
  h.stateHashes = rec.stateHashes;
  h.fixedSteps = rec.fixedSteps;
  h.playerTime = rec.playerFinish;
  // Stays at -1 when no lap was timed; otherwise the shortest positive lap wins. Laps of 41.2,
  // 39.8 and 40.5 s give 39.8.
  h.bestLap = -1.0;
  for (double lap : rec.lapTimes)
    if (lap > 0.0 && (h.bestLap < 0.0 || lap < h.bestLap)) h.bestLap = lap;
}

// describeRace fills the header from the global state first, and the headless race's options then
// overwrite the fields where they know better, so the order matters.
ReplayFile ReplaySim::capture(const rv::Application& app, const RaceSim& sim) {
  const RaceSim::Options& o = sim.options();
  ReplayFile r;
  ReplayHeader& h = r.header;
  describeRace(app, h);
  // A headless race's own set-up, where the menus have none to show (a career-style race from a level record of
  // its own keeps its level 0).
  h.level = o.level.value_or(0);
  h.customLevel = !o.level && !h.quickRace;
  h.difficulty = o.difficulty.value_or(2);
  // The generator's state as it was at the load, not as it is now: the race has drawn on it since,
  // and a re-run has to start from the same point.
  h.randomState = sim.randomAtLoad();
  h.runOnSeconds = o.runOnSeconds;
  h.maxSeconds = o.maxSeconds;
  h.results = o.results;
  if (const ReplayRecorder* rec = sim.replayRecorder()) describeResult(*rec, r);
  return r;
}

// Keeps only a complete race that is not free play and was not itself driven by a replay, so
// playing a replay back adds no new one. For any other race the report is left untouched.
void ReplaySim::keep(rv::Application& app, const RaceSim& sim, nlohmann::json& report) {
  const GameController* gc = GameController::instance;
  if (!sim.saveReady() || !gc || !gc->hasComplete || GameController::isFreePlay || !sim.replayRecorder() ||
      sim.options().replayDriven)
    return;
  if (sim.replayRecorder()->frames.overflowed()) {
    rv::Log::warning("replay: the race ran more frames than its recording holds; no replay kept");
    return;
  }
  store(app.saveDir(), capture(app, sim), &report);
}

// Writes the replay first because the record entries refer to it by name. The book is changed and
// saved next, and rotation comes last, when the book's list of replays in use can be read with
// this race taken into account. Returns the file name, or an empty string if the replay could not
// be written; the records are then left alone.
std::string ReplaySim::store(const std::filesystem::path& saveDir, const ReplayFile& replay, nlohmann::json* report) {
  const ReplayStore store(saveDir);
  const std::string name = store.nextName();
  std::string error;
  if (!ReplayFile::write(store.folder() / name, replay, error)) {
    rv::Log::error("replay: ", name, " could not be written: ", error);
    if (report) (*report)["replayError"] = error;
    return {};
  }
  if (report) (*report)["replayFile"] = name;

  std::string warning;
  std::optional<RecordBook> book = RecordBook::load(store.folder(), warning);
  if (!warning.empty()) rv::Log::warning("records: ", warning);
  // An unfinished race has a playerTime of -1 and enters no table, though its replay is still
  // stored.
  if (book && replay.header.playerTime > 0.0 && !replay.header.failed) {
    const std::string rule = RaceRule::of(replay.header);
    RecordTable& table = book->tableFor(replay.header.track, rule);
    RecordEntry entry{replay.header.playerTime, replay.header.playerName, replay.header.bike, replay.header.level,
                      replay.header.date, name};
    const int place = table.enterTime(entry);
    bool lap = false;
    if (replay.header.bestLap > 0.0) {
      // The same entry serves both tables, so its race time has to be entered before it is
      // overwritten with the lap time.
      entry.time = replay.header.bestLap;
      lap = table.enterLap(entry);
    }
    // place counts from 0 and is negative when the time did not place. The book is saved only if
    // one of the tables took something.
    if (place >= 0 || lap) {
      // The ghost takes the run only after the book was saved, so a failed save does not leave it
      // with a record the book lacks.
      if (!book->save(store.folder(), error))
        rv::Log::error("records: could not be written: ", error);
      else if (place == 0 && RaceGhost::instance)  // the ghost rides the record run: the best record's, no other
        RaceGhost::instance->keepRun(replay.header.track, rule, static_cast<float>(replay.header.playerTime), name);
      if (report)
        (*report)["record"] = {{"rule", rule},
                               {"place", place >= 0 ? nlohmann::json(place + 1) : nlohmann::json(nullptr)},
                               {"bestLap", lap}};
    }
  }
  store.rotate(book ? book->replaysInUse() : std::set<std::string>{});
  return name;
}

// There are three cases. A career level is named by its ID alone; a quick race by its track alone;
// a custom level by its track with method, laps, difficulty and knock-out interval spelled out.
// The player is idle because the recorded input drives the bike.
RaceSim::Options ReplaySim::optionsFor(const ReplayHeader& h) {
  RaceSim::Options o;
  if (h.level > 0 && !h.quickRace && !h.customLevel) {
    o.level = h.level;
  } else {
    o.track = h.track;
    if (h.customLevel) {
      o.method = static_cast<PlayMethod>(h.method);
      o.laps = h.laps;
      o.difficulty = h.difficulty;
      o.knockOutInterval = h.knockOutInterval;
    }
  }
  o.bike = h.bike;
  o.bikeLevel = h.bikeLevel;
  o.runOnSeconds = h.runOnSeconds;
  o.maxSeconds = h.maxSeconds;
  o.results = h.results;
  o.player = RaceSim::Player::Idle;
  o.replayDriven = true;
  return o;
}

// The returned race goes on reading replay.frames through a pointer, so the replay has to outlive
// it. ReplayPlayback ensures this by declaring its replay before its race, which is then destroyed
// first.
std::unique_ptr<RaceSim> ReplaySim::start(rv::Application& app, const ReplayFile& replay) {
  const ReplayHeader& h = replay.header;
  RaceSim::Options o = optionsFor(h);
  rv::Engine& engine = app.engine();
  // These values have to be in place before the scene loads: anything drawn from the generator
  // during the load would otherwise differ from the recording.
  o.beforeLoad = [&h, &engine] {
    GameData::playerName = h.playerName;
    GlobalData::currentColorIndex = h.paint;
    GlobalData::isGoodDevice = h.goodDevice;
    engine.random().setState(h.randomState);
    // Only a recording begun at the loading screen notes the fixed steps' owed time. Without it
    // the first frames could run another number of steps than they did when recorded.
    if (h.startsAtLoad) engine.setFixedAccumulator(h.fixedAccumulator);
  };
  auto sim = std::make_unique<RaceSim>(app, o);
  sim->begin();
  if (ReplayDriver* driver = sim->replayDriver()) driver->frames = &replay.frames;
  // A race recorded in the game starts at the loading screen: its load comes first, in a frame of no time.
  if (h.startsAtLoad && sim->saveReady()) sim->frame(0.f);
  return sim;
}

// Time scale and reset press are applied before the frame runs, since the recorded press acted
// ahead of that frame's fixed steps. The result is the number of fixed steps the frame ran, taken
// as the growth of the recorder's count; it is 0 without a recorder.
int ReplaySim::playFrame(rv::Application& app, RaceSim& sim, const ReplayFile& replay, std::size_t f) {
  const ReplayFrames& frames = replay.frames;
  app.engine().time().timeScale = frames.frameTimeScale(f);
  if ((frames.frameEvents(f) & ReplayFrames::resetEvent) && UIPlay::instance) UIPlay::instance->resetBike();
  const long before = sim.replayRecorder() ? sim.replayRecorder()->fixedSteps : 0;
  sim.frame(frames.frameSeconds(f));
  return static_cast<int>((sim.replayRecorder() ? sim.replayRecorder()->fixedSteps : 0) - before);
}

// Plays every frame even after a difference is found, so the report covers the whole race. The
// first difference of each kind is kept, with -1 standing for none until it is written as null.
nlohmann::json ReplaySim::run(rv::Application& app, const ReplayFile& replay) {
  const auto wallStart = std::chrono::steady_clock::now();
  const ReplayHeader& h = replay.header;
  const ReplayFrames& frames = replay.frames;
  std::unique_ptr<RaceSim> owned = start(app, replay);
  RaceSim& sim = *owned;
  std::size_t stepsSeen = 0;
  long stepsDiffer = -1;
  for (std::size_t f = 0; sim.saveReady() && f < frames.frameCount(); ++f) {
    const int ran = playFrame(app, sim, replay, f);
    if (ran != frames.frameSteps(f) && stepsDiffer < 0) stepsDiffer = static_cast<long>(f);
    stepsSeen += static_cast<std::size_t>(ran);
  }
  nlohmann::json report =
      sim.report(std::chrono::duration<double>(std::chrono::steady_clock::now() - wallStart).count());
  const std::vector<std::uint64_t> got = sim.replayRecorder() ? sim.replayRecorder()->stateHashes
                                                              : std::vector<std::uint64_t>{};
  std::size_t compared = std::min(got.size(), h.stateHashes.size());
  long firstDiffer = -1;
  // Counted from 1, as the first hash is taken at step 50, the end of the first second: a
  // difference at index 0 is reported as second 1.
  for (std::size_t s = 0; s < compared && firstDiffer < 0; ++s)
    if (got[s] != h.stateHashes[s]) firstDiffer = static_cast<long>(s) + 1;
  // Equal hashes over the common part are not enough. With 90 hashes against 92 recorded, all 90
  // may agree and the replay still does not match.
  const bool sameCount = got.size() == h.stateHashes.size();
  // The input the bike managers were handed, step by step, as the recorder saw it again.
  long inputDiffers = -1;
  // An aid for finding the cause: the first step with other input is reported but does not count
  // towards matches.
  if (const ReplayRecorder* rec = sim.replayRecorder())
    for (std::size_t i = 0; i < std::min(rec->frames.stepCount(), frames.stepCount()) && inputDiffers < 0; ++i)
      if (!(rec->frames.step(i) == frames.step(i))) inputDiffers = static_cast<long>(i);
  const GameController* gc = GameController::instance;
  // The level times are compared exactly, without a tolerance, because a faithful re-run adds up
  // the same steps.
  const bool sameEnd = gc && gc->hasComplete == h.completed && gc->levelTime == h.levelTime;
  // What the records would take from the race run again.
  ReplayFile rerun;
  if (const ReplayRecorder* rec = sim.replayRecorder()) {
    rerun.header.playerTime = rec->playerFinish;
    for (double lap : rec->lapTimes)
      if (lap > 0.0 && (rerun.header.bestLap < 0.0 || lap < rerun.header.bestLap)) rerun.header.bestLap = lap;
  }
  // Times that were never set are negative and become null in the report.
  const auto timeOrNull = [](double t) { return t > 0.0 ? nlohmann::json(t) : nlohmann::json(nullptr); };
  report["replay"] = {{"matches", firstDiffer < 0 && sameCount && stepsDiffer < 0 && sameEnd},
                      {"secondsCompared", compared},
                      {"secondsRecorded", h.stateHashes.size()},
                      {"firstDifferentSecond", firstDiffer < 0 ? nlohmann::json(nullptr) : nlohmann::json(firstDiffer)},
                      {"firstFrameWithOtherSteps", stepsDiffer < 0 ? nlohmann::json(nullptr) : nlohmann::json(stepsDiffer)},
                      {"firstStepWithOtherInput", inputDiffers < 0 ? nlohmann::json(nullptr) : nlohmann::json(inputDiffers)},
                      {"recordedLevelTime", h.levelTime},
                      {"recordedPlayerTime", timeOrNull(h.playerTime)},
                      {"playerTime", timeOrNull(rerun.header.playerTime)},
                      {"recordedBestLap", timeOrNull(h.bestLap)},
                      {"bestLap", timeOrNull(rerun.header.bestLap)},
                      {"stepsPlayed", stepsSeen}};
  return report;
}

}  // namespace rivora
