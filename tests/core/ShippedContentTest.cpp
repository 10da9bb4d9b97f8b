// The authored career, bike and achievement tables keep the rules the rest of the game relies on.
#include <algorithm>
#include <set>

#include "CoreTestSupport.h"
#include "core/TrackData.h"

namespace rivora {
namespace {

using namespace coretest;

class ShippedContentTest : public DataTest {
 protected:
  void SetUp() override {
    DataTest::SetUp();
    LevelData::levelData = readText(shippedContent() / "gameData/levelData.txt");
    MotoData::playerMotoOriginData = readText(shippedContent() / "gameData/motoData.txt");
    AchievementData::achievementData = readText(shippedContent() / "gameData/achievementData.txt");
    ASSERT_FALSE(LevelData::levelData.empty());
    ASSERT_FALSE(MotoData::playerMotoOriginData.empty());
    ASSERT_FALSE(AchievementData::achievementData.empty());
    LevelData::getLevels();
    AchievementData::getAchievementData();
  }
};

TEST_F(ShippedContentTest, TheCareerUsesEveryTrackAndMixesTheRules) {
  const auto& levels = LevelData::levels;
  EXPECT_EQ(levels[0], (LevelStruct{1, 1, 0, 1, 1, 0, 0, levels[0].rewardMoney})) << "a short lap race on Palu";
  std::set<int> tracks;
  for (const LevelStruct& l : levels) {
    SCOPED_TRACE(l.levelID);
    tracks.insert(l.trackID);
    const int expectedDifficulty = l.levelID <= 22 ? 1 : (l.levelID <= 45 ? 2 : 3);
    EXPECT_EQ(l.difficulty, expectedDifficulty);
    if (l.levelID > 1) {
      EXPECT_GT(l.rewardMoney, levels[l.levelID - 2].rewardMoney);
    }
    switch (l.raceType) {
      case 1:
        EXPECT_GE(l.lapsInNormal, GlobalData::MIN_LAPS);
        EXPECT_LE(l.lapsInNormal, GlobalData::MAX_LAPS);
        break;
      case 2:
        EXPECT_FALSE(TrackData::isDragTrack(l.trackID)) << "a knock-out needs a circuit";
        EXPECT_GE(l.timePerKnockOut, 10);
        EXPECT_LE(l.timePerKnockOut, 20);
        break;
      case 3:
        EXPECT_GE(l.lapsInTimeTrail, GlobalData::MIN_LAPS);
        EXPECT_LE(l.lapsInTimeTrail, GlobalData::MAX_LAPS);
        break;
      default: ADD_FAILURE() << "race rule " << l.raceType;
    }
  }
  EXPECT_EQ(tracks.size(), 18u);
  for (const auto& [first, last] : {std::pair{1, 22}, std::pair{23, 45}, std::pair{46, 67}}) {
    std::set<int> rules;
    for (int n = first; n <= last; ++n) rules.insert(levels[n - 1].raceType);
    EXPECT_EQ(rules.size(), 3u) << "levels " << first << ".." << last;
  }
}

TEST_F(ShippedContentTest, BikesImproveWithIndexAndLevelWithinTheLines) {
  int unchangedFields = 0;
  for (int b = 0; b < MotoData::motoCount; ++b) {
    SCOPED_TRACE(b);
    for (int id : {0, 1, 3}) EXPECT_GE(MotoData::getBaseValue(b, id), 0.f) << "level-1 rows are complete";
    for (int level = 1; level <= 6; ++level) {
      const float speed = MotoData::getCurrentMotoValue(b, 0, level);
      const float time = MotoData::getCurrentMotoValue(b, 1, level);
      const float brake = MotoData::getCurrentMotoValue(b, 3, level);
      EXPECT_GE(time, MotoData::motoMaxSpeedTime);
      EXPECT_LE(time, MotoData::motoMinSpeedTime);
      EXPECT_GE(brake, MotoData::motoMaxBrakeDis);
      EXPECT_LE(brake, MotoData::motoMinBrakeDis);
      if (b > 0) {
        EXPECT_GT(speed, MotoData::getCurrentMotoValue(b - 1, 0, level));
        EXPECT_LT(time, MotoData::getCurrentMotoValue(b - 1, 1, level));
        EXPECT_LT(brake, MotoData::getCurrentMotoValue(b - 1, 3, level));
      }
      if (level > 1) {
        EXPECT_GE(speed, MotoData::getCurrentMotoValue(b, 0, level - 1));
        EXPECT_LE(time, MotoData::getCurrentMotoValue(b, 1, level - 1));
        EXPECT_LE(brake, MotoData::getCurrentMotoValue(b, 3, level - 1));
        for (int id : {0, 1, 3})
          if (MotoData::getCurrentMotoValue(b, id, level) == MotoData::getCurrentMotoValue(b, id, level - 1))
            ++unchangedFields;
        const int price = MotoData::getUpGradePrice(b, level);
        const int seconds = MotoData::getUpGradeTime(b, level);
        EXPECT_GT(price, 0);
        if (level > 2) {
          EXPECT_GT(price, MotoData::getUpGradePrice(b, level - 1));
          EXPECT_GT(seconds, MotoData::getUpGradeTime(b, level - 1));
        }
      }
    }
    EXPECT_GE(MotoData::getUpGradeTime(b, 2), 30);
    EXPECT_LE(MotoData::getUpGradeTime(b, 2), 5 * 60);
    EXPECT_GE(MotoData::getUpGradeTime(b, 6), 3600);
    EXPECT_LE(MotoData::getUpGradeTime(b, 6), 4 * 3600);
  }
  EXPECT_FLOAT_EQ(MotoData::getBaseValue(0, 1), 6.f);
  EXPECT_FLOAT_EQ(MotoData::getBaseValue(0, 3), 65.f);
  EXPECT_FLOAT_EQ(MotoData::getMaxValue(14, 1), 3.f);
  EXPECT_FLOAT_EQ(MotoData::getMaxValue(14, 3), 35.f);
  EXPECT_GT(unchangedFields, 0) << "some rows leave an attribute unchanged";
}

TEST_F(ShippedContentTest, AchievementThresholdsAreTheStagesTheGameMoves) {
  // Position -> the values at which the daily bonus, HUD, results and garage move the stage.
  const std::vector<std::vector<int>> stages{{3, 7, 15},
                                             {120, 160, 180, 200},
                                             {10, 30, 60, 100},
                                             {3, 10, 20, 50, 100},
                                             {10000, 50000, 100000, 500000, 1000000},
                                             {2, 5, 10},
                                             {1, 2, 3, 4},
                                             {5, 10, 20, 40, 50}};
  for (int a = 0; a < AchievementData::achievementCount; ++a) {
    SCOPED_TRACE(a);
    const AchievementStruct& item = AchievementData::achievementItems[a];
    EXPECT_EQ(item.achieveValue, stages[a]);
    EXPECT_EQ(item.num, static_cast<int>(stages[a].size()));
    EXPECT_EQ(item.reward.size(), item.achieveValue.size());
    EXPECT_TRUE(std::all_of(item.reward.begin(), item.reward.end(), [](int r) { return r > 0; }));
    EXPECT_EQ(std::count(item.content.begin(), item.content.end(), '('), 1);
  }
}

}  // namespace
}  // namespace rivora
