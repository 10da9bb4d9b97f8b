#include "CoreTestSupport.h"
#include "core/CurrentRoad.h"
#include "platform/core/Log.h"

namespace rivora {
namespace {

using namespace coretest;

using GlobalDataTest = DataTest;

TEST_F(GlobalDataTest, ARaceBeforeTheMenuSeesTheStartValues) {
  GlobalData::laps = 7;
  GlobalData::currentLevel.trackID = 4;
  GlobalData::gameState = GameState::Play;
  GlobalData::reset();
  EXPECT_EQ(GlobalData::currentTrackID, 0);
  EXPECT_EQ(GlobalData::currentPlayerMotoID, 0);
  EXPECT_EQ(GlobalData::currentColorIndex, -1);
  EXPECT_EQ(GlobalData::currentRaceType, RaceType::Normal);
  EXPECT_EQ(GlobalData::currentPlayMethod, PlayMethod::Normal);
  EXPECT_EQ(GlobalData::laps, 3);
  EXPECT_EQ(GlobalData::currentLevel, LevelStruct{});
  EXPECT_EQ(GlobalData::gameState, GameState::Null);
  EXPECT_EQ(GlobalData::previousState, GameState::Null);
  EXPECT_TRUE(GlobalData::isGoodDevice);
  EXPECT_TRUE(GlobalData::isGravityControl);
  EXPECT_TRUE(GlobalData::canPressVedioReward);
  EXPECT_FALSE(GlobalData::unlockNextLevelSuccess);
  EXPECT_EQ(GlobalData::rankString[0], "1st");
  EXPECT_EQ(GlobalData::rankString[5], "6th");
  EXPECT_FLOAT_EQ(GlobalData::rewardRatioWithRank[0], 1.5f);
  EXPECT_FLOAT_EQ(GlobalData::rewardRatioWithRank[5], 0.3f);
}

TEST_F(GlobalDataTest, InitTakesTheSavedChoicesAndLogsTheColour) {
  GameData::currentTrack = 4;
  GameData::currentPlayerMoto = 3;
  GameData::motoColorIndex[3] = 2;
  GameData::isGravityControl = false;
  rv::LogCapture log;
  GlobalData::init();
  EXPECT_EQ(GlobalData::currentTrackID, 4);
  EXPECT_EQ(GlobalData::currentPlayerMotoID, 3);
  EXPECT_EQ(GlobalData::currentColorIndex, 2);
  EXPECT_FALSE(GlobalData::isGravityControl);
  EXPECT_EQ(log.countContaining("GlobalData.init: currentColorIndex=2"), 1);
}

TEST_F(GlobalDataTest, ASavedBikeOutsideTheTableFallsBackToBikeZero) {
  GameData::currentPlayerMoto = 15;
  GameData::motoColorIndex[0] = 1;
  rv::LogCapture log;
  GlobalData::init();
  EXPECT_EQ(GlobalData::currentPlayerMotoID, 0);
  EXPECT_EQ(GlobalData::currentColorIndex, 1);
  EXPECT_EQ(log.count(rv::LogLevel::Error), 1);
}

TEST_F(GlobalDataTest, PickingARaceWritesItsWholeSetUpIntoTheRecord) {
  GlobalData::chooseQuickRace(3);
  EXPECT_EQ(GlobalData::currentRaceType, RaceType::QuickRace);
  EXPECT_EQ(GlobalData::currentPlayMethod, PlayMethod::Normal);
  EXPECT_EQ(GlobalData::laps, 1);
  EXPECT_EQ(GlobalData::currentTrackID, 3);

  LevelStruct level;
  level.levelID = 12;
  level.difficulty = 2;
  level.trackID = 7;
  level.raceType = static_cast<int>(PlayMethod::KnockOut);
  GlobalData::chooseLevel(level);
  EXPECT_EQ(GlobalData::currentRaceType, RaceType::Normal);
  EXPECT_EQ(GlobalData::currentLevel, level);
  EXPECT_EQ(GlobalData::currentTrackID, 7);
  EXPECT_EQ(GlobalData::currentPlayMethod, PlayMethod::KnockOut);
}

TEST(PlayMethodTest, NamesAreTheMembersNames) {
  EXPECT_STREQ(playMethodName(PlayMethod::Normal), "Normal");
  EXPECT_STREQ(playMethodName(PlayMethod::KnockOut), "KnockOut");
  EXPECT_STREQ(playMethodName(PlayMethod::TimeTrail), "TimeTrail");
  EXPECT_STREQ(playMethodName(PlayMethod::Null), "NULL");
  EXPECT_EQ(static_cast<int>(PlayMethod::TimeTrail), 3);
  EXPECT_EQ(static_cast<int>(GameState::END), 9);
  EXPECT_EQ(static_cast<int>(CurrentRoad::Left), 2);
}

}  // namespace
}  // namespace rivora
