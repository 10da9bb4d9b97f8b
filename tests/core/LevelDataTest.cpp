#include "CoreTestSupport.h"
#include "platform/core/Log.h"

namespace rivora {
namespace {

using namespace coretest;

using LevelDataTest = DataTest;

/// A header and 67 lap races on track 0, with row `n` replaced where asked.
std::string levelText(const std::vector<std::pair<int, std::string>>& rows = {}) {
  std::string text = "level,track,rule,laps,ko,tt,reward,difficulty\n";
  for (int n = 1; n <= 67; ++n) {
    std::string row = std::to_string(n) + ",0,1,2,0,0," + std::to_string(100 * n) + ",1";
    for (const auto& [at, replacement] : rows)
      if (at == n) row = replacement;
    text += row + "\n";
  }
  return text;
}

TEST_F(LevelDataTest, OnlyTheFieldOfTheRowsOwnRuleIsRead) {
  LevelData::levelData = levelText({{1, "x,0,1,1,15,4,500,1"}, {2, "x,3,2,7,12,8,900,2"}, {3, "x,17,3,5,9,2,950,3"}});
  LevelData::getLevels();
  const LevelStruct normal{1, 1, 0, 1, 1, 0, 0, 500};
  const LevelStruct knockOut{2, 2, 3, 2, 0, 12, 0, 900};
  const LevelStruct timeTrail{3, 3, 17, 3, 0, 0, 2, 950};
  EXPECT_EQ(LevelData::levels[0], normal);
  EXPECT_EQ(LevelData::levels[1], knockOut);
  EXPECT_EQ(LevelData::levels[2], timeTrail);
  EXPECT_EQ(LevelData::levels[66].levelID, 67);
  EXPECT_EQ(LevelData::levels[66].rewardMoney, 6700);
  EXPECT_EQ(LevelData::getLevel(2), knockOut);
  EXPECT_EQ(LevelData::getLevel(67), LevelData::levels[66]);
}

TEST_F(LevelDataTest, RowsAfterTheLastLevelAreIgnoredAndBlankLinesDoNotShiftRows) {
  std::string text = levelText();
  text.insert(text.find('\n') + 1, "\n\n");
  LevelData::levelData = text + "68,5,1,3,0,0,1,1\n";
  LevelData::getLevels();
  EXPECT_EQ(LevelData::levels[0].rewardMoney, 100);
  EXPECT_EQ(LevelData::levels[66].rewardMoney, 6700);
  EXPECT_EQ(LevelData::getLevel(68), LevelStruct{68});
}

TEST_F(LevelDataTest, BrokenContentIsReadSafelyAndReportedByLine) {
  rv::LogCapture log;
  LevelData::levelData = "header\n1,0,1,2,0,0,500,1\n2,zero,1\n";
  LevelData::getLevels();
  EXPECT_EQ(LevelData::levels[0].rewardMoney, 500);
  EXPECT_EQ(LevelData::levels[1], (LevelStruct{2, 0, 0, 1, 0, 0, 0, 0}));
  EXPECT_EQ(LevelData::levels[66], LevelStruct{67});
  EXPECT_EQ(log.countContaining("line 3"), 1);
  EXPECT_EQ(log.countContaining("2 level rows"), 1);
  EXPECT_EQ(LevelData::getLevel(0), LevelStruct{0}) << "the header is never read as a level";
}

}  // namespace
}  // namespace rivora
