// The ranking of a race's bikes: whole waypoint counts, the tie-break by the way to the next waypoint.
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

TEST(RaceRanking, LevelBikesAreSeparatedByTheirFractionsOnce) {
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
      // Three level: the first pair (0, 1) gets fractions, then 0 and 2 compare apart, 1 and 2 too: bike 2 keeps
      // its whole count and ranks behind them.
      {{3, 3, 3, 1, 1, 0}, {0.5f, 0.3f, 0.9f, 0.1f, 0.1f, 0}, {1, 2, 3, 4, 4, 6}},
  };
  for (const Case& c : cases) {
    std::array<float, 6> progress = c.progress;
    std::array<bool, 6> added{};
    std::array<int, 6> ranks{};
    RaceRanking::rankBikes(progress, added, ranks, [&](int k) { return c.fraction[static_cast<std::size_t>(k)]; });
    EXPECT_EQ(ranks, c.ranks);
  }
}

TEST(RaceRanking, TheFractionIsTheShareOfTheWayFromThePreviousWaypointToTheNext) {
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
                        Case{-1, 0, {0.f, 0.f, 1.f}, 0.f}}) {
    bike->progress.previousTargetCursor = c.previous;
    bike->progress.currentTargetCursor = c.next;
    o.transform().setPosition(c.at);
    EXPECT_NEAR(RaceRanking::waypointFraction(*bike, o.transform()), c.fraction, 1e-6f)
        << "between " << c.previous << " and " << c.next;
  }
}

}  // namespace
}  // namespace rivora
