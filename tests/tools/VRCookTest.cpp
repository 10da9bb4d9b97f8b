// The VR ride's cooked art: the same bytes every time, cars that fit the lanes and stand on the road, and a road
// segment that covers its four lanes over its whole length.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <limits>

#include "vrcook/VRModels.h"

namespace rivora::vrcook {
namespace {

struct Box {
  Vec3 lo{std::numeric_limits<double>::max()}, hi{-std::numeric_limits<double>::max()};
  void add(const Vec3& p) {
    lo = glm::min(lo, p);
    hi = glm::max(hi, p);
  }
};

Box bounds(const VRModels::Model& m, const std::string& part = "") {
  Box b;
  for (const MeshPart& p : m.parts)
    if (part.empty() || p.name() == part)
      for (const Vec3& v : p.positions()) b.add(v);
  return b;
}

TEST(VRCookTest, TheCookIsTheSameEveryTime) {
  EXPECT_EQ(VRModels::models(), VRModels::models());
  EXPECT_EQ(VRModels::motoBack().png(), VRModels::motoBack().png());
  EXPECT_EQ(VRModels::materials(), VRModels::materials());
}

TEST(VRCookTest, CarsFitALaneStandOnTheRoadAndFaceForwardWithTheirLightsAtTheFront) {
  // Lengths the scene's trigger boxes are made for, m.
  const std::array<double, 3> lengths{4.0, 4.8, 5.4};
  for (int i = 0; i < 3; ++i) {
    SCOPED_TRACE(i);
    const VRModels::Model car = VRModels::car(i);
    const Box all = bounds(car);
    // The lamps stand a few centimetres proud of the body at both ends, the tyres at both sides.
    EXPECT_NEAR(all.hi.z - all.lo.z, lengths[static_cast<std::size_t>(i)], 0.1);
    EXPECT_NEAR(all.lo.z + all.hi.z, 0.0, 0.05);  // centred on its origin
    EXPECT_LE(all.hi.x - all.lo.x, 2.1);          // within a 5 m lane with room beside
    EXPECT_NEAR(all.lo.y, 0.0, 0.02);             // the tyres on the ground (their facets' lowest edge)
    EXPECT_GT(bounds(car, "lights").lo.z, 0.0);
    EXPECT_LT(bounds(car, "rearLights").hi.z, 0.0);
    for (const MeshPart& p : car.parts)
      EXPECT_TRUE(std::any_of(car.materials.begin(), car.materials.end(),
                              [&](const GlbMaterial& m) { return m.name == p.material(); }))
          << p.name() << " names a material the model does not carry";
  }
}

TEST(VRCookTest, ASegmentCoversItsFourLanesEndToEndWithTheRailsInside) {
  const VRModels::Model road = VRModels::roadSegment();
  const Box asphalt = bounds(road, "asphalt");
  EXPECT_LE(asphalt.lo.x, VRModels::laneX.front() - VRModels::laneWidth * 0.5);
  EXPECT_GE(asphalt.hi.x, VRModels::laneX.back() + VRModels::laneWidth * 0.5);
  EXPECT_LT(asphalt.lo.z, 0.0);  // overlapping the segment behind
  EXPECT_GT(asphalt.hi.z, VRModels::segmentLength);
  const Box rail = bounds(road, "rail");
  EXPECT_GT(rail.lo.x, asphalt.lo.x);
  EXPECT_LT(rail.hi.x, asphalt.hi.x);
  // Nothing of the road (asphalt, lines) shows beyond a rail: the rails stand on the asphalt's edges.
  for (const char* part : {"asphalt", "lines"}) {
    const Box b = bounds(road, part);
    EXPECT_GE(b.lo.x, rail.lo.x - 0.06) << part << " reaches past the left rail";
    EXPECT_LE(b.hi.x, rail.hi.x + 0.06) << part << " reaches past the right rail";
  }
  EXPECT_LT(bounds(road, "lines").hi.x, rail.hi.x - 0.1) << "the edge lines lie inside the rails";
  EXPECT_GT(bounds(road, "lines").lo.x, rail.lo.x + 0.1);
  // Every material a part names is cooked as a material resource.
  const auto materials = VRModels::materials();
  for (const VRModels::Model& m : {road, VRModels::car(0), VRModels::car(1), VRModels::car(2), VRModels::coin(),
                                   VRModels::oilCan()})
    for (const MeshPart& p : m.parts) EXPECT_TRUE(materials.contains("vr/materials/" + p.material())) << p.material();
}

}  // namespace
}  // namespace rivora::vrcook
