#include "CoreTestSupport.h"
#include "platform/core/Log.h"

namespace rivora {
namespace {

using namespace coretest;

using AchievementDataTest = DataTest;

TEST_F(AchievementDataTest, SingleAndMultiStepRows) {
  AchievementData::achievementData =
      "id,num,values,content,rewards\n"
      "1,1,50,Win ( races,7\n"
      "2,3,5-10-20,Own ( bikes,1-2-3-4\n";
  rv::LogCapture log;
  AchievementData::getAchievementData();
  const AchievementStruct& one = AchievementData::achievementItems[0];
  EXPECT_EQ(one.id, 1);
  EXPECT_EQ(one.num, 1);
  EXPECT_EQ(one.achieveValue, std::vector<std::int32_t>{50});
  EXPECT_EQ(one.reward, std::vector<std::int32_t>{7});
  EXPECT_EQ(one.content, "Win ( races");
  const AchievementStruct& three = AchievementData::achievementItems[1];
  EXPECT_EQ(three.id, 2);
  EXPECT_EQ(three.num, 3);
  EXPECT_EQ(three.achieveValue, (std::vector<std::int32_t>{5, 10, 20}));
  EXPECT_EQ(three.reward, (std::vector<std::int32_t>{1, 2, 3, 4}));
  EXPECT_EQ(AchievementData::achievementItems[7].id, 8);
  EXPECT_EQ(AchievementData::achievementItems[7].num, 0) << "a missing row has no steps";
  EXPECT_EQ(log.countContaining("no row for achievement"), 6);
}

TEST_F(AchievementDataTest, EveryStepUpToNumCanBeIndexed) {
  AchievementData::achievementData =
      "header\n"
      "1,3,5-10-20,A ( B,1-2\n"
      "2,4,5-10,A ( B,1-2\n";
  rv::LogCapture log;
  AchievementData::getAchievementData();
  const AchievementStruct& fewRewards = AchievementData::achievementItems[0];
  EXPECT_EQ(fewRewards.reward, (std::vector<std::int32_t>{1, 2, 0}));
  const AchievementStruct& fewThresholds = AchievementData::achievementItems[1];
  EXPECT_EQ(fewThresholds.num, 2);
  EXPECT_EQ(log.countContaining("line 2"), 1);
  EXPECT_EQ(log.countContaining("line 3"), 1);
}

}  // namespace
}  // namespace rivora
