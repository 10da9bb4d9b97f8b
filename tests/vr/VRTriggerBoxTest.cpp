// The ride's trigger volumes: boxes in their objects' frames, compared as the world boxes that hold them.
#include <gtest/gtest.h>

#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/Quaternion.h"
#include "platform/core/Transform.h"
#include "vr/VRTriggerBox.h"

namespace rivora {
namespace {

// The rider's box stays put while the car is placed, turned and scaled around it, so each case
// differs only in the car's pose.
TEST(VRTriggerBoxTest, BoxesOverlapByTheirWorldExtentsWhateverWayTheyFace) {
  rv::Engine engine;
  VRTriggerBox* rider = engine.createObject("rider").addComponent<VRTriggerBox>();
  rider->center = {0.f, -0.6f, 0.f};
  rider->size = {0.8f, 1.2f, 1.8f};
  // With its centre 0.6 below the object, the rider's box spans x 29.6..30.4, y 0..1.2 and z
  // 99.1..100.9; the cases are chosen against these bounds.
  rider->transform().setPosition({30.f, 1.2f, 100.f});
  rv::GameObject& carObject = engine.createObject("car");
  VRTriggerBox* car = carObject.addComponent<VRTriggerBox>();
  car->center = {0.f, 0.9f, 1.f};  // its middle a metre towards its front
  // Unturned and unscaled, the car reaches 1.5 behind its origin and 3.5 ahead of it, so a half
  // turn changes which origins touch the rider.
  car->size = {1.9f, 1.8f, 5.f};
  const struct {
    const char* name;
    rv::Vector3 at;
    float yaw, scale;
    bool overlaps;
  } cases[] = {
      {"beside, touching faces", {31.25f, 0.f, 100.f}, 0.f, 1.f, true},  // 30 + 0.4 + 0.95 - 0.1
      {"beside, just clear", {31.4f, 0.f, 100.f}, 0.f, 1.f, false},
      {"ahead, its back reaching the rider", {30.f, 0.f, 102.3f}, 0.f, 1.f, true},  // back at 102.3 + 1 - 2.5
      {"ahead, turned to face the rider: its middle comes a metre nearer", {30.f, 0.f, 103.2f}, 180.f, 1.f, true},
      {"the same distance facing away", {30.f, 0.f, 103.2f}, 0.f, 1.f, false},
      {"turned across the road: long in x", {31.8f, 0.f, 100.f}, 90.f, 1.f, true},  // 31.8 + 1 - 2.5 < 30.4
      {"turned across the road, further", {32.f, 0.f, 100.f}, 90.f, 1.f, false},
      {"scaled up", {33.f, 0.f, 100.f}, 0.f, 3.f, true},
      {"far above", {30.f, 3.f, 100.f}, 0.f, 1.f, false},
  };
  for (const auto& c : cases) {
    carObject.transform().setPositionAndRotation(c.at, rv::Quaternion::euler(0.f, c.yaw, 0.f));
    // Scale widens the box too: at 3 the half width is 2.85, so the car at x 33 reaches 30.15 and
    // overlaps.
    carObject.transform().setLocalScale({c.scale, c.scale, c.scale});
    // Asked from both sides, since the answer must not depend on which box does the asking.
    EXPECT_EQ(rider->overlaps(*car), c.overlaps) << c.name;
    EXPECT_EQ(car->overlaps(*rider), c.overlaps) << c.name;
  }
}

}  // namespace
}  // namespace rivora
