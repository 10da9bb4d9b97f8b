// A whole career race to its results panel: the prize, the unlock and the best-results table that `sim --results`
// reports are the ones saved, as `rivora progress` reads them back from the same save folder. About 90 s simulated
// but well under a second of work, so it runs with the fast tests.
#include <gtest/gtest.h>

#include <fstream>
#include <nlohmann/json.hpp>

#include "core/DataCommands.h"
#include "core/GameData.h"
#include "core/GlobalData.h"
#include "core/LevelData.h"
#include "core/ProgressReport.h"
#include "sim/RaceSim.h"
#include "support/GameApplication.h"
#include "support/TempDir.h"

namespace rivora {
namespace {

TEST(RaceResults, TheFirstCareerRaceIsScoredAndSavedAsTheProgressReportShowsIt) {
  rv::test::TempDir save("rivora-results");
  nlohmann::json report;
  {
    std::unique_ptr<rv::Application> app = test::gameApplication(save.path(), 7);
    std::string error;
    const auto options = RaceSim::parse({"--level", "1", "--results"}, error);
    ASSERT_TRUE(options) << error;
    report = RaceSim::run(*app, *options);
    ASSERT_FALSE(report.contains("error")) << report.dump(2);
    const nlohmann::json& r = report["results"];
    ASSERT_TRUE(r.is_object()) << report.dump(2);
    EXPECT_TRUE(r["countUpComplete"].get<bool>());
    const int rank = r["rank"].get<int>();
    ASSERT_GE(rank, 1);
    ASSERT_LE(rank, 6);
    const int reward = LevelData::levels[0].rewardMoney;
    ASSERT_GT(reward, 0);
    const auto ratio = GlobalData::rewardRatioWithRank[static_cast<std::size_t>(rank - 1)];
    EXPECT_EQ(r["prize"].get<int>(), static_cast<int>(ratio * static_cast<float>(reward))) << r.dump(2);
    EXPECT_EQ(r["moneyAfter"].get<int>(), 10000 + r["prize"].get<int>()) << "a fresh save starts with 10000";
    EXPECT_EQ(r["unlockedNext"].get<bool>(), rank <= 3) << r.dump(2);
    EXPECT_EQ(r["cup"].is_null(), rank > 3) << r.dump(2);
    ASSERT_EQ(r["top3"].size(), 3u) << r.dump(2);
    for (std::size_t k = 0; k < 3; ++k) {
      const std::string entry = r["levelTable"][k].get<std::string>();
      EXPECT_EQ(entry.rfind("t," + r["top3"][k]["name"].get<std::string>() + ",", 0), 0u)
          << "the first race fills the table in rank order: " << r.dump(2);
    }
    EXPECT_NE(RaceSim::text(report).find("results: rank " + std::to_string(rank)), std::string::npos);
  }

  // What `rivora progress` reads from the same folder.
  GameData::reset();
  GlobalData::reset();
  std::unique_ptr<rv::Application> app = test::gameApplication(save.path());
  initialiseGameData(app->resources(), save.path());
  const nlohmann::json progress = ProgressReport::json();
  const nlohmann::json& r = report["results"];
  EXPECT_EQ(progress["money"], r["moneyAfter"]);
  EXPECT_EQ(progress["gold"], r["goldAfter"]);
  EXPECT_EQ(progress["levels"][0]["bestRank"], r["rank"]);
  EXPECT_EQ(progress["levels"][0]["top3"], r["levelTable"]);
  EXPECT_EQ(progress["levels"][1]["unlocked"], r["unlockedNext"]);
  const int cupsAfter = progress["goldCups"].get<int>() + progress["silverCups"].get<int>() +
                        progress["bronzeCups"].get<int>();
  EXPECT_EQ(cupsAfter, 2 + (r["cup"].is_null() ? 0 : 1)) << "a fresh save holds two gold cups";
  GameData::reset();
  GlobalData::reset();
}

// The run-on after the finish ends at --max-seconds like the race itself.
TEST(RaceResults, TheRunOnStopsAtTheMaximumSeconds) {
  rv::test::TempDir save("rivora-runon");
  std::unique_ptr<rv::Application> app = test::gameApplication(save.path(), 7);
  std::string error;
  const auto options = RaceSim::parse({"--level", "1", "--run-on", "3600", "--max-seconds", "400"}, error);
  ASSERT_TRUE(options) << error;
  const nlohmann::json report = RaceSim::run(*app, *options);
  ASSERT_TRUE(report["completed"].get<bool>()) << report.dump(2);
  EXPECT_LE(report["simSeconds"].get<double>(), 400.0 + 0.1) << "a step of 1/50 s may end past the mark, no more";
  EXPECT_GE(report["simSeconds"].get<double>(), 400.0 - 0.1) << "the run-on itself still runs";
  GameData::reset();
  GlobalData::reset();
}

// Money that could not be saved is not reported as won: the report says the save failed.
TEST(RaceResults, AProgressThatCouldNotBeSavedFailsTheRun) {
  rv::test::TempDir scratch("rivora-unsaved");
  const std::filesystem::path save = scratch / "save";
  std::unique_ptr<rv::Application> app = test::gameApplication(save, 7);
  std::string error;
  const auto options = RaceSim::parse({"--level", "1", "--results"}, error);
  ASSERT_TRUE(options) << error;
  nlohmann::json report;
  {
    RaceSim sim(*app, *options);
    sim.begin();
    ASSERT_TRUE(sim.saveReady());
    // The folder goes from under the running game (a disk pulled out): no save can land from here on.
    std::filesystem::rename(save, scratch / "gone");
    { std::ofstream(save) << "not a folder"; }
    sim.runToEnd();
    report = sim.report(0.0);
  }
  EXPECT_TRUE(report.value("saveFailed", false)) << report.dump(2);
  EXPECT_NE(report.value("error", std::string()).find("could not be saved"), std::string::npos) << report.dump(2);
  EXPECT_NE(RaceSim::text(report).find("error: the progress could not be saved"), std::string::npos);
  GameData::reset();
  GlobalData::reset();
}

}  // namespace
}  // namespace rivora
