// The ranking of a race's bikes: waypoint counts plus each bike's way along the leg it is on.
#include <gtest/gtest.h>

#include <array>

#include "bike/BikeControl.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/Transform.h"
#include "race/RaceRanking.h"

namespace rivora {
namespace {

TEST(RaceRanking, BikesRankByCountPlusTheirWayAlongTheirLeg) {
  struct Case {
    std::array<float, 6> progress;
    std::array<float, 6> fraction;
    std::array<int, 6> ranks;
  };
  const Case cases[] = {
      // All apart: whole counts decide, no fraction is added.
      {{6, 5, 4, 3, 2, 1}, {0.9f, 0.9f, 0.9f, 0.9f, 0.9f, 0.9f}, {1, 2, 3, 4, 5, 6}},
      // Bikes 1 and 2 level: bike 2 is further between its waypoints.
      {{6, 4, 4, 3, 2, 1}, {0, 0.2f, 0.7f, 0, 0, 0}, {1, 3, 2, 4, 5, 6}},
      // Three level: each by its own way along, the furthest first (not behind a pair for keeping its count).
      {{3, 3, 3, 1, 1, 0}, {0.5f, 0.3f, 0.9f, 0.1f, 0.1f, 0}, {2, 3, 1, 4, 4, 6}},
      // Just past the point where the cursor moves on (a count ahead, at −0.2 of the new leg) is ahead of a bike
      // still short of it, and behind one further along the same leg.
      {{5, 4, 5, 1, 1, 0}, {-0.2f, 0.75f, 0.1f, 0, 0, 0}, {2, 3, 1, 4, 4, 6}},
  };
  for (const Case& c : cases) {
    std::array<float, 6> progress = c.progress;
    std::array<bool, 6> added{};
    std::array<int, 6> ranks{};
    RaceRanking::rankBikes(progress, added, ranks, [&](int k) { return c.fraction[static_cast<std::size_t>(k)]; });
    EXPECT_EQ(ranks, c.ranks);
  }
}

TEST(RaceRanking, TheFractionIsTheShareOfTheLegAlongItFromThePreviousWaypoint) {
  rv::Engine engine;
  rv::LogCapture quiet;  // a bare bike reports its missing parts
  rv::GameObject& o = engine.createObject("bike");
  BikeControl* bike = o.addComponent<BikeControl>();
  bike->setEnabled(false);
  bike->progress.mWayPoints = {{0.f, 0.f, 0.f}, {0.f, 0.f, 10.f}, {0.f, 0.f, 20.f}};
  struct Case {
    int previous, next;
    rv::Vector3 at;
    float fraction;
  };
  for (const Case& c : {Case{0, 1, {0.f, 0.f, 3.f}, 0.3f}, Case{1, 2, {0.f, 0.f, 17.5f}, 0.75f},
                        Case{1, 2, {0.f, 0.f, 10.f}, 0.f}, Case{2, 3, {0.f, 0.f, 19.f}, 0.f},
                        Case{-1, 0, {0.f, 0.f, 1.f}, 0.f},
                        Case{0, 1, {6.f, 0.f, 3.f}, 0.3f},     // off to one side: level with the leg beside it
                        Case{1, 2, {0.f, 0.f, 8.f}, -0.2f},    // the cursor moved on at 80 % of the leg before
                        Case{0, 1, {0.f, 0.f, -40.f}, -1.f}}) {  // far off: held
    bike->progress.previousTargetCursor = c.previous;
    bike->progress.currentTargetCursor = c.next;
    o.transform().setPosition(c.at);
    EXPECT_NEAR(RaceRanking::waypointFraction(*bike, o.transform()), c.fraction, 1e-6f)
        << "between " << c.previous << " and " << c.next;
  }
}

}  // namespace
}  // namespace rivora
