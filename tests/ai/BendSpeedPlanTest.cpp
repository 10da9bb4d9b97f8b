#include "ai/BendSpeedPlan.h"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "platform/core/MathUtil.h"

namespace rivora {
namespace {

using V = rv::Vector3;
constexpr float GRIP = 9.f;     // m/s²
constexpr float BRAKING = 7.f;  // m/s²

std::vector<V> circle(float radius, int points) {
  std::vector<V> out;
  for (int i = 0; i < points; ++i) {
    const float a = static_cast<float>(i) * rv::MathUtil::PI * 2.f / static_cast<float>(points);
    out.push_back({radius * std::cos(a), 3.f, radius * std::sin(a)});
  }
  return out;
}

// A long straight along +z, a half circle of radius `radius` and the straight back: a hairpin at each end.
std::vector<V> stadium(float straight, float radius, float step) {
  std::vector<V> out;
  for (float z = 0.f; z < straight; z += step) out.push_back({0.f, 0.f, z});
  const int arc = static_cast<int>(rv::MathUtil::PI * radius / step);
  for (int i = 0; i < arc; ++i) {
    const float a = rv::MathUtil::PI * static_cast<float>(i) / static_cast<float>(arc);
    out.push_back({radius - radius * std::cos(a), 0.f, straight + radius * std::sin(a)});
  }
  for (float z = straight; z > 0.f; z -= step) out.push_back({2.f * radius, 0.f, z});
  for (int i = 0; i < arc; ++i) {
    const float a = rv::MathUtil::PI * static_cast<float>(i) / static_cast<float>(arc);
    out.push_back({radius + radius * std::cos(a), 0.f, -radius * std::sin(a)});
  }
  return out;
}

TEST(BendSpeedPlan, EveryPointOfACircleIsTakenAtTheGripOfItsRadius) {
  for (float radius : {20.f, 60.f, 150.f}) {
    BendSpeedPlan plan;
    plan.build(circle(radius, 72), GRIP, BRAKING);
    ASSERT_EQ(plan.size(), 72);
    for (int k = 0; k < 72; k += 7) {
      EXPECT_NEAR(plan.cornerSpeed(k), std::sqrt(GRIP * radius), 0.01f * std::sqrt(GRIP * radius)) << radius;
      EXPECT_FLOAT_EQ(plan.plannedSpeed(k), plan.cornerSpeed(k));
    }
  }
}

TEST(BendSpeedPlan, TheStraightBeforeAHairpinIsPlannedDownToItByBrakingAcrossTheLoop) {
  const std::vector<V> lane = stadium(400.f, 20.f, 10.f);
  BendSpeedPlan plan;
  plan.build(lane, GRIP, BRAKING);
  const float hairpin = std::sqrt(GRIP * 20.f);
  // Point 0 starts the straight just after the second hairpin; point 39 is 10 m before the first, whose tightest
  // points are 10 to 20 m on.
  auto reach = [hairpin](float metres) { return std::sqrt(hairpin * hairpin + 2.f * BRAKING * metres); };
  EXPECT_GT(plan.plannedSpeed(39), reach(15.f));
  EXPECT_LT(plan.plannedSpeed(39), reach(35.f));
  // Mid-straight, 200 m before the hairpin: as fast as braking over that distance allows, no faster.
  EXPECT_GT(plan.plannedSpeed(20), reach(205.f));
  EXPECT_LT(plan.plannedSpeed(20), reach(225.f));
  EXPECT_EQ(plan.cornerSpeed(20), BendSpeedPlan::straightSpeed);
  // The plan falls towards the hairpin all along the straight (point 0 still ends the other hairpin).
  for (int k = 2; k < 40; ++k) EXPECT_LT(plan.plannedSpeed(k), plan.plannedSpeed(k - 1)) << k;
  // The last points of the loop (the second hairpin's exit) know of the first straight's end only through the wrap.
  EXPECT_LT(plan.plannedSpeed(plan.size() - 1), BendSpeedPlan::straightSpeed);
}

TEST(BendSpeedPlan, ABikeBetweenTwoPointsMayGoAsFastAsItsBendAndTheBrakingToTheNextAllow) {
  const std::vector<V> lane = stadium(400.f, 20.f, 10.f);
  BendSpeedPlan plan;
  plan.build(lane, GRIP, BRAKING);
  const float next = plan.plannedSpeed(40);
  EXPECT_NEAR(plan.allowedSpeed(39, 40, 0.f), std::min(plan.cornerSpeed(39), next), 1e-4f);
  EXPECT_NEAR(plan.allowedSpeed(30, 31, 6.f), std::sqrt(plan.plannedSpeed(31) * plan.plannedSpeed(31) + 2.f * BRAKING * 6.f),
              1e-3f);
  // Inside the hairpin its own radius rules even far from the next point.
  EXPECT_NEAR(plan.allowedSpeed(45, 46, 300.f), plan.cornerSpeed(45), 1e-4f);
  // Indices wrap round the loop.
  EXPECT_EQ(plan.plannedSpeed(-1), plan.plannedSpeed(plan.size() - 1));
  EXPECT_EQ(plan.plannedSpeed(plan.size()), plan.plannedSpeed(0));
}

TEST(BendSpeedPlan, TooFewPointsPlanNothing) {
  BendSpeedPlan plan;
  plan.build({{0.f, 0.f, 0.f}, {0.f, 0.f, 10.f}}, GRIP, BRAKING);
  EXPECT_EQ(plan.plannedSpeed(0), BendSpeedPlan::straightSpeed);
  EXPECT_EQ(plan.allowedSpeed(0, 1, 5.f), BendSpeedPlan::straightSpeed);
  BendSpeedPlan none;
  none.build({}, GRIP, BRAKING);
  EXPECT_TRUE(none.empty());
  EXPECT_EQ(none.allowedSpeed(0, 1, 5.f), BendSpeedPlan::straightSpeed);
}

}  // namespace
}  // namespace rivora
