#include "platform/anim/AnimationController.h"

#include <gtest/gtest.h>

#include "platform/anim/AnimatorIKListener.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/Transform.h"

namespace rv {
namespace {

// A controller over one turning bone "spin" and a two-bone leg "thigh/shin/foot", with three poses: the spin bone
// at yaw 0 ("ahead"), 90 ("side") and pitch 60 ("up"). "up" shows while "grounded" is false; otherwise "lean"
// (−1..1) blends "ahead" to "side".
struct Rig {
  Engine engine;
  GameObject* root;
  AnimationController* controller;
  Transform* spin;
  Transform* foot;

  Rig() {
    engine.beginConstruction();  // the controller wakes with its configuration, as a prefab's does
    root = &engine.createObject("rider");
    spin = &engine.createObject("spin", &root->transform()).transform();
    Transform* thigh = &engine.createObject("thigh", &root->transform()).transform();
    thigh->setLocalPosition({0.f, 1.f, 0.f});
    Transform* shin = &engine.createObject("shin", thigh).transform();
    shin->setLocalPosition({0.f, -0.45f, 0.05f});
    foot = &engine.createObject("foot", shin).transform();
    foot->setLocalPosition({0.f, -0.45f, -0.05f});
    controller = root->addComponent<AnimationController>();
    AnimationController& c = *controller;
    c.parameters = {{"lean", false, 0.f, false}, {"grounded", true, 0.f, true}};
    c.poses = {{"ahead", {{"spin", {0.f, 0.f, 0.f}}}},
               {"side", {{"spin", {0.f, 90.f, 0.f}}}},
               {"up", {{"spin", {60.f, 0.f, 0.f}}}}};
    AnimationState air{"air", {{"grounded", AnimationState::Condition::Test::Equals, 0.f, false}}, "up", "", {}};
    AnimationState ride{"ride", {}, "", "lean", {{0.f, "ahead"}, {1.f, "side"}}};
    c.states = {air, ride};
    c.transitionSeconds = 0.2f;
    c.ikChains[static_cast<int>(AvatarIKGoal::LeftFoot)] = {"thigh", "thigh/shin", "thigh/shin/foot", {0, 0, 1}};
    engine.endConstruction();
  }
  float yaw() const { return Quaternion::angle(spin->localRotation(), Quaternion::identity()); }
};

TEST(AnimationController, BlendsPosesAlongAParameterAndCrossFadesBetweenStates) {
  struct Case {
    float lean;
    float degrees;  // the spin bone's turn from "ahead"
  };
  for (const Case c : {Case{-1.f, 0.f}, Case{0.f, 0.f}, Case{0.5f, 45.f}, Case{1.f, 90.f}, Case{2.f, 90.f}}) {
    Rig rig;
    rig.controller->setFloat("lean", c.lean);
    rig.controller->evaluate(0.02f);  // the first update shows its state at once
    EXPECT_NEAR(rig.yaw(), c.degrees, 0.1f) << "lean " << c.lean;
  }

  Rig rig;
  rig.controller->evaluate(0.02f);
  ASSERT_EQ(rig.controller->currentState(), 1);
  rig.controller->setBool("grounded", false);
  rig.controller->evaluate(0.1f);
  EXPECT_EQ(rig.controller->currentState(), 0) << "the first state whose conditions hold";
  EXPECT_NEAR(rig.controller->poseWeight("up"), 0.5f, 1e-4f) << "half way through a 0.2 s cross-fade";
  EXPECT_NEAR(rig.yaw(), 30.f, 0.2f);
  rig.controller->evaluate(0.1f);
  EXPECT_FLOAT_EQ(rig.controller->poseWeight("up"), 1.f);
  EXPECT_NEAR(rig.yaw(), 60.f, 0.1f);
}

// Places the left foot's goal on the frames it is told to.
class FootPlacer : public Behaviour<FootPlacer>, public AnimatorIKListener {
 public:
  bool place = true;
  Vector3 target;
  void onAnimatorIK(AnimationController& c) override {
    c.setIKPositionWeight(AvatarIKGoal::LeftFoot, 1.f);
    if (place) c.setIKPosition(AvatarIKGoal::LeftFoot, target);
  }
};

TEST(AnimationController, SolvesAGoalOnlyOnFramesItIsPlacedAndFreesItAfter) {
  Rig rig;
  auto* placer = rig.root->addComponent<FootPlacer>();
  placer->place = false;
  rig.controller->evaluate(0.02f);
  const Vector3 animated = rig.foot->position();
  placer->target = animated + Vector3{0.f, 0.2f, 0.3f};
  placer->place = true;
  rig.controller->evaluate(0.02f);
  EXPECT_LT(Vector3::distance(rig.foot->position(), placer->target), 0.01f);
  placer->place = false;
  rig.controller->evaluate(0.02f);
  EXPECT_LT(Vector3::distance(rig.foot->position(), animated), 1e-4f) << "an unplaced goal leaves the animated pose";
}

}  // namespace
}  // namespace rv
