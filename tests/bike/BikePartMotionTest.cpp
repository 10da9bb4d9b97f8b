// The two small part animators of the bike templates: RearFollowWheel (a swing arm kept pointing along the line
// from the rear axle) and WingRotate (a part spinning about one of its own axes).
#include <gtest/gtest.h>

#include "bike/RearFollowWheel.h"
#include "bike/WingRotate.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/Transform.h"

namespace rivora {
namespace {

TEST(RearFollowWheel, PointsThePartAlongTheLineFromTheAxleAsTheAxleMoves) {
  rv::Engine engine;
  rv::GameObject& body = engine.createObject("MainBody");
  body.transform().setRotation(rv::Quaternion::euler(0.f, 40.f, 10.f));  // the frame's turn does not matter
  rv::GameObject& axle = engine.createObject("AxleBack", &body.transform());
  rv::GameObject& arm = engine.createObject("swingArm", &body.transform());
  arm.transform().setLocalPosition({0.f, 0.35f, -0.2f});
  auto* follow = arm.addComponent<RearFollowWheel>();
  follow->target = &axle.transform();
  for (const rv::Vector3 axlePos : {rv::Vector3{0.f, 0.3f, -0.75f}, rv::Vector3{0.f, 0.15f, -0.7f},
                                    rv::Vector3{0.f, 0.45f, -0.72f}}) {
    axle.transform().setLocalPosition(axlePos);
    engine.frame(0.02f);
    const rv::Vector3 along = (arm.transform().localPosition() - axlePos).normalized();
    const rv::Vector3 forward = arm.transform().localRotation() * rv::Vector3::forward();
    EXPECT_GT(rv::Vector3::dot(forward, along), 0.9999f) << "axle at y " << axlePos.y;
    EXPECT_NEAR((arm.transform().localRotation() * rv::Vector3::right()).y, 0.f, 1e-5f) << "kept level across";
  }
}

TEST(WingRotate, SpinsAboutTheChosenAxisOfItsOwnFrame) {
  struct Case {
    int currentAxis;
    rv::Vector3 axis;  // in the part's own frame
  };
  for (const Case c : {Case{0, rv::Vector3::right()}, Case{1, rv::Vector3::up()}, Case{2, rv::Vector3::forward()},
                       Case{7, rv::Vector3::forward()}}) {
    rv::Engine engine;
    rv::GameObject& part = engine.createObject("fan");
    const rv::Quaternion start = rv::Quaternion::euler(20.f, 30.f, 0.f);
    part.transform().setLocalRotation(start);
    auto* wing = part.addComponent<WingRotate>();
    wing->rotateSpeed = 90.f;
    wing->currentAxis = c.currentAxis;
    for (int i = 0; i < 25; ++i) engine.frame(0.02f);  // 0.5 s: 45 degrees
    const rv::Quaternion expected = start * rv::Quaternion::angleAxis(45.f, c.axis);
    EXPECT_LT(rv::Quaternion::angle(part.transform().localRotation(), expected), 0.05f) << "axis " << c.currentAxis;
    EXPECT_LT(rv::Vector3::distance(part.transform().rotation() * c.axis, start * c.axis), 1e-4f)
        << "the axis itself stays put";
  }
}

}  // namespace
}  // namespace rivora
