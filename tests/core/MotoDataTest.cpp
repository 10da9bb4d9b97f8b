#include "CoreTestSupport.h"
#include "platform/core/Log.h"
#include "platform/resources/DefaultLoaders.h"
#include "platform/resources/Resources.h"

namespace rivora {
namespace {

using namespace coretest;

using MotoDataTest = DataTest;

/// Bike 0 and bike 1 only: bike 0 leaves its level-3 speed and level-5 brake distance empty.
const char* kTwoBikes =
    "bike,level,speed,speedTime,brake,price,time\r\n"
    "moto1,1,100,6,65,0,0\r\n"
    "moto1,2,110,5.5,60,99.9,60\r\n"
    "moto1,3,,5,55,300,\r\n"
    "moto1,4,130,4.5,50,,600\r\n"
    "moto1,5,140,4,,1000,1800\r\n"
    "moto1,6,150,3,40,2000.7,7200\r\n"
    "\r\n"
    "moto2,1,,5,,0,0\r\n"
    "moto2,2,120,4\r\n";

TEST_F(MotoDataTest, DerivedAttributesFollowTheirLines) {
  const std::pair<float, float> speedLimits[] = {{3.f, 320.f}, {6.f, 165.f}, {4.5f, 242.5f}};
  for (const auto& [speedTime, limit] : speedLimits)
    EXPECT_FLOAT_EQ(MotoData::speedLimitFromSpeedTime(speedTime), limit) << speedTime;
  const std::pair<float, float> brakeTorques[] = {{10.f, 800.f}, {65.f, 250.f}, {37.5f, 525.f}};
  for (const auto& [distance, torque] : brakeTorques)
    EXPECT_FLOAT_EQ(MotoData::brakeTorqueFromBrakeDistance(distance), torque) << distance;
}

TEST_F(MotoDataTest, CurrentValuesFallBackToTheLevelBelow) {
  MotoData::playerMotoOriginData = kTwoBikes;
  EXPECT_FLOAT_EQ(MotoData::getCurrentMotoValue(0, 0, 2), 110.f);
  EXPECT_FLOAT_EQ(MotoData::getCurrentMotoValue(0, 0, 3), 110.f) << "an empty field is unchanged";
  EXPECT_FLOAT_EQ(MotoData::getCurrentMotoValue(0, 3, 5), 50.f);
  EXPECT_FLOAT_EQ(MotoData::getCurrentMotoValue(0, 2, 4), 4.5f * -155.f / 3.f + 475.f);
  EXPECT_FLOAT_EQ(MotoData::getCurrentMotoValue(0, 4, 5), 50.f * -550.f / 55.f + 900.f);
  EXPECT_FLOAT_EQ(MotoData::getMaxValue(0, 0), 150.f);
  EXPECT_FLOAT_EQ(MotoData::getMaxValue(0, 2), 320.f);
  EXPECT_FLOAT_EQ(MotoData::getMaxValue(0, 4), 500.f);
  EXPECT_FLOAT_EQ(MotoData::getBaseValue(0, 1), 6.f);
  EXPECT_FLOAT_EQ(MotoData::getBaseValue(0, 2), 165.f);
  EXPECT_FLOAT_EQ(MotoData::getBaseValue(0, 4), 250.f);
}

TEST_F(MotoDataTest, OutOfRangeArgumentsAndMissingFields) {
  MotoData::playerMotoOriginData = kTwoBikes;
  const struct {
    const char* what;
    float got, expected;
  } cases[] = {
      {"base, value id 5", MotoData::getBaseValue(0, 5), -1.f},
      {"max, value id 5", MotoData::getMaxValue(0, 5), 0.f},
      {"current, value id 5", MotoData::getCurrentMotoValue(0, 5, 1), 0.f},
      {"base, value id 7", MotoData::getBaseValue(0, 7), -1.f},
      {"max, value id 9", MotoData::getMaxValue(0, 9), -1.f},
      {"current, value id 9", MotoData::getCurrentMotoValue(0, 9, 1), -1.f},
      {"base, bike -1", MotoData::getBaseValue(-1, 0), -1.f},
      {"max, bike 15", MotoData::getMaxValue(15, 0), -1.f},
      {"current, level 0", MotoData::getCurrentMotoValue(0, 0, 0), -1.f},
      {"current, level 7", MotoData::getCurrentMotoValue(0, 0, 7), -1.f},
      {"base, empty level-1 field", MotoData::getBaseValue(1, 0), -1.f},
      {"max, every row empty or short", MotoData::getMaxValue(1, 3), 0.f},
      {"current, short row counts as empty", MotoData::getCurrentMotoValue(1, 0, 2), 0.f},
      {"base, missing bike rows", MotoData::getBaseValue(5, 0), -1.f},
  };
  for (const auto& c : cases) EXPECT_FLOAT_EQ(c.got, c.expected) << c.what;
}

TEST_F(MotoDataTest, UpgradePricesAndTimes) {
  MotoData::playerMotoOriginData = kTwoBikes;
  EXPECT_EQ(MotoData::getUpGradePrice(0, 2), 99) << "truncated";
  EXPECT_EQ(MotoData::getUpGradePrice(0, 6), 2000);
  EXPECT_EQ(MotoData::getUpGradeTime(0, 6), 7200);
  EXPECT_EQ(MotoData::getUpGradePrice(0, 1), -1);
  EXPECT_EQ(MotoData::getUpGradePrice(0, 7), -1);
  EXPECT_EQ(MotoData::getUpGradeTime(0, 3), -1) << "empty time";
  EXPECT_EQ(MotoData::getUpGradePrice(0, 4), -1) << "empty price";
  EXPECT_EQ(MotoData::getUpGradePrice(1, 2), -1) << "short row";
  EXPECT_EQ(MotoData::getUpGradeTime(-3, 2), -1);
}

/// What a race needs of a bike: a level-1 speed above 0, speed time and brake distance.
TEST_F(MotoDataTest, ABikeWithoutItsLevelOneAttributesIsNamed) {
  const struct {
    const char* text;
    int bike;
    const char* missing;  // "" when the bike has what it needs
  } cases[] = {
      {kTwoBikes, 0, ""},
      {kTwoBikes, 1, "bike 1: no level-1 speed above 0"},
      {"", 0, "bike 0: no level-1 speed above 0"},
      {"\x01\xff garbage \n%%%%\n", 0, "bike 0: no level-1 speed above 0"},
      {"header\nmoto1,1,0,6,65,0,0\n", 0, "bike 0: no level-1 speed above 0"},
      {"header\nmoto1,1,100,,65,0,0\n", 0, "bike 0: no level-1 speed time"},
      {"header\nmoto1,1,100,6,x,0,0\n", 0, "bike 0: no level-1 brake distance"},
      {kTwoBikes, 15, "no bike 15"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.text);
    MotoData::playerMotoOriginData = c.text;
    rv::LogCapture log;  // an unreadable field is also logged
    EXPECT_EQ(MotoData::missingBikeData(c.bike), c.missing);
  }
}

/// A damaged table is reported when it is read, line by line, in the content check's words.
TEST_F(MotoDataTest, ReadingADamagedTableSaysWhatIsWrongWhere) {
  TempDir dir;
  fs::create_directories(dir.path() / "gameData");
  const struct {
    const char* text;
    const char* expected;
  } cases[] = {
      {"", "motoData.txt: empty: a header line and 90 bike level rows needed"},
      {"header\nmoto1,1,fast,6,65,0,0\n", "motoData.txt:2: bike 0 level 1: speed 'fast' is not a number"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.text);
    std::ofstream(dir.path() / "gameData/motoData.txt", std::ios::binary) << c.text;
    rv::Resources store({}, dir.path());
    rv::registerDefaultLoaders(store);
    rv::LogCapture log;
    MotoData::init(store);
    EXPECT_EQ(log.countContaining(c.expected), 1) << log.text();
  }
  // A file of garbage is told in its first faults, not in a line per row.
  std::string garbage = "header\n";
  for (int i = 0; i < 1000; ++i) garbage += "%%%\n";
  std::ofstream(dir.path() / "gameData/motoData.txt", std::ios::binary | std::ios::trunc) << garbage;
  rv::Resources store({}, dir.path());
  rv::registerDefaultLoaders(store);
  rv::LogCapture log;
  MotoData::init(store);
  EXPECT_EQ(log.count(rv::LogLevel::Error), 21) << log.text().substr(0, 2000);
  EXPECT_EQ(log.countContaining("motoData.txt: 980 more problems"), 1);
}

TEST_F(MotoDataTest, BikeNames) {
  EXPECT_EQ(MotoData::allMoto[0].name, "moto1");
  EXPECT_EQ(MotoData::allMoto[14].name, "moto15");
}

}  // namespace
}  // namespace rivora
