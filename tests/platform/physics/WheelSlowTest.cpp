// Long wheel runs (tens of seconds of game time): the bike from standstill to 120 m/s, and at rest on a slope.
#include <gtest/gtest.h>

#include <cmath>

#include "PhysicsTestUtil.h"
#include "platform/core/MathUtil.h"

namespace rv {
namespace {

using test::steps;

float rollOf(const test::Bike& b) { return std::fabs(MathUtil::deltaAngle(0.f, b.root->transform().eulerAngles().z)); }

TEST(WheelSlow, FromStandstillTo120MetresASecondWithoutJitter) {
  Engine engine;
  test::groundMesh(engine, 4000.f, 40);
  test::Bike b = test::bike(engine, {0.f, 0.6f, -1800.f});
  steps(engine, 50);
  const Vector3 parked = b.root->transform().position();
  steps(engine, 100);  // two seconds standing still: not a tenth of a millimetre of creep
  EXPECT_LT(Vector3::distance(b.root->transform().position(), parked), 1e-4f);

  b.rear->setMotorTorque(330.f);  // 1100 N at the contact, inside the rear tyre's grip
  float top = 0.f, worstVertical = 0.f, worstPitch = 0.f, worstRoll = 0.f;
  int frame = 0;
  for (; frame < 2000 && top < 120.f; ++frame) {
    steps(engine, 1);
    const Vector3 v = b.body->velocity();
    ASSERT_TRUE(std::isfinite(v.x + v.y + v.z)) << "frame " << frame;
    top = std::max(top, v.z);
    if (frame > 50) {  // after the launch's squat
      worstVertical = std::max(worstVertical, std::fabs(v.y));
      worstPitch = std::max(worstPitch, std::fabs(MathUtil::deltaAngle(0.f, b.root->transform().eulerAngles().x)));
    }
    worstRoll = std::max(worstRoll, rollOf(b));
    ASSERT_TRUE(b.front->isGrounded() && b.rear->isGrounded()) << "frame " << frame;
  }
  EXPECT_GE(top, 120.f);
  EXPECT_LT(worstVertical, 0.01f);  // no bouncing on the springs at any speed
  EXPECT_LT(worstPitch, 1.f);
  EXPECT_LT(worstRoll, 0.01f);
  EXPECT_LT(std::fabs(b.root->transform().position().x), 0.1f);  // straight
  WheelHit hit;
  ASSERT_TRUE(b.rear->getGroundHit(hit));
  EXPECT_GT(hit.forwardSlip, 0.f);
  EXPECT_LT(hit.forwardSlip, WheelFrictionCurve::forwardDefault().extremumSlip);  // traction, not wheelspin
}

TEST(WheelSlow, OnASlopeABikeHoldsAcrossItOrBrakedAndRollsDownFreely) {
  constexpr float slope = 10.f;
  const float sine = std::sin(slope * MathUtil::DEG2RAD);
  struct Case {
    const char* what;
    float yaw;    // 0: across the slope; 90: facing down it
    float brake;  // N·m on each wheel
  };
  for (const Case& c : {Case{"across", 0.f, 0.f}, Case{"downhill, braked", 90.f, 400.f}}) {
    Engine engine;
    test::groundMesh(engine, 200.f, 10, 0.f, slope);
    test::Bike b = test::bike(engine, {0.f, 0.6f, 0.f}, c.yaw);
    b.front->setBrakeTorque(c.brake);
    b.rear->setBrakeTorque(c.brake);
    steps(engine, 250);
    const Vector3 settled = b.root->transform().position();
    // Where it was put, give or take pitching onto the slope (0.575 m × sin 10° down it when facing down).
    EXPECT_LT(std::fabs(settled.x), 0.15f) << c.what;
    steps(engine, 250);
    EXPECT_LT(Vector3::distance(b.root->transform().position(), settled), 1e-3f) << c.what;
    EXPECT_LT(b.body->velocity().magnitude(), 1e-3f) << c.what;
    EXPECT_LT(rollOf(b), 0.01f) << c.what;
  }

  // Off the brakes, facing down: it rolls away at g sin θ, shared with the two wheels' spin (10 kg each).
  Engine engine;
  test::groundMesh(engine, 200.f, 10, 0.f, slope);
  test::Bike b = test::bike(engine, {0.f, 0.6f, 0.f}, 90.f);
  b.front->setWheelDampingRate(0.f);
  b.rear->setWheelDampingRate(0.f);
  b.front->setBrakeTorque(400.f);
  b.rear->setBrakeTorque(400.f);
  steps(engine, 100);
  b.front->setBrakeTorque(0.f);
  b.rear->setBrakeTorque(0.f);
  steps(engine, 100);
  const float expected = 9.81f * sine * 200.f / 220.f * 2.f;
  EXPECT_NEAR(b.body->velocity().magnitude(), expected, 0.03f * expected);
}

}  // namespace
}  // namespace rv
