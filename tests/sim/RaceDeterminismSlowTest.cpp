// A seeded race runs the same way twice: every bike's pose and motion, second by second.
#include <gtest/gtest.h>

#include <cstring>
#include <vector>

#include "bike/BikeControl.h"
#include "platform/core/Fnv1a.h"
#include "platform/core/Transform.h"
#include "platform/physics/Rigidbody.h"
#include "race/GameController.h"
#include "sim/RaceSim.h"
#include "support/GameApplication.h"
#include "support/TempDir.h"

namespace rivora {
namespace {

std::vector<std::uint64_t> raceHashes(std::uint64_t seed, double seconds) {
  rv::test::TempDir save("rivora-determinism");
  std::unique_ptr<rv::Application> app = test::gameApplication(save.path(), seed);
  RaceSim::Options o;
  o.track = 0;
  o.method = PlayMethod::Normal;
  o.laps = 3;
  RaceSim sim(*app, o);
  sim.begin();
  std::vector<std::uint64_t> out;
  for (int frame = 1; sim.simSeconds() < seconds; ++frame) {
    sim.frame();
    if (frame % 50 != 0) continue;
    rv::Fnv1a h;
    if (const GameController* gc = GameController::instance) {
      for (const BikeControl* c : gc->motoCtrl) {
        if (!c) continue;
        h.add(c->transform().position());
        h.add(c->transform().eulerAngles());
        if (c->myRigidbody) h.add(c->myRigidbody->velocity());
        h.add(c->speed);
        h.add(c->progress.hasPassedPoint);
      }
    }
    out.push_back(h.h);
  }
  return out;
}

TEST(RaceDeterminismSlow, ASeededRaceRepeatsEveryBikesStateEverySecond) {
  const std::vector<std::uint64_t> a = raceHashes(21, 90.0), b = raceHashes(21, 90.0);
  ASSERT_EQ(a.size(), b.size());
  for (std::size_t s = 0; s < a.size(); ++s) ASSERT_EQ(a[s], b[s]) << "the races part after " << s + 1 << " s";
  // A different seed draws other names, lanes and noise: the test can tell races apart.
  EXPECT_NE(raceHashes(22, 90.0), a);
}

// The same seeded race as recorded before the race code was last restructured: a change that alters how any bike
// moves (an operation reordered, a value rounded differently) shows here, not only as a flaky race elsewhere.
TEST(RaceDeterminismSlow, ASeededRaceMatchesTheRecordedOne) {
  const std::vector<std::uint64_t> a = raceHashes(21, 90.0);
  rv::Fnv1a all;
  for (std::uint64_t h : a) all.add(&h, sizeof h);
  EXPECT_EQ(all.h, 0x249658b3348159ebull) << std::hex << "0x" << all.h;
}

}  // namespace
}  // namespace rivora
