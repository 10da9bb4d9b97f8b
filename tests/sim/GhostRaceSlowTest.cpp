// Races run twice on one save folder: the first is kept as the ghost of its track and rule, the second has the
// ghost ride it, step for step, and takes its splits against it.
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "bike/BikeControl.h"
#include "core/ExecutionOrder.h"
#include "core/GameData.h"
#include "core/GhostStore.h"
#include "core/GlobalData.h"
#include "core/RecordBook.h"
#include "core/ReplayStore.h"
#include "platform/audio/AudioSource.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/Transform.h"
#include "platform/physics/Collider.h"
#include "platform/physics/Rigidbody.h"
#include "platform/prefs/PrefsStore.h"
#include "platform/ui/UILabel.h"
#include "race/GameController.h"
#include "race/RaceGhost.h"
#include "sim/RaceSim.h"
#include "sim/ReplaySim.h"
#include "support/GameApplication.h"
#include "support/TempDir.h"
#include "ui/UIGhostSplit.h"

namespace rivora {
namespace {

// Where the player's bike (or the ghost's) stood at each step of the race, read after the ghost's own step.
class GhostProbe : public rv::Behaviour<GhostProbe> {
 public:
  static constexpr int executionPriority = ExecutionOrder::RaceRecorder + 1;
  GhostProbe() = default;
  GhostProbe(const GhostProbe&) = default;

  bool watchGhost = false;
  std::vector<std::optional<rv::Vector3>> at;
  // The HUD's split label as last seen up.
  std::string splitText;
  bool splitGreen = false;

  void fixedUpdate() override {
    if (!hud_) hud_ = engine().findObjectOfType<UIGhostSplit>();
    if (hud_ && hud_->label && hud_->label->gameObject().activeInHierarchy()) {
      splitText = hud_->label->text;
      splitGreen = hud_->label->color.g > hud_->label->color.r;
    }
    const RaceGhost* g = RaceGhost::instance;
    const GameController* gc = GameController::instance;
    if (!g || !gc || !gc->startRace || g->raceStep() == 0) return;
    const std::size_t step = g->raceStep() - 1;
    std::optional<rv::Vector3> p;
    if (watchGhost && g->ghostBike() && g->ghostBike()->activeSelf()) p = g->ghostBike()->transform().position();
    if (!watchGhost && !gc->hasComplete && gc->playerMoto) p = gc->playerMoto->transform().position();
    if (!p) return;
    if (at.size() <= step) at.resize(step + 1);
    at[step] = p;
  }

 private:
  const UIGhostSplit* hud_ = nullptr;
};

struct RaceRun {
  nlohmann::json report;
  nlohmann::json kept;  ///< what keeping the race added to its report: the replay's name, the record
  std::vector<std::optional<rv::Vector3>> poses;
  bool hadGhost = false;
  int splits = 0;
  float lastSplit = 0.f;
  std::string label;
  bool labelGreen = false;
  int ghostRigidbodies = -1, ghostColliders = -1, ghostSounds = -1;
  std::vector<GhostRun::Split::Kind> splitKinds;  ///< of the lines this run crossed
};

// A window's frame times, about 60 a second and never two alike in a row, with a hitch now and then; `phase`
// shifts the pattern so that two runs are framed differently.
float windowFrame(long k, long phase) {
  const long j = k + phase;
  if (j % 89 == 88) return 0.05f;
  return 1.f / 60.f + 0.005f * static_cast<float>((j * 7919) % 11 - 5) / 5.f;
}

RaceRun race(const std::filesystem::path& save, std::uint64_t seed, const std::vector<std::string>& args,
             bool watchGhost, std::optional<int> ghostsSetting = {}, std::optional<long> windowPhase = {}) {
  RaceRun out;
  {
    std::unique_ptr<rv::Application> app = test::gameApplication(save, seed);
    std::string error;
    const auto options = RaceSim::parse(args, error);
    EXPECT_TRUE(options) << error;
    if (!options) return out;
    RaceSim sim(*app, *options);
    app->engine().setExecutionOrder(typeid(GhostProbe), GhostProbe::executionPriority);
    rv::GameObject& probeObject = app->engine().createObject("GhostProbe");
    app->engine().dontDestroyOnLoad(probeObject);
    GhostProbe* probe = probeObject.addComponent<GhostProbe>();
    probe->watchGhost = watchGhost;
    sim.begin();
    if (ghostsSetting && GameData::plainStore()) GameData::plainStore()->setInt(RaceGhost::settingKey, *ghostsSetting);
    if (windowPhase) {
      long k = 0;
      while (!sim.completed() && sim.simSeconds() < options->maxSeconds) sim.frame(windowFrame(k++, *windowPhase));
    } else {
      sim.runToEnd();
    }
    out.report = sim.report(0.0);
    ReplaySim::keep(*app, sim, out.kept);  // as every finished race is kept: its replay, its records, its ghost
    out.poses = probe->at;
    if (const RaceGhost* g = RaceGhost::instance) {
      out.hadGhost = g->hasGhost();
      out.splits = g->splitSerial();
      out.lastSplit = g->lastSplit();
      for (const GhostRun::Split& split : g->recording().splits) out.splitKinds.push_back(split.kind);
      if (rv::GameObject* bike = g->ghostBike()) {
        std::vector<rv::Rigidbody*> bodies;
        std::vector<rv::Collider*> colliders;
        std::vector<rv::AudioSource*> sounds;
        bike->getComponentsInChildren(bodies, true);
        bike->getComponentsInChildren(colliders, true);
        bike->getComponentsInChildren(sounds, true);
        out.ghostRigidbodies = static_cast<int>(bodies.size());
        out.ghostColliders = static_cast<int>(colliders.size());
        out.ghostSounds = static_cast<int>(sounds.size());
      }
    }
    out.label = probe->splitText;
    out.labelGreen = probe->splitGreen;
    app->engine().destroy(&probeObject);
  }
  GameData::reset();
  GlobalData::reset();
  return out;
}

// Every table of the records has a ghost, and it is the run of the table's best record: its time, its replay.
void expectEachGhostIsItsBestRecordsRun(const std::filesystem::path& save, const char* when) {
  SCOPED_TRACE(when);
  std::string warning;
  const std::optional<RecordBook> book = RecordBook::load(ReplayStore(save).folder(), warning);
  ASSERT_TRUE(book) << warning;
  ASSERT_FALSE(book->tables().empty());
  for (const auto& [key, table] : book->tables()) {
    ASSERT_FALSE(table.best.empty());
    std::string error;
    const std::optional<GhostRun> ghost = GhostStore::load(save, key.first, key.second, error);
    ASSERT_TRUE(ghost) << "track " << key.first << " " << key.second << ": " << error;
    EXPECT_EQ(ghost->replay, table.best.front().replay) << key.second;
    EXPECT_EQ(ghost->raceTime, static_cast<float>(table.best.front().time)) << key.second;
  }
}

nlohmann::json withoutWallClock(nlohmann::json report) {
  report.erase("wallSeconds");
  report.erase("realtimeFactor");
  return report;
}

TEST(GhostRaceSlow, TheGhostRidesTheKeptRunWithinACentimetreAtEveryStepAndChangesNothingOfTheRace) {
  rv::test::TempDir save("rivora-ghost");
  const RaceRun first = race(save.path(), 3, {"--level", "2"}, false);
  ASSERT_TRUE(first.report["completed"].get<bool>()) << first.report.dump(2);
  EXPECT_FALSE(first.hadGhost);
  ASSERT_GT(first.poses.size(), 1000u);

  // The player stands still: the ghost rides on alone, to the kept run's finish.
  const float maxSeconds = first.report["simSeconds"].get<float>() + 5.f;
  const std::vector<std::string> idle = {"--level", "2", "--player", "idle", "--max-seconds", std::to_string(maxSeconds)};
  const RaceRun second = race(save.path(), 11, idle, true);
  ASSERT_TRUE(second.hadGhost);
  ASSERT_EQ(second.poses.size(), first.poses.size()) << "the ghost rides every step of the kept run, then leaves ";
  for (std::size_t k = 0; k < first.poses.size(); ++k) {
    ASSERT_TRUE(first.poses[k] && second.poses[k]) << "step " << k;
    ASSERT_LT(rv::Vector3::distance(*first.poses[k], *second.poses[k]), 0.01f) << "step " << k;
  }
  EXPECT_EQ(second.ghostRigidbodies, 0);
  EXPECT_EQ(second.ghostColliders, 0);
  EXPECT_EQ(second.ghostSounds, 0);

  // The same race on a save without a ghost runs exactly the same.
  rv::test::TempDir fresh("rivora-ghost-none");
  const RaceRun alone = race(fresh.path(), 11, idle, true);
  EXPECT_FALSE(alone.hadGhost);
  EXPECT_EQ(withoutWallClock(second.report), withoutWallClock(alone.report));
}

// Played in a window, at whatever frame rate: the ghost is where the kept run's bike was that many fixed steps
// into its race, however the frames fell in either race.
TEST(GhostRaceSlow, InAWindowTheGhostStillRidesTheKeptRunStepForStep) {
  rv::test::TempDir save("rivora-ghost-window");
  const RaceRun first = race(save.path(), 3, {"--level", "3"}, false, {}, 0);
  ASSERT_TRUE(first.report["completed"].get<bool>()) << first.report.dump(2);
  const float maxSeconds = first.report["simSeconds"].get<float>() + 5.f;
  const RaceRun second =
      race(save.path(), 8, {"--level", "3", "--player", "idle", "--max-seconds", std::to_string(maxSeconds)}, true, {}, 37);
  ASSERT_TRUE(second.hadGhost);
  ASSERT_EQ(second.poses.size(), first.poses.size());
  for (std::size_t k = 0; k < first.poses.size(); ++k) {
    ASSERT_TRUE(first.poses[k] && second.poses[k]) << "step " << k;
    ASSERT_LT(rv::Vector3::distance(*first.poses[k], *second.poses[k]), 0.01f) << "step " << k;
  }
}

TEST(GhostRaceSlow, SplitsAreTakenAtLapLinesGreenAheadRedBehindAndNotWithGhostsOff) {
  rv::test::TempDir save("rivora-ghost-splits");
  const RaceRun slow = race(save.path(), 5, {"--level", "2"}, false);
  ASSERT_TRUE(slow.report["completed"].get<bool>());
  EXPECT_EQ(slow.splits, 0) << "no ghost, no split";
  EXPECT_EQ(slow.kept["record"]["rule"], "normal-2") << "level 2 runs two laps" << slow.kept.dump(2);
  expectEachGhostIsItsBestRecordsRun(save.path(), "a first record");

  // A better bike is faster: ahead of the ghost at both lap lines (the second is the finish), and kept.
  const RaceRun fast = race(save.path(), 5, {"--level", "2", "--bike", "8", "--bike-level", "6"}, false);
  ASSERT_TRUE(fast.hadGhost);
  ASSERT_LT(fast.report["levelTime"].get<float>(), slow.report["levelTime"].get<float>());
  EXPECT_EQ(fast.splits, 2);
  EXPECT_LT(fast.lastSplit, 0.f);
  EXPECT_EQ(fast.label.substr(0, 1), "-") << fast.label;
  EXPECT_TRUE(fast.labelGreen);
  EXPECT_EQ(fast.kept["record"]["place"], 1) << fast.kept.dump(2);
  expectEachGhostIsItsBestRecordsRun(save.path(), "a new best record");

  // The first bike again, behind the faster ghost now kept.
  const RaceRun behind = race(save.path(), 5, {"--level", "2"}, false);
  ASSERT_TRUE(behind.hadGhost);
  EXPECT_EQ(behind.splits, 2);
  EXPECT_GT(behind.lastSplit, 0.f);
  EXPECT_NEAR(behind.lastSplit, slow.report["levelTime"].get<float>() - fast.report["levelTime"].get<float>(), 0.05f);
  EXPECT_EQ(behind.label.substr(0, 1), "+") << behind.label;
  EXPECT_FALSE(behind.labelGreen);
  EXPECT_EQ(behind.kept["record"]["place"], 3) << "level with the first run, after it" << behind.kept.dump(2);
  expectEachGhostIsItsBestRecordsRun(save.path(), "a record behind the best");

  // Ghosts off: no ghost rides and no split is taken.
  const RaceRun off = race(save.path(), 5, {"--level", "2"}, false, 0);
  EXPECT_FALSE(off.hadGhost);
  EXPECT_EQ(off.splits, 0);
}

// A time trial splits at its checkpoints as well as at its lap lines, in the order the kept run crossed them.
TEST(GhostRaceSlow, ATimeTrialSplitsAtEveryCheckpointToo) {
  rv::test::TempDir save("rivora-ghost-trial");
  const std::vector<std::string> trial = {"--track", "4", "--method", "timetrial", "--laps", "2"};
  std::vector<std::string> fasterTrial = trial;
  fasterTrial.insert(fasterTrial.end(), {"--bike", "8", "--bike-level", "6"});
  const RaceRun first = race(save.path(), 6, trial, false);
  ASSERT_TRUE(first.report["completed"].get<bool>());
  ASSERT_FALSE(first.report["failed"].get<bool>()) << "a failed time trial keeps no ghost";
  const RaceRun second = race(save.path(), 6, fasterTrial, false);
  ASSERT_TRUE(second.hadGhost);
  ASSERT_GT(second.splitKinds.size(), 2u);
  EXPECT_EQ(second.splits, static_cast<int>(second.splitKinds.size())) << "a split at every line the kept run crossed";
  EXPECT_NE(std::count(second.splitKinds.begin(), second.splitKinds.end(), GhostRun::Split::Kind::Checkpoint), 0);
  EXPECT_EQ(std::count(second.splitKinds.begin(), second.splitKinds.end(), GhostRun::Split::Kind::LapLine), 2);
  EXPECT_LT(second.lastSplit, 0.f) << "the faster bike finishes ahead";
}

TEST(GhostRaceSlow, TheFirstLevelsShortFinishIsNoLapLine) {
  rv::test::TempDir save("rivora-ghost-short");
  ASSERT_TRUE(race(save.path(), 2, {"--level", "1"}, false).report["completed"].get<bool>());
  const RaceRun again = race(save.path(), 2, {"--level", "1"}, false);
  EXPECT_TRUE(again.hadGhost);
  EXPECT_EQ(again.splits, 0);
}

}  // namespace
}  // namespace rivora
