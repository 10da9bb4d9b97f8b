#include "platform/anim/TwoBoneIK.h"

#include <gtest/gtest.h>

#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/Transform.h"

namespace rv {
namespace {

// An arm hanging from a shoulder at (0, 1.5, 0): upper arm 0.3 m, forearm 0.25 m, both pointing down at rest,
// under a turned and shifted root so that the solver works in the world, not in its parents' frames.
struct Arm {
  Engine engine;
  Transform* root;
  Transform* upper;
  Transform* lower;
  Transform* end;

  Arm() {
    GameObject& r = engine.createObject("rider");
    r.transform().setPositionAndRotation({2.f, 0.f, -1.f}, Quaternion::euler(0.f, 35.f, 0.f));
    root = &r.transform();
    upper = &engine.createObject("upper", root).transform();
    upper->setLocalPosition({0.f, 1.5f, 0.f});
    lower = &engine.createObject("lower", upper).transform();
    lower->setLocalPosition({0.f, -0.3f, 0.f});
    end = &engine.createObject("end", lower).transform();
    end->setLocalPosition({0.f, -0.25f, 0.f});
  }
  float l1() const { return Vector3::distance(upper->position(), lower->position()); }
  float l2() const { return Vector3::distance(lower->position(), end->position()); }
  void solve(const Vector3& target, float wPos = 1.f, const Quaternion& rot = {}, float wRot = 0.f) {
    TwoBoneIK::solve(*upper, *lower, *end, target, rot, wPos, wRot, root->forward());
  }
};

// Targets relative to the shoulder, in the root's frame.
struct Reach {
  const char* what;
  Vector3 offset;
};

class TwoBoneIKReach : public ::testing::TestWithParam<Reach> {};

TEST_P(TwoBoneIKReach, PutsTheEndOnAReachableTargetWithinOneCentimetre) {
  Arm arm;
  const Vector3 shoulder = arm.upper->position();
  const Vector3 target = shoulder + arm.root->rotation() * GetParam().offset;
  arm.solve(target);
  EXPECT_LT(Vector3::distance(arm.end->position(), target), 0.01f) << GetParam().what;
  EXPECT_NEAR(arm.l1(), 0.3f, 1e-4f);
  EXPECT_NEAR(arm.l2(), 0.25f, 1e-4f);
  EXPECT_NEAR(Vector3::distance(arm.upper->position(), shoulder), 0.f, 1e-5f) << "the shoulder stays put";
}

INSTANTIATE_TEST_SUITE_P(Targets, TwoBoneIKReach,
                         ::testing::Values(Reach{"forward and down", {0.f, -0.2f, 0.4f}},
                                           Reach{"out to the side", {0.35f, 0.1f, 0.1f}},
                                           Reach{"up above", {0.f, 0.45f, 0.05f}},
                                           Reach{"almost straight", {0.f, -0.549f, 0.f}},
                                           Reach{"folded close", {0.02f, -0.06f, 0.02f}},
                                           Reach{"behind", {-0.1f, -0.1f, -0.4f}}));

TEST(TwoBoneIK, ClampsAnUnreachableTargetPointingTheLimbStraightAtIt) {
  struct Case {
    const char* what;
    Vector3 offset;
    float reach;  // where the end must stop, from the shoulder
  };
  for (const Case& c : {Case{"far ahead", {0.f, 0.f, 2.f}, 0.55f}, Case{"far below", {0.f, -1.f, 0.3f}, 0.55f},
                        Case{"inside the shoulder", {0.f, -0.01f, 0.01f}, 0.05f}}) {
    Arm arm;
    const Vector3 shoulder = arm.upper->position();
    const Vector3 target = shoulder + arm.root->rotation() * c.offset;
    arm.solve(target);
    const Vector3 reached = arm.end->position() - shoulder;
    EXPECT_NEAR(reached.magnitude(), c.reach, 1e-3f) << c.what;
    EXPECT_GT(Vector3::dot(reached.normalized(), (target - shoulder).normalized()), 0.9999f) << c.what;
    EXPECT_NEAR(arm.l1(), 0.3f, 1e-4f) << c.what;
    EXPECT_NEAR(arm.l2(), 0.25f, 1e-4f) << c.what;
  }
}

TEST(TwoBoneIK, WeightsBlendFromTheAnimatedPoseToTheGoal) {
  const Vector3 offset{0.f, -0.2f, 0.4f};
  Arm still;
  const Vector3 rest = still.end->position();
  const Quaternion restRot = still.end->rotation();
  still.solve(rest + Vector3{0.f, 0.f, 0.3f}, 0.f);
  EXPECT_LT(Vector3::distance(still.end->position(), rest), 1e-5f) << "weight 0 keeps the animated position";
  EXPECT_LT(Quaternion::angle(still.end->rotation(), restRot), 0.01f);

  Arm half;
  const Vector3 target = half.upper->position() + half.root->rotation() * offset;
  half.solve(target, 0.5f);
  EXPECT_LT(Vector3::distance(half.end->position(), Vector3::lerp(rest, target, 0.5f)), 0.01f);

  Arm turned;
  const Quaternion goal = Quaternion::euler(10.f, 80.f, -30.f);
  turned.solve(turned.upper->position() + turned.root->rotation() * offset, 1.f, goal, 1.f);
  EXPECT_LT(Quaternion::angle(turned.end->rotation(), goal), 0.05f) << "rotation weight 1 takes the goal's rotation";
}

TEST(TwoBoneIK, BendsTheElbowTowardsTheHint) {
  for (float side : {-1.f, 1.f}) {
    Arm arm;
    const Vector3 shoulder = arm.upper->position();
    const Vector3 target = shoulder + Vector3{0.f, -0.35f, 0.f};
    const Vector3 hint = arm.root->right() * side;
    TwoBoneIK::solve(*arm.upper, *arm.lower, *arm.end, target, {}, 1.f, 0.f, hint);
    EXPECT_GT(Vector3::dot(arm.lower->position() - shoulder, hint), 0.1f) << "side " << side;
  }
}

}  // namespace
}  // namespace rv
