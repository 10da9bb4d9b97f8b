/*
 * Checks walks round a closed lane of waypoints: the step to the next or previous index, which
 * wraps at both ends, and the point a given distance ahead of a position. Expected points are
 * worked by hand on the 40 m square, and lanes of one waypoint and of none cover the small ends.
 */
#include "core/LaneWalker.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace rivora {
namespace {

using V = rv::Vector3;

// A closed square lane 10 m a side: (0,0,0) → (0,0,10) → (10,0,10) → (10,0,0) and back to the start, 40 m round.
const std::vector<V> SQUARE = {{0, 0, 0}, {0, 0, 10}, {10, 0, 10}, {10, 0, 0}};

TEST(LaneWalkerTest, IndicesWrapRoundTheLoop) {
  const LaneWalker lane(SQUARE);
  EXPECT_EQ(lane.count(), 4);
  const struct {
    int k, next, previous;
  } cases[] = {{0, 1, 3}, {1, 2, 0}, {3, 0, 2}};
  for (const auto& c : cases) {
    EXPECT_EQ(lane.next(c.k), c.next) << c.k;
    EXPECT_EQ(lane.previous(c.k), c.previous) << c.k;
  }
  // A lane of one waypoint is its own neighbour both ways.
  const std::vector<V> one = {{5, 0, 5}};
  EXPECT_EQ(LaneWalker(one).next(0), 0);
  EXPECT_EQ(LaneWalker(one).previous(0), 0);
}

TEST(LaneWalkerTest, ThePointAheadRunsToTheWaypointHeadedForAndOnAlongTheLane) {
  const LaneWalker lane(SQUARE);
  // Round the corner: from z = 2 it is 8 m to (0,0,10), and the other 3 of the 11 m run along x to
  // (3,0,10). The lap case stops at waypoint 0, the one before the waypoint headed for, after 8 +
  // 30 = 38 m.
  const struct {
    const char* what;
    V from;
    int towards;
    float metres;
    V expected;
  } cases[] = {
      {"short of the waypoint", {0, 0, 2}, 1, 5.f, {0, 0, 7}},
      {"exactly at it", {0, 0, 2}, 1, 8.f, {0, 0, 10}},
      {"round the corner after it", {0, 0, 2}, 1, 11.f, {3, 0, 10}},
      {"from off the lane, straight to the waypoint first", {3, 0, 6}, 1, 5.f, {0, 0, 10}},
      {"over the last point back to the first", {10, 0, 5}, 3, 8.f, {7, 0, 0}},
      {"a waypoint index past the end is the last", {10, 0, 5}, 9, 8.f, {7, 0, 0}},
      {"further than a lap ends where the lap ends", {0, 0, 2}, 1, 100.f, {0, 0, 0}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    const V p = lane.pointAhead(c.from, c.towards, c.metres);
    EXPECT_NEAR(V::distance(p, c.expected), 0.f, 1e-4f) << p.x << " " << p.y << " " << p.z;
  }
  const std::vector<V> none;
  EXPECT_EQ(LaneWalker(none).pointAhead({1, 2, 3}, 0, 10.f), (V{1, 2, 3})) << "no lane: where the walk starts";
}

}  // namespace
}  // namespace rivora
