#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "platform/core/AnimationCurve.h"
#include "platform/core/MathUtil.h"
#include "platform/core/Quaternion.h"
#include "platform/core/Random.h"

using namespace rv;

namespace {

void expectNear(const Vector3& a, const Vector3& b, float tol, const char* what) {
  EXPECT_NEAR(a.x, b.x, tol) << what;
  EXPECT_NEAR(a.y, b.y, tol) << what;
  EXPECT_NEAR(a.z, b.z, tol) << what;
}

TEST(Rotation, YawAndAxisConventions) {
  struct Case {
    Vector3 euler;
    Vector3 in;
    Vector3 out;
    const char* what;
  };
  const Case cases[] = {
      {{0, 90, 0}, Vector3::forward(), Vector3::right(), "yaw +90 turns forward into right"},
      {{0, -90, 0}, Vector3::forward(), Vector3::left(), "yaw -90 turns forward into left"},
      {{90, 0, 0}, Vector3::forward(), Vector3::down(), "pitch +90 tips forward down"},
      {{0, 0, 90}, Vector3::right(), Vector3::up(), "roll +90 turns right into up"},
      // roll first, then pitch, then yaw: right → up (roll) → up (pitch keeps... x axis) → up (yaw)
      {{0, 90, 90}, Vector3::right(), Vector3::up(), "roll then yaw"},
      {{90, 90, 0}, Vector3::up(), Vector3::right(), "pitch then yaw"},
  };
  for (const Case& c : cases) expectNear(Quaternion::euler(c.euler) * c.in, c.out, 1e-5f, c.what);
}

TEST(Rotation, EulerAnglesRoundTripIntoZeroTo360) {
  const Vector3 cases[] = {{0, 0, 0},    {10, 20, 30},  {-10, -20, -30}, {80, 190, 350},
                           {0, 359, 0},  {45, 0, 0},    {300, 45, 10},   {0, 180, 0}};
  for (const Vector3& c : cases) {
    Vector3 back = Quaternion::euler(c).eulerAngles();
    for (int i = 0; i < 3; ++i) {
      EXPECT_GE(back[i], 0.f);
      EXPECT_LT(back[i], 360.f);
    }
    // Same rotation, and the same angles modulo 360 away from gimbal lock.
    EXPECT_NEAR(std::fabs(Quaternion::dot(Quaternion::euler(back), Quaternion::euler(c))), 1.f, 1e-5f);
    for (int i = 0; i < 3; ++i) EXPECT_NEAR(MathUtil::deltaAngle(back[i], c[i]), 0.f, 1e-3f);
  }
}

// The single-angle reads give eulerAngles()'s own values to the bit, at gimbal lock too.
TEST(Rotation, YawAndRollAloneAreEulerAnglesOwn) {
  const Vector3 cases[] = {{0, 0, 0},   {10, 20, 30}, {-10, -20, -30}, {80, 190, 350}, {90, 30, 0},
                           {-90, 200, 0}, {89.9f, 10, 20}, {0, 359.9f, 181}, {180, 45, 90}};
  for (const Vector3& c : cases) {
    for (const Quaternion& q : {Quaternion::euler(c), Quaternion::euler(c) * Quaternion{0.01f, -0.02f, 0.03f, 1.f}}) {
      const Vector3 all = q.eulerAngles();
      EXPECT_EQ(q.eulerYaw(), all.y) << c.x << " " << c.y << " " << c.z;
      EXPECT_EQ(q.eulerRoll(), all.z) << c.x << " " << c.y << " " << c.z;
    }
  }
  const Vector3 locked = Quaternion::euler(90, 30, 0).eulerAngles();
  EXPECT_EQ(locked.x, 90.f) << "the table reaches gimbal lock";
}

TEST(Rotation, LookRotationFacesTheTarget) {
  const Vector3 dirs[] = {{1, 0, 0}, {0, 0, -1}, {1, 1, 1}, {0, 1, 0}};
  for (const Vector3& d : dirs) expectNear(Quaternion::lookRotation(d) * Vector3::forward(), d.normalized(), 1e-5f, "");
  EXPECT_NEAR(Quaternion::lookRotation({1, 0, 0}).eulerAngles().y, 90.f, 1e-3f);
}

TEST(MathUtil, ScalarHelpers) {
  struct Case {
    float got, want;
    const char* what;
  };
  const Case cases[] = {
      {MathUtil::lerp(0, 10, 0.25f), 2.5f, "lerp"},
      {MathUtil::lerp(0, 10, 2.f), 10.f, "lerp clamps t"},
      {MathUtil::lerpAngle(350, 10, 0.5f), 360.f, "angle lerp takes the short way"},
      {MathUtil::lerpAngle(10, 350, 0.5f), 0.f, "angle lerp the other way"},
      {MathUtil::moveTowards(0, 10, 3), 3.f, "move towards"},
      {MathUtil::moveTowards(9, 10, 3), 10.f, "move towards does not pass"},
      {MathUtil::moveTowards(10, 0, 3), 7.f, "move towards downwards"},
      {MathUtil::repeat(7.5f, 5), 2.5f, "repeat"},
      {MathUtil::repeat(-1, 5), 4.f, "repeat below zero"},
      {MathUtil::pingPong(0.75f, 0.5f), 0.25f, "ping-pong falling"},
      {MathUtil::pingPong(1.25f, 0.5f), 0.25f, "ping-pong second period"},
      {MathUtil::pingPong(0.2f, 0.5f), 0.2f, "ping-pong rising"},
      {MathUtil::deltaAngle(10, 350), -20.f, "delta angle"},
  };
  for (const Case& c : cases) EXPECT_NEAR(c.got, c.want, 1e-4f) << c.what;
  EXPECT_EQ(MathUtil::xz({1, 2, 3}), (Vector2{1, 3}));
}

TEST(AnimationCurve, HermiteBetweenKeysClampedOutside) {
  // 0 → 1 over [0, 1] with flat tangents is the smoothstep polynomial 3s² − 2s³.
  AnimationCurve flat({{1.f, 1.f, 0.f, 0.f}, {0.f, 0.f, 0.f, 0.f}});
  struct Case {
    float t, want;
  };
  for (const Case& c : {Case{-1.f, 0.f}, Case{0.f, 0.f}, Case{0.25f, 0.15625f}, Case{0.5f, 0.5f},
                        Case{0.75f, 0.84375f}, Case{1.f, 1.f}, Case{3.f, 1.f}})
    EXPECT_NEAR(flat.evaluate(c.t), c.want, 1e-6f) << c.t;
  // Tangents equal to the chord slope make a straight line, here over a segment of length 2.
  AnimationCurve line = AnimationCurve::linear(0.f, 1.f, 2.f, 5.f);
  for (float t : {0.f, 0.5f, 1.f, 1.5f, 2.f}) EXPECT_NEAR(line.evaluate(t), 1.f + 2.f * t, 1e-5f);
  EXPECT_EQ(AnimationCurve().evaluate(1.f), 0.f);
}

TEST(Random, SeededSequencesRepeatAndStayInRange) {
  Random a(42), b(42), c(43);
  bool differs = false;
  int lowSeen = 0, highSeen = 0;
  for (int i = 0; i < 2000; ++i) {
    int x = a.range(3, 7);
    EXPECT_EQ(x, b.range(3, 7));
    differs |= x != c.range(3, 7);
    EXPECT_GE(x, 3);
    EXPECT_LT(x, 7) << "the integer range excludes its maximum";
    lowSeen += x == 3;
    highSeen += x == 6;
    float f = a.range(-2.f, 2.f);
    EXPECT_EQ(f, b.range(-2.f, 2.f));
    c.range(-2.f, 2.f);
    EXPECT_GE(f, -2.f);
    EXPECT_LE(f, 2.f);
    EXPECT_LE(a.insideUnitSphere().sqrMagnitude(), 1.f);
    b.insideUnitSphere();
    c.insideUnitSphere();
  }
  EXPECT_TRUE(differs);
  EXPECT_GT(lowSeen, 0);
  EXPECT_GT(highSeen, 0);
  EXPECT_EQ(a.range(5, 5), 5);
  EXPECT_EQ(a.range(5, 2), 5);
}

TEST(Random, KnownValuesPinTheGeneratorAndItsMappings) {
  // Changing the generator, its seeding or its mappings changes every seeded race: these values pin all three.
  Random r(1);
  EXPECT_EQ(r.nextU32(), 1695105466u);
  EXPECT_EQ(r.nextU32(), 1423115009u);
  Random v(7);
  EXPECT_FLOAT_EQ(v.value(), 0.419350564f);
  Random q(2026);
  std::vector<int> got;
  for (int i = 0; i < 5; ++i) got.push_back(q.range(0, 100));
  EXPECT_EQ(got, (std::vector<int>{24, 91, 2, 2, 82}));
}

}  // namespace
