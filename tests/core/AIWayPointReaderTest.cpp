/*
 * Checks how lane texts become lists of points and speed limits, and how long the closed loop
 * through those points is. The parser is first fed literal texts, sound and damaged, and its log
 * is captured to see that a fault is reported once with its line. The fixture tests then read
 * lanes by name through a resource store, which adds the lookup and the reader's static data. That
 * data outlives a single read, so the tests also check that repeated reads do not affect each
 * other.
 */
#include <gtest/gtest.h>

#include <filesystem>

#include "core/AIWayPointReader.h"
#include "platform/core/Log.h"
#include "platform/resources/DefaultLoaders.h"
#include "platform/resources/Resources.h"

namespace rivora {
namespace {

using V = rv::Vector3;

TEST(AIWayPointReaderTest, WellFormedTextsWithAndWithoutSpeedLimits) {
  rv::LogCapture log;
  const AIWayPointReader::Lane three = AIWayPointReader::parse("2\n1.5,2,-3\n4,5,6\n", "t");
  // The same points as above with CR LF, blank lines, a speed limit as fourth field and a surplus
  // fifth one. None of this may change the points or cause a warning.
  const AIWayPointReader::Lane four = AIWayPointReader::parse("2\r\n\r\n1.5,2,-3,80\r\n4,5,6,95.5,extra\r\n\r\n", "t");
  EXPECT_EQ(three.points, (std::vector<V>{{1.5f, 2.f, -3.f}, {4.f, 5.f, 6.f}}));
  EXPECT_EQ(four.points, three.points);
  // A missing limit is stored as 0, so the speeds stay index for index with the points.
  EXPECT_EQ(three.maxSpeeds, (std::vector<float>{0.f, 0.f}));
  EXPECT_EQ(four.maxSpeeds, (std::vector<float>{80.f, 95.5f}));
  EXPECT_TRUE(AIWayPointReader::parse("0\n", "t").points.empty());
  EXPECT_EQ(log.count(rv::LogLevel::Warning), 0);
}

TEST(AIWayPointReaderTest, DamagedTextsGiveWhatIsThereAndSayWhereOnce) {
  const struct {
    const char* what;
    const char* text;
    std::vector<V> points;
    const char* logged;
  } cases[] = {
      {"count not a number", "many\n1,2,3\n", {}, "t:1: "},
      {"negative count", "-2\n1,2,3\n", {}, "t:1: "},
      {"no count line", "\n\n", {}, "t: no count line"},
      {"fewer lines than the count", "3\n1,2,3\n\n4,5,6\n", {{1, 2, 3}, {4, 5, 6}}, "t:1: the count says 3"},
      {"a point with two fields", "3\n1,2,3\n4,5\n7,8,9\n", {{1, 2, 3}, {7, 8, 9}}, "t:3: "},
      {"a point with a word", "2\n1,2,3\nx,y,z\n", {{1, 2, 3}}, "t:3: "},
      // A leg of no length has no direction: the repeated point goes, the lane stays rideable.
      {"a point repeating the one before", "3\n1,2,3\n1,2,3.0001\n7,8,9\n", {{1, 2, 3}, {7, 8, 9}},
       "t:3: the point repeats the one before it"},
      {"the last point repeating the first", "3\n1,2,3,50\n4,5,6,60\n1,2,3,70\n", {{1, 2, 3}, {4, 5, 6}},
       "t:4: the last point repeats the first"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    rv::LogCapture log;
    const AIWayPointReader::Lane lane = AIWayPointReader::parse(c.text, "t");
    EXPECT_EQ(lane.points, c.points);
    // A dropped point must take its speed limit with it, or later limits would belong to the wrong
    // points.
    EXPECT_EQ(lane.maxSpeeds.size(), lane.points.size());
    EXPECT_EQ(log.count(rv::LogLevel::Error), 1) << log.text();
    EXPECT_EQ(log.countContaining(c.logged), 1) << log.text();
  }
}

TEST(AIWayPointReaderTest, RoadLengthClosesTheLoop) {
  // Legs of 3 and 4 plus the closing leg of 5 back to the first point make 12.
  EXPECT_FLOAT_EQ(AIWayPointReader::roadLength({{0, 0, 0}, {3, 0, 0}, {3, 0, 4}}), 12.f);
  EXPECT_FLOAT_EQ(AIWayPointReader::roadLength({{1, 1, 1}}), 0.f);
  EXPECT_FLOAT_EQ(AIWayPointReader::roadLength({}), 0.f);
}

class AIWayPointResourcesTest : public ::testing::Test {
 protected:
  void SetUp() override { rv::registerDefaultLoaders(resources); }
  rv::Resources resources{{}, std::filesystem::path(RIVORA_TEST_FIXTURES_DIR) / "gamedata/waypoints"};
};

TEST_F(AIWayPointResourcesTest, LanesOfOneTrackReadAlike) {
  const std::vector<V> middle = AIWayPointReader::getWayPoints(resources, "MWayPoints");
  ASSERT_EQ(middle.size(), 4u);
  EXPECT_EQ(middle[2], (V{10.f, 0.f, 10.f}));
  // The static list holds the points of the latest read, so this must come before the other lanes
  // are read.
  EXPECT_EQ(AIWayPointReader::wayPoints, middle);
  EXPECT_EQ(AIWayPointReader::getWayPoints(resources, "LWayPoints"), middle) << "a fourth field changes no point";
  EXPECT_EQ(AIWayPointReader::getWayPoints(resources, "RWayPoints"), middle) << "CR LF and blank lines";
  EXPECT_EQ(AIWayPointReader::getWayPointsCount(resources, "RWayPoints"), 4);
  EXPECT_EQ(AIWayPointReader::getMaxSpeed(resources, "LWayPoints"), (std::vector<float>{40.f, 55.5f, 60.f, 45.f}));
  EXPECT_EQ(AIWayPointReader::getMaxSpeed(resources, "MWayPoints"), std::vector<float>(4, 0.f));
  // Four points with a loop of 40: the closing leg is counted here too.
  EXPECT_FLOAT_EQ(AIWayPointReader::getRoadLength(resources, "MWayPoints"), 40.f);
  AIWayPointReader::releaseOriginData();
  EXPECT_TRUE(AIWayPointReader::originData.empty());
}

TEST_F(AIWayPointResourcesTest, EachReadGivesItsOwnList) {
  std::vector<V> first = AIWayPointReader::getWayPoints(resources, "MWayPoints");
  const std::vector<V> second = AIWayPointReader::getWayPoints(resources, "MWayPoints");
  EXPECT_EQ(first, second);
  first[0].x = 99.f;
  // The change to `first` must not show up in a new read, nor may the reader add to the points of
  // earlier reads.
  EXPECT_NE(first, AIWayPointReader::getWayPoints(resources, "MWayPoints"));
}

TEST_F(AIWayPointResourcesTest, AMissingFileGivesNoPointsAndOneError) {
  rv::LogCapture log;
  EXPECT_TRUE(AIWayPointReader::getWayPoints(resources, "MNowhere").empty());
  // Counted before getWayPointsCount is called, as that looks for the missing file again.
  EXPECT_EQ(log.count(rv::LogLevel::Error), 1);
  EXPECT_EQ(log.countContaining("AIWayPoints/MNowhere: missing"), 1);
  EXPECT_EQ(AIWayPointReader::getWayPointsCount(resources, "MNowhere"), 0);
}

}  // namespace
}  // namespace rivora
