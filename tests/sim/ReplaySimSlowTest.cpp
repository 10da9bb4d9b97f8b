// A race kept as a replay runs again to the same state, second by second: on a circuit, a drag strip, a knock-out
// and a time trial, each framed at the fixed 20 ms and as a window frames it (times that wobble, hitches, a pause).
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "core/GameState.h"
#include "core/GlobalData.h"
#include "core/RaceRule.h"
#include "core/RecordBook.h"
#include "core/ReplayFile.h"
#include "core/ReplayStore.h"
#include "race/GameController.h"
#include "sim/RaceSim.h"
#include "sim/ReplayRecorder.h"
#include "sim/ReplaySim.h"
#include "support/GameApplication.h"
#include "support/TempDir.h"

namespace rivora {
namespace {

// A window's frame times: about 60 a second, never two alike in a row, a hitch now and then.
float windowFrame(long k) {
  if (k % 97 == 96) return 0.047f;
  return 1.f / 60.f + 0.004f * static_cast<float>((k * 7919) % 13 - 6) / 6.f;
}

struct Recorded {
  nlohmann::json report;
  std::filesystem::path file;
};

// Runs the race as `sim` would and keeps its replay in `save`; `window` frames it like a window and pauses it for
// three seconds of wall time a minute in.
Recorded record(const std::filesystem::path& save, const std::vector<std::string>& args, bool window) {
  std::unique_ptr<rv::Application> app = test::gameApplication(save, 11);
  std::string error;
  std::optional<RaceSim::Options> o = RaceSim::parse(args, error);
  EXPECT_TRUE(o) << error;
  if (!o) return {};
  o->maxSeconds = 400.f;
  RaceSim sim(*app, *o);
  sim.begin();
  long k = 0;
  double pausedAt = -1.0;
  while (!sim.completed() && sim.simSeconds() < o->maxSeconds) {
    if (!window) {
      sim.frame();
      continue;
    }
    GameController* gc = GameController::instance;
    if (gc && gc->startRace && pausedAt < 0.0 && sim.simSeconds() > 60.0) {
      gc->setState(GameState::Pause);
      pausedAt = sim.simSeconds();
    }
    if (gc && pausedAt > 0.0 && sim.simSeconds() > pausedAt + 3.0 && GlobalData::gameState == GameState::Pause)
      gc->setState(GameState::Play);
    sim.frame(windowFrame(k++));
  }
  Recorded r;
  r.report = sim.report(0.0);
  ReplaySim::keep(*app, sim, r.report);
  EXPECT_TRUE(r.report.contains("replayFile")) << r.report.dump(2);
  if (r.report.contains("replayFile"))
    r.file = ReplayStore(save).folder() / r.report["replayFile"].get<std::string>();
  return r;
}

TEST(ReplaySimSlow, EveryKindOfRaceReplaysToTheSameStateAtAnyFrameRate) {
  struct Case {
    const char* what;
    std::vector<std::string> args;
  };
  const Case cases[] = {
      {"a circuit", {"--track", "0", "--laps", "2"}},
      {"a drag strip", {"--track", "11"}},
      {"a knock-out", {"--track", "2", "--method", "knockout", "--knockout-interval", "20"}},
      {"a time trial", {"--track", "3", "--method", "timetrial", "--laps", "1"}},
      {"a career level driven on the keys", {"--level", "4", "--player", "keys"}},
  };
  for (const Case& c : cases) {
    for (const bool window : {false, true}) {
      SCOPED_TRACE(std::string(c.what) + (window ? ", window frames" : ", fixed frames"));
      rv::test::TempDir save("rivora-replay");
      const Recorded rec = record(save.path(), c.args, window);
      ASSERT_TRUE(rec.report["completed"].get<bool>()) << rec.report.dump(2);
      const ReplayFile::Read read = ReplayFile::read(rec.file);
      ASSERT_TRUE(read.replay) << read.error;
      EXPECT_GT(read.replay->header.stateHashes.size(), 10u);
      // A race still running a minute in was paused in a window: the pause is in the replay too.
      const ReplayFrames& f = read.replay->frames;
      const bool paused = std::count(f.timeScaleColumn().begin(), f.timeScaleColumn().end(), 0.f) > 0;
      EXPECT_EQ(paused, window && rec.report["simSeconds"].get<double>() > 60.5);

      rv::test::TempDir scratch("rivora-replay-run");
      std::unique_ptr<rv::Application> app = test::gameApplication(scratch.path(), 99);  // the seed is the file's
      const nlohmann::json again = ReplaySim::run(*app, *read.replay);
      EXPECT_TRUE(again["replay"]["matches"].get<bool>()) << again["replay"].dump(2);
      EXPECT_EQ(again["bikes"], rec.report["bikes"]);
      EXPECT_EQ(again["levelTime"], rec.report["levelTime"]);
      EXPECT_EQ(again["fixedSteps"], rec.report["fixedSteps"]);
    }
  }
}

// The check can fail: the same replay with one step of the player's steering changed parts from the recorded race.
TEST(ReplaySimSlow, AReplayWhoseInputsDifferDoesNotMatch) {
  rv::test::TempDir save("rivora-replay");
  const Recorded rec = record(save.path(), {"--track", "0"}, false);
  ReplayFile::Read read = ReplayFile::read(rec.file);
  ASSERT_TRUE(read.replay) << read.error;
  ReplayFrames& f = read.replay->frames;
  std::vector<ReplayStep> steps(f.inputColumn());
  for (std::size_t i = steps.size() / 3; i < steps.size() / 3 + 25; ++i) steps[i].steer = -steps[i].steer * 0.5f - 0.5f;
  ASSERT_TRUE(f.assign(f.secondsColumn(), f.timeScaleColumn(), f.stepsColumn(), f.eventsColumn(), steps));
  rv::test::TempDir scratch("rivora-replay-run");
  std::unique_ptr<rv::Application> app = test::gameApplication(scratch.path(), 11);
  const nlohmann::json again = ReplaySim::run(*app, *read.replay);
  EXPECT_FALSE(again["replay"]["matches"].get<bool>());
  EXPECT_TRUE(again["replay"]["firstDifferentSecond"].is_number()) << again["replay"].dump(2);
}

// The records of the races run on one save: each finished race is entered; the replay folder keeps every
// record's replay however many races follow.
TEST(ReplaySimSlow, RecordsComeFromFinishedRacesAndTheirReplaysOutliveRotation) {
  rv::test::TempDir save("rivora-replay");
  const Recorded first = record(save.path(), {"--track", "11"}, false);
  ASSERT_TRUE(first.report.contains("record")) << first.report.dump(2);
  std::string warning;
  std::optional<RecordBook> book = RecordBook::load(ReplayStore(save.path()).folder(), warning);
  ASSERT_TRUE(book) << warning;
  const RecordTable* table = book->table(11, RaceRule::quick);
  ASSERT_NE(table, nullptr);
  ASSERT_EQ(table->best.size(), 1u);
  EXPECT_EQ(table->best[0].replay, first.file.filename().string());
  EXPECT_GT(table->best[0].time, 5.0);
  // Twenty more races on another track push the first race out of the last twenty, but not its replay.
  for (int i = 0; i < 21; ++i) (void)record(save.path(), {"--track", "16"}, false);
  const std::vector<std::string> kept = ReplayStore(save.path()).races();
  EXPECT_NE(std::find(kept.begin(), kept.end(), first.file.filename().string()), kept.end());
  book = RecordBook::load(ReplayStore(save.path()).folder(), warning);
  ASSERT_TRUE(book);
  const std::set<std::string> inUse = book->replaysInUse();
  EXPECT_LE(kept.size(), ReplayStore::keepRaces + inUse.size());
  for (const std::string& name : inUse) EXPECT_NE(std::find(kept.begin(), kept.end(), name), kept.end()) << name;
}

}  // namespace
}  // namespace rivora
