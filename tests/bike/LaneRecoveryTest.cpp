#include "bike/LaneRecovery.h"

#include <gtest/gtest.h>

#include "BikeTestRig.h"
#include "platform/core/Engine.h"
#include "platform/core/Quaternion.h"
#include "platform/physics/Rigidbody.h"

namespace rivora {
namespace {

using V = rv::Vector3;
using V2 = rv::Vector2;

TEST(LaneRecoveryTest, TheSpotIsTheOffsetProjectedOnTheLegAndHeldToIt) {
  const V from{0, 1, 0}, to{0, 3, 20};  // a 20 m leg along +z, rising 2 m
  const struct {
    const char* what;
    V2 offset, leg;
    float along;
    V point;
  } cases[] = {
      {"level with a bike beside the leg", {4, 5}, {0, 20}, 5.f, {0, 1.5f, 5}},
      {"an offset along the leg", {0, 15}, {0, 20}, 15.f, {0, 2.5f, 15}},
      {"past the end: at the waypoint ahead", {0, 30}, {0, 20}, 30.f, to},
      {"behind the start: at the waypoint behind", {0, -4}, {0, 20}, -4.f, from},
      {"no offset: the start", {0, 0}, {0, 20}, 0.f, from},
      {"measured against the leg the other way round", {0, -4}, {0, -20}, 4.f, {0, 1.4f, 4}},
      {"a leg of no length: its start", {3, 3}, {0, 0}, 0.f, from},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    const LaneRecovery::Spot s = LaneRecovery::levelWith(from, to, c.offset, c.leg);
    if (c.leg.magnitude() > 0.f) {
      EXPECT_NEAR(s.along, c.along, 1e-4f);
    }
    EXPECT_NEAR(V::distance(s.point, c.point), 0.f, 1e-4f) << s.point.x << " " << s.point.y << " " << s.point.z;
    EXPECT_FLOAT_EQ(s.offset, c.offset.magnitude());
    EXPECT_FLOAT_EQ(s.length, c.leg.magnitude());
  }
}

TEST(LaneRecoveryTest, SettingDownPlacesTurnsAndStopsTheBike) {
  rv::Engine engine;
  biketest::TestBike b = biketest::testBike(engine);
  b.body->setVelocity({3, -2, 12});
  b.body->setAngularVelocity({1, 0.5f, 0});
  LaneRecovery::setDown(b.root->transform(), b.body, {5, 1, 7}, {5, 1, -10});
  EXPECT_EQ(b.root->transform().position(), (V{5, 1, 7}));
  EXPECT_NEAR(b.root->transform().forward().z, -1.f, 1e-5f);
  EXPECT_EQ(b.body->velocity(), V{});
  EXPECT_EQ(b.body->angularVelocity(), V{});
  LaneRecovery::stop(nullptr);  // a bike without a body: nothing to stop
}


// The bike turns its body by a move of the body every frame (its lean and roll), asked for before the step that
// makes it. A recovery between that frame and the step must not be undone by it: the bike keeps the heading it was
// set down with, along the lane, not the one it had before.
TEST(LaneRecoveryTest, ABodyMoveAskedForBeforeTheRecoveryDoesNotTurnTheBikeBack) {
  rv::Engine engine;
  biketest::TestBike b = biketest::testBike(engine);
  biketest::frames(engine, 2);
  const rv::Quaternion before = b.root->transform().rotation();  // facing +z
  b.body->moveRotation(before);
  b.body->movePosition(b.root->transform().position());
  LaneRecovery::setDown(b.root->transform(), b.body, {5, 1, 7}, {15, 1, 7});  // now facing +x
  biketest::frames(engine, 1);
  EXPECT_NEAR(b.root->transform().forward().x, 1.f, 1e-3f);
  EXPECT_NEAR(b.root->transform().position().x, 5.f, 0.05f);
  EXPECT_NEAR(b.root->transform().position().z, 7.f, 0.05f);
}

}  // namespace
}  // namespace rivora
