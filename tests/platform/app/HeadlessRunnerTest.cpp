#include <gtest/gtest.h>

#include "platform/app/HeadlessRunner.h"
#include "platform/core/Engine.h"

using namespace rv;

namespace {

// Wanders with gameplay randomness and routines: the kind of state a seeded race must repeat exactly.
struct Wanderer : Behaviour<Wanderer> {
  Vector3 velocity;
  void fixedUpdate() override {
    velocity += engine().random().insideUnitSphere() * time().deltaTime;
    transform().translate(velocity * time().deltaTime);
  }
  void start() override { startRoutine(kick()); }
  Routine kick() {
    for (;;) {
      co_await waitSeconds(engine().random().range(0.1f, 0.5f));
      velocity.y += 1.f;
    }
  }
};

Vector3 runOnce(std::uint64_t seed, float frame) {
  Engine e(seed);
  GameObject& o = e.createObject("w");
  o.addComponent<Wanderer>();
  HeadlessRunner runner(e, frame);
  runner.runFrames(300);
  EXPECT_NEAR(e.time().realtimeSinceStartup, 300.0 * frame, 1e-6);
  return o.transform().position();
}

TEST(HeadlessRunner, SeededRunsRepeatBitForBit) {
  const Vector3 a = runOnce(11, 1.f / 60.f);
  const Vector3 b = runOnce(11, 1.f / 60.f);
  EXPECT_EQ(a, b);
  EXPECT_NE(a, runOnce(12, 1.f / 60.f));
}

TEST(HeadlessRunner, RunUntilStopsAtThePredicateOrTheLimit) {
  Engine e;
  HeadlessRunner runner(e, 0.02f);
  EXPECT_TRUE(runner.runUntil([&] { return e.time().frameCount == 10; }, 5.0));
  EXPECT_EQ(e.time().frameCount, 10);
  EXPECT_FALSE(runner.runUntil([] { return false; }, 1.0));
  EXPECT_EQ(e.time().frameCount, 60);
}

}  // namespace
