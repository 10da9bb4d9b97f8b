#include <gtest/gtest.h>

#include <cmath>

#include "PhysicsTestUtil.h"
#include "platform/core/MathUtil.h"
#include "platform/physics/WheelCollider.h"

namespace rv {
namespace {

using test::DT;
using test::steps;

constexpr float G = 9.81f;
const WheelFrictionCurve forwardDefault = WheelFrictionCurve::forwardDefault();

TEST(WheelFrictionCurve, TwoPiecesThenFlat) {
  const WheelFrictionCurve c{0.4f, 1.f, 0.8f, 0.5f, 1.f};
  struct Case {
    float slip;
    float value;
  };
  const Case cases[] = {
      {0.f, 0.f},    {0.2f, 0.75f},  // half way up: t (2 − t) = 0.75
      {0.4f, 1.f},                   // extremum
      {-0.4f, 1.f},                  // even
      {0.6f, 0.75f},                 // half way down: the smoothstep's midpoint
      {0.8f, 0.5f},                  // asymptote
      {3.f, 0.5f},                   // flat beyond
      {-3.f, 0.5f},
  };
  for (const Case& k : cases) EXPECT_NEAR(c.evaluate(k.slip), k.value, 1e-6f) << "slip " << k.slip;
  // Rising to the extremum, falling after it.
  EXPECT_LT(c.evaluate(0.39f), c.evaluate(0.4f));
  EXPECT_LT(c.evaluate(0.41f), c.evaluate(0.4f));
  EXPECT_GT(c.evaluate(0.79f), c.evaluate(0.8f));
}

// A body of `mass` kg that cannot turn, on one wheel of radius 0.3 m over flat ground.
struct Rig {
  GameObject* root;
  Rigidbody* body;
  WheelCollider* wheel;
};

Rig rig(Engine& engine, float mass, float distance, const JointSpring& spring, float y) {
  GameObject& root = engine.createObject("rig");
  root.transform().setPosition({0.f, y, 0.f});
  Rig r{&root, root.addComponent<Rigidbody>(), nullptr};
  r.body->setMass(mass);
  r.body->setConstraints(RigidbodyConstraints::FreezeRotation);
  root.addComponent<BoxCollider>()->setSize({0.2f, 0.2f, 0.2f});
  GameObject& w = engine.createObject("wheel", &root.transform());
  r.wheel = w.addComponent<WheelCollider>();
  r.wheel->setRadius(0.3f);
  r.wheel->setSuspensionDistance(distance);
  r.wheel->setSuspensionSpring(spring);
  return r;
}

TEST(WheelCollider, AtRestTheSpringCompressesByTheLoadOverItsRate) {
  struct Case {
    float mass;
    float distance;
    JointSpring spring;
  };
  const Case cases[] = {
      {100.f, 0.4f, {20000.f, 2000.f, 0.5f}},
      {250.f, 0.3f, {60000.f, 9000.f, 1.f}},
      {50.f, 0.5f, {8000.f, 500.f, 0.2f}},
      {300.f, 0.2f, {500000.f, 100000.f, 0.5f}},  // stiff and heavily damped: still settles at 20 ms
  };
  for (const Case& c : cases) {
    Engine engine;
    test::groundMesh(engine);
    Rig r = rig(engine, c.mass, c.distance, c.spring, 0.3f + c.distance);
    steps(engine, 200);
    const float load = c.mass * G;
    const float compression = (1.f - c.spring.targetPosition) * c.distance + load / c.spring.spring;
    WheelHit hit;
    ASSERT_TRUE(r.wheel->getGroundHit(hit)) << "mass " << c.mass;
    EXPECT_NEAR(r.wheel->travel(), c.distance - compression, 1e-3f) << "mass " << c.mass;
    EXPECT_NEAR(r.root->transform().position().y, c.distance - compression + 0.3f, 1e-3f) << "mass " << c.mass;
    EXPECT_NEAR(hit.force, load, 0.01f * load) << "mass " << c.mass;
    EXPECT_LT(std::fabs(r.body->velocity().y), 1e-3f) << "mass " << c.mass;
  }
}

TEST(WheelCollider, PastFullCompressionTheBumpStopCarriesTheLoad) {
  Engine engine;
  test::groundMesh(engine);
  Rig r = rig(engine, 100.f, 0.2f, {1000.f, 100.f, 1.f}, 0.6f);  // load / spring = 0.98 m, far beyond the travel
  steps(engine, 200);
  WheelHit hit;
  ASSERT_TRUE(r.wheel->getGroundHit(hit));
  EXPECT_NEAR(r.wheel->travel(), 0.f, 1e-6f);
  EXPECT_NEAR(r.root->transform().position().y, 0.3f, 0.01f);
  EXPECT_NEAR(hit.force, 100.f * G, 0.02f * 100.f * G);
}

TEST(WheelCollider, TheSuspensionNeverPulls) {
  Engine engine;
  test::groundMesh(engine);
  Rig r = rig(engine, 100.f, 0.3f, {20000.f, 2000.f, 0.5f}, 0.55f);
  r.body->setVelocity({0.f, 6.f, 0.f});  // leaps off its wheel
  float vy = 6.f;
  for (int i = 0; i < 10; ++i) {
    steps(engine, 1);
    const float now = r.body->velocity().y;
    if (r.wheel->isGrounded()) {
      EXPECT_GE(now, vy - G * DT - 1e-4f) << "step " << i;  // the spring slows nothing but gravity
    } else {
      EXPECT_NEAR(now, vy - G * DT, 1e-4f) << "step " << i;
    }
    vy = now;
  }
  EXPECT_FALSE(r.wheel->isGrounded());
}

TEST(WheelCollider, MotorTorqueAcceleratesAndBrakeTorqueStopsWithoutReversing) {
  Engine engine;
  test::groundMesh(engine, 200.f, 20);
  test::Bike b = test::bike(engine, {0.f, 0.6f, -60.f});
  steps(engine, 50);
  ASSERT_LT(b.body->velocity().magnitude(), 1e-3f);

  // Torque / radius drives the body and both wheels' inertia (½ m r² / r² = 10 kg each); the few per cent the
  // driven tyre slips to make its grip add little. Without axle damping nothing else takes a share.
  b.front->setWheelDampingRate(0.f);
  b.rear->setWheelDampingRate(0.f);
  const float torque = 150.f;
  b.rear->setMotorTorque(torque);
  steps(engine, 100);
  const float expected = torque / 0.3f / (200.f + 2.f * 10.f) * 100 * DT;
  EXPECT_NEAR(b.body->velocity().z, expected, 0.015f * expected);
  // The driven tyre slips a little to make its grip; the rim runs that much faster than the ground.
  WheelHit hit;
  ASSERT_TRUE(b.rear->getGroundHit(hit));
  EXPECT_GT(hit.forwardSlip, 0.01f);
  EXPECT_LT(hit.forwardSlip, forwardDefault.extremumSlip);
  EXPECT_NEAR(b.rear->rpm(), b.body->velocity().z * (1.f + hit.forwardSlip) / 0.3f * 60.f / (2.f * MathUtil::PI), 1.f);

  b.rear->setMotorTorque(0.f);
  b.front->setBrakeTorque(600.f);
  b.rear->setBrakeTorque(600.f);
  // The wheels lock and stay locked; the body slides to a stop and, as the nose-dive springs back, rocks back on
  // its springs by no more than a few centimetres, without rolling.
  float slowestSpin = 1e9f;
  float furthest = -1e9f;
  for (int i = 0; i < 250; ++i) {
    steps(engine, 1);
    slowestSpin = std::min({slowestSpin, b.rear->rpm(), b.front->rpm()});
    furthest = std::max(furthest, b.root->transform().position().z);
  }
  EXPECT_GE(slowestSpin, -1e-3f);  // never backwards
  EXPECT_LT(furthest - b.root->transform().position().z, 0.03f);
  EXPECT_LT(b.body->velocity().magnitude(), 1e-4f);
  EXPECT_EQ(b.rear->rpm(), 0.f);  // locked
  const float stoppedAt = b.root->transform().position().z;
  steps(engine, 100);
  EXPECT_NEAR(b.root->transform().position().z, stoppedAt, 1e-4f);  // and stays
}

TEST(WheelCollider, PositiveSteerTurnsRight) {
  Engine engine;
  test::groundMesh(engine, 200.f, 20);
  test::Bike b = test::bike(engine, {0.f, 0.6f, 0.f});
  b.body->setVelocity({0.f, 0.f, 8.f});
  b.front->setSteerAngle(10.f);
  steps(engine, 50);
  EXPECT_GT(b.root->transform().position().x, 0.5f);
  const float yaw = b.root->transform().eulerAngles().y;
  EXPECT_GT(yaw, 5.f);
  EXPECT_LT(yaw, 180.f);
}

TEST(WheelCollider, SlidingSidewaysReadsAsSlipAngleAndTheTyreStopsIt) {
  for (float push : {1.f, -1.5f}) {
    Engine engine;
    test::groundMesh(engine, 400.f, 20);
    test::Bike b = test::bike(engine, {0.f, 0.6f, -100.f});
    steps(engine, 25);
    b.body->setVelocity({0.f, 0.f, 10.f});
    steps(engine, 50);  // the wheels spin up to the ground's speed
    WheelHit hit;
    ASSERT_TRUE(b.front->getGroundHit(hit));
    EXPECT_NEAR(hit.forwardSlip, 0.f, 0.01f);
    EXPECT_NEAR(hit.sidewaysSlip, 0.f, 0.01f);

    const Vector3 v = b.body->velocity();
    b.body->setVelocity(v + b.root->transform().right() * push);
    steps(engine, 1);
    const float forward = Vector3::dot(v, b.root->transform().forward());
    for (WheelCollider* w : {b.front, b.rear}) {
      ASSERT_TRUE(w->getGroundHit(hit));
      EXPECT_NEAR(hit.sidewaysSlip, std::atan(push / forward), 0.01f) << "push " << push;
      EXPECT_NEAR(hit.forwardSlip, 0.f, 0.02f) << "push " << push;
    }
    steps(engine, 50);
    EXPECT_LT(std::fabs(Vector3::dot(b.body->velocity(), b.root->transform().right())), 0.05f) << "push " << push;
  }
}

TEST(WheelCollider, FrozenRollHoldsAtZeroUnderASideImpact) {
  enum class Hit { ImpulseHigh, FlyingCrate };
  for (Hit how : {Hit::ImpulseHigh, Hit::FlyingCrate}) {
    Engine engine;
    test::groundMesh(engine, 100.f, 10);
    test::Bike b = test::bike(engine, {0.f, 0.6f, 0.f});
    steps(engine, 25);
    if (how == Hit::ImpulseHigh) {
      b.body->addForceAtPosition({600.f, 0.f, 0.f}, b.root->transform().position() + Vector3{0.f, 0.3f, 0.4f},
                                 ForceMode::Impulse);
    } else {
      GameObject& crate = test::box(engine, "crate", {-3.f, 0.8f, 0.3f}, {0.5f, 0.5f, 0.5f}, 80.f);
      crate.getComponent<Rigidbody>()->setUseGravity(false);
      crate.getComponent<Rigidbody>()->setVelocity({15.f, 0.f, 0.f});
    }
    float worst = 0.f;
    for (int i = 0; i < 100; ++i) {
      steps(engine, 1);
      worst = std::max(worst, std::fabs(MathUtil::deltaAngle(0.f, b.root->transform().eulerAngles().z)));
    }
    EXPECT_LT(worst, 0.01f);
    EXPECT_GT(std::fabs(b.root->transform().position().x), 0.05f);  // it was hit: it moved
  }
}

}  // namespace
}  // namespace rv
