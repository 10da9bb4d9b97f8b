// The traffic's lane graph as the map's cooked road text gives it.
#include <gtest/gtest.h>

#include <string>

#include "freeride/RoadGraph.h"

namespace rivora {
namespace {

const char* const kCrossing =
    "roadgraph 1\n"
    "lanes 3\n"
    "lane 0 speed 11.00 junction -1 major 1 points 2\n"
    "0.00 0.06 -60.00\n"
    "0.00 0.06 -5.00\n"
    "next 1\n"
    "lane 1 speed 6.00 junction 4 major 0 points 3\n"
    "0.00 0.06 -5.00\n"
    "3.00 0.06 -1.00\n"
    "8.00 0.06 -1.00\n"
    "next 2 0\n"
    "lane 2 speed 11.00 junction -1 major 0 points 2\n"
    "8.00 0.06 -1.00\n"
    "60.00 0.06 -1.00\n"
    "next\n";

TEST(RoadGraphTest, ReadsLanesTheirLengthsLimitsCrossingsAndSuccessors) {
  std::string error;
  const std::optional<RoadGraph> g = RoadGraph::parse(kCrossing, error);
  ASSERT_TRUE(g) << error;
  ASSERT_EQ(g->lanes.size(), 3u);
  EXPECT_FLOAT_EQ(g->lanes[0].length, 55.f);
  EXPECT_FLOAT_EQ(g->lanes[1].length, 10.f);  // 5 m then 5 m
  EXPECT_FLOAT_EQ(g->lanes[1].speed, 6.f);
  EXPECT_EQ(g->lanes[1].junction, 4);
  // One past the highest junction number, 4 + 1, although the text names a single crossing; an
  // array of this size can be indexed by junction.
  EXPECT_EQ(g->junctionCount, 5);
  EXPECT_TRUE(g->lanes[0].major);
  EXPECT_FALSE(g->lanes[1].major);
  EXPECT_EQ(g->lanes[1].next, (std::vector<int>{2, 0}));
  EXPECT_TRUE(g->lanes[2].next.empty());

  rv::Vector3 dir;
  // The first segment takes 5 m, which leaves 2.5 m along the second from x = 3, so x = 5.5.
  const rv::Vector3 p = g->pointAt(1, 7.5f, &dir);  // half way along the second segment
  EXPECT_NEAR(p.x, 5.5f, 1e-4f);
  EXPECT_NEAR(p.z, -1.f, 1e-4f);
  EXPECT_NEAR(dir.x, 1.f, 1e-4f);
  const rv::Vector3 end = g->pointAt(0, 999.f);  // clamped to the lane's end
  EXPECT_NEAR(end.z, -5.f, 1e-4f);

  float along = 0.f, aside = 0.f;
  // The lane starts at z = -60 and heads along +z, so z = -20 lies 40 m along it, and x = 2 is 2 m
  // off its line.
  g->project(0, {2.f, 0.f, -20.f}, along, aside);
  EXPECT_NEAR(along, 40.f, 1e-3f);
  EXPECT_NEAR(aside, 2.f, 1e-3f);
}

TEST(RoadGraphTest, RefusesWhatIsWrongWithTheLineThatIsWrong) {
  const std::string good = kCrossing;
  auto replaced = [&](const std::string& from, const std::string& to) {
    std::string s = good;
    // Changes the first match only; a pattern absent from the text would make replace throw, so
    // edits to kCrossing must keep these patterns.
    s.replace(s.find(from), from.size(), to);
    return s;
  };
  const struct {
    const char* what;
    std::string text;
    const char* expected;
  } cases[] = {
      {"no header", replaced("roadgraph 1", "roadgraph 2"), "line 1: expected \"roadgraph 1\""},
      {"too many lanes", replaced("lanes 3", "lanes 999999"), "line 2: expected \"lanes N\""},
      {"fewer lanes than announced", replaced("lanes 3", "lanes 4"), "line 16: expected \"lane I speed"},
      {"lanes out of order", replaced("lane 1 speed", "lane 2 speed"), "line 7: lane 1 expected here"},
      {"a speed of nothing", replaced("speed 6.00", "speed 0"), "line 7: the speed must be above 0"},
      {"a speed that is not a number", replaced("speed 6.00", "speed nan"), "line 7: expected \"lane I speed"},
      {"a right of way that is neither", replaced("major 1", "major 2"), "line 3: major must be 0 or 1"},
      {"no right of way", replaced(" major 1", ""), "line 3: expected \"lane I speed"},
      {"a junction below -1", replaced("junction 4", "junction -2"), "line 7: the junction must be -1"},
      {"a lane of one point", replaced("junction 4 major 0 points 3", "junction 4 major 0 points 1"),
       "line 7: a lane needs 2"},
      {"a point short of a number", replaced("3.00 0.06 -1.00\n", "3.00 0.06\n"), "line 9: expected a point"},
      {"a point far away", replaced("3.00 0.06 -1.00", "3.00 0.06 -1e9"), "line 9: a point lies beyond"},
      {"two points on one spot", replaced("3.00 0.06 -1.00", "0.00 0.06 -5.00"), "line 9: two points of a lane"},
      {"a successor that does not exist", replaced("next 2 0", "next 2 3"), "line 11: \"next\" names a lane"},
      {"a negative successor", replaced("next 2 0", "next -1"), "line 11: \"next\" names a lane"},
      {"no successor line", replaced("next 2 0\n", ""), "line 11: expected \"next\""},
      {"text after the last lane", good + "lane 3 speed 1 junction -1 major 0 points 2\n",
       "line 16: nothing may follow"},
      {"an empty text", "", "line 1: expected \"roadgraph 1\""},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    std::string error;
    EXPECT_FALSE(RoadGraph::parse(c.text, error));
    // Searching back from position 0 can match only at the very start, so this tests a prefix and
    // leaves the rest of the message free.
    EXPECT_EQ(error.rfind(c.expected, 0), 0u) << error;
  }
}

TEST(RoadGraphTest, ReadsWindowsLineEndsAndBlankTrailingLines) {
  std::string text;
  for (const char c : std::string(kCrossing)) {
    if (c == '\n') text += '\r';
    text += c;
  }
  // Blank lines may follow the last lane, unlike the extra lane heading refused above.
  text += "\n\n";
  std::string error;
  EXPECT_TRUE(RoadGraph::parse(text, error)) << error;
}

}  // namespace
}  // namespace rivora
