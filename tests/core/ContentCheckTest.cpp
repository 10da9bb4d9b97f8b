#include <sys/stat.h>

#include <sstream>

#include "CoreTestSupport.h"
#include "core/ContentCheck.h"
#include "core/DataCommands.h"
#include "core/Util.h"

namespace rivora {
namespace {

using namespace coretest;

int countOf(const std::string& text, const std::string& needle) {
  int n = 0;
  for (std::size_t at = text.find(needle); at != std::string::npos; at = text.find(needle, at + 1)) ++n;
  return n;
}

TEST(ContentCheckTest, TheShippedContentPasses) {
  std::ostringstream out;
  EXPECT_EQ(checkContent(shippedContent(), out), 0) << out.str();
  EXPECT_NE(out.str().find("levelData.txt: 67 levels, ok"), std::string::npos) << out.str();
  EXPECT_NE(out.str().find("motoData.txt: 90 bike level rows, ok"), std::string::npos);
  EXPECT_NE(out.str().find("achievementData.txt: 8 achievements, ok"), std::string::npos);
}

TEST(ContentCheckTest, OneBrokenRowPerFileIsNamedByItsLine) {
  std::ostringstream out;
  EXPECT_EQ(checkContent(fixtures() / "gamedata/broken", out), 1);
  const std::string text = out.str();
  for (const char* where : {"gameData/levelData.txt:13: field 2 (raceType) is 4", "gameData/motoData.txt:20: bike 3",
                            "gameData/achievementData.txt:6: thresholds", "AIWayPoints/MWayPoints.txt:4: "}) {
    EXPECT_EQ(countOf(text, where), 1) << where << "\n" << text;
  }
  EXPECT_EQ(countOf(text, ", 1 problem\n"), 4) << text;
}

/// Shipped tables with one row replaced must give exactly one problem, on that row.
TEST(ContentCheckTest, EachRuleOfTheTables) {
  const std::string levels = readText(shippedContent() / "gameData/levelData.txt");
  const std::string motos = readText(shippedContent() / "gameData/motoData.txt");
  const std::string achievements = readText(shippedContent() / "gameData/achievementData.txt");
  const struct {
    const std::string* table;
    ContentReport (*check)(const std::string&, std::string);
    int line;
    const char* row;
    const char* expected;
  } cases[] = {
      {&levels, ContentCheck::checkLevelData, 2, "1,18,1,1,0,0,500,1", "(trackID) is 18"},
      {&levels, ContentCheck::checkLevelData, 2, "1,0,1,10,0,0,500,1", "(lapsInNormal) is 10"},
      {&levels, ContentCheck::checkLevelData, 2, "1,0,3,0,0,0,500,1", "(lapsInTimeTrail) is 0"},
      {&levels, ContentCheck::checkLevelData, 2, "1,0,2,0,x,0,500,1", "(timePerKnockOut) 'x'"},
      {&levels, ContentCheck::checkLevelData, 2, "1,0,1,1,0,0,500,4", "(difficulty) is 4"},
      {&levels, ContentCheck::checkLevelData, 2, "1,0,1,1,0,0, 500,1", "(rewardMoney) ' 500'"},
      {&levels, ContentCheck::checkLevelData, 2, "1,0,1,1,0,0,500", "8 fields needed"},
      {&motos, ContentCheck::checkMotoData, 2, "moto1,1,,6,65,0,0", "speed is empty"},
      {&motos, ContentCheck::checkMotoData, 2, "moto1,1,100,2.5,65,0,0", "speed time 2.5 is outside 3..6"},
      {&motos, ContentCheck::checkMotoData, 3, "moto1,2,101,5.97,70,400,60", "brake distance 70 is outside"},
      {&motos, ContentCheck::checkMotoData, 3, "moto1,2,101,5.97,64.4,,60", "upgrade price '' is not"},
      {&motos, ContentCheck::checkMotoData, 3, "moto1,2,101,5.97,64.4,400", "7 fields needed"},
      {&achievements, ContentCheck::checkAchievementData, 2, "1,3,3-7-15,Daily (,bonus (,5-10-20",
       "more than 5 fields"},
      {&achievements, ContentCheck::checkAchievementData, 2, "1,3,3-7-15,Daily bonus,5-10-20", "exactly one '('"},
      {&achievements, ContentCheck::checkAchievementData, 2, "1,3,3-7-15,Daily ( (,5-10-20", "has 2"},
      {&achievements, ContentCheck::checkAchievementData, 2, "1,3,3-7-15,Daily (,5-10", "2 rewards for 3"},
      {&achievements, ContentCheck::checkAchievementData, 2, "1,3,3-7-7,Daily (,5-10-20", "not ascending"},
      {&achievements, ContentCheck::checkAchievementData, 2, "1,4,3-7-15,Daily (,5-10-20-30", "num is 4 but 3"},
      {&achievements, ContentCheck::checkAchievementData, 2, "1,1,3-7,Daily (,5", "is not a whole number"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.row);
    std::vector<std::string> lines = Util::split(*c.table, '\n');
    lines[static_cast<std::size_t>(c.line - 1)] = c.row;
    std::string text;
    for (const std::string& l : lines) text += l + "\n";
    const ContentReport report = c.check(text, "t");
    ASSERT_EQ(report.problems.size(), 1u) << report.describe();
    EXPECT_EQ(report.problems[0].line, c.line);
    EXPECT_NE(report.problems[0].what.find(c.expected), std::string::npos) << report.problems[0].what;
  }
}

TEST(ContentCheckTest, RowCountsAreChecked) {
  const ContentReport missing = ContentCheck::checkLevelData("header\n1,0,1,1,0,0,500,1\n", "t");
  ASSERT_EQ(missing.problems.size(), 1u);
  EXPECT_EQ(missing.problems[0].line, 0);
  EXPECT_EQ(missing.describe(), "t: 1 level rows, 67 needed\nt: 1 levels, 1 problem\n");

  const std::string extra = readText(shippedContent() / "gameData/achievementData.txt") + "\n9,1,5,Extra (,1\n";
  const ContentReport extraRow = ContentCheck::checkAchievementData(extra, "t");
  ASSERT_EQ(extraRow.problems.size(), 1u);
  EXPECT_EQ(extraRow.problems[0].line, 11);
  EXPECT_FALSE(ContentCheck::checkMotoData("", "t").ok());
}

/// A table that is a FIFO (its read would wait for a writer for ever) or a loop of links: reported and skipped.
TEST(ContentCheckTest, ATableThatIsNoFileIsReportedNotWaitedFor) {
  TempDir dir;
  fs::create_directories(dir.path() / "gameData");
  ASSERT_EQ(::mkfifo((dir.path() / "gameData/levelData.txt").c_str(), 0600), 0);
  fs::create_symlink("motoData.txt", dir.path() / "gameData/motoData.txt");
  const std::vector<ContentReport> reports = ContentCheck::checkTables(dir.path());
  ASSERT_EQ(reports.size(), 3u);
  const char* expected[] = {"is not a regular file (a FIFO, device or folder); skipped",
                            "is a loop of symbolic links; skipped", "cannot be read"};
  for (std::size_t i = 0; i < 3; ++i) {
    ASSERT_EQ(reports[i].problems.size(), 1u) << reports[i].describe();
    EXPECT_EQ(reports[i].problems[0].what, expected[i]) << reports[i].describe();
  }
}

}  // namespace
}  // namespace rivora
