// Records hold only to races that really ran: a record whose replay runs again to its time is verified; one with a
// time its replay does not reach, or with no replay, is taken out.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "core/RecordBook.h"
#include "core/ReplayStore.h"
#include "sim/RaceSim.h"
#include "sim/RecordCheck.h"
#include "support/GameApplication.h"
#include "support/TempDir.h"

namespace rivora {
namespace {

TEST(RecordCheckSlow, KeepsTheRecordsTheirReplaysReproduceAndTakesOutTheRest) {
  rv::test::TempDir save("rivora-records");
  {
    std::unique_ptr<rv::Application> app = test::gameApplication(save.path(), 3);
    std::string error;
    const nlohmann::json report = RaceSim::run(*app, *RaceSim::parse({"--track", "0", "--laps", "2"}, error));
    ASSERT_TRUE(report.contains("record")) << report.dump(2);
  }
  const std::filesystem::path folder = ReplayStore(save.path()).folder();
  std::string warning;
  std::optional<RecordBook> book = RecordBook::load(folder, warning);
  ASSERT_TRUE(book) << warning;
  const std::string rule = "normal-2";
  RecordTable& table = book->tableFor(0, rule);
  ASSERT_EQ(table.best.size(), 1u);
  ASSERT_TRUE(table.bestLap);
  const RecordEntry real = table.best[0];
  RecordEntry forged = real;  // a faster time claimed for the same run
  forged.time = real.time - 10.0;
  forged.name = "forged";
  RecordEntry lost = real;  // its replay is gone
  lost.time = real.time + 1.0;
  lost.replay = "race-000099.rvreplay";
  table.enterTime(forged);
  table.enterTime(lost);

  std::vector<std::unique_ptr<rv::test::TempDir>> scratch;
  int runs = 0;
  const nlohmann::json outcome = RecordCheck::verify(*book, folder, [&] {
    ++runs;
    scratch.push_back(std::make_unique<rv::test::TempDir>("rivora-records-run"));
    return test::gameApplication(scratch.back()->path(), 17);
  });
  EXPECT_EQ(runs, 1) << "one replay, run once for its race time, its lap and the forged time";
  EXPECT_EQ(outcome["verified"].size(), 2u) << outcome.dump(2);  // the race time and the best lap
  ASSERT_EQ(outcome["removed"].size(), 2u) << outcome.dump(2);
  const RecordTable* after = book->table(0, rule);
  ASSERT_EQ(after->best.size(), 1u);
  EXPECT_EQ(after->best[0].name, real.name);
  EXPECT_TRUE(after->best[0].verified);
  EXPECT_TRUE(after->bestLap && after->bestLap->verified);

  // Verified records are not run again.
  runs = 0;
  const nlohmann::json second = RecordCheck::verify(*book, folder, [&] {
    ++runs;
    return std::unique_ptr<rv::Application>();
  });
  EXPECT_EQ(runs, 0);
  EXPECT_TRUE(second["removed"].empty());
}

}  // namespace
}  // namespace rivora
