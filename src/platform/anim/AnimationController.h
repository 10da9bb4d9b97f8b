#pragma once
#include <array>
#include <string>
#include <string_view>
#include <vector>

#include "platform/anim/AnimationPose.h"
#include "platform/anim/AnimationState.h"
#include "platform/anim/AvatarIKGoal.h"
#include "platform/core/Component.h"
#include "platform/core/Engine.h"
#include "platform/core/Quaternion.h"
#include "platform/core/Vector3.h"

namespace rv {

class AnimatorIKListener;
class Transform;

/// Poses a skeleton from named parameters, late in every frame, then pins its limbs with inverse kinematics.
///
/// The skeleton is the bones named (by path below this object) in `poses` and `ikChains`. Each frame the first state
/// whose conditions hold becomes the target; states cross-fade over `transitionSeconds`, and each shows a pose or a
/// blend of poses along a float parameter. The blended local rotations are written to the bones. Then the
/// `AnimatorIKListener` on this object (if any) places the four goals, and each goal placed this frame with a
/// weight above 0 is solved on its two-bone chain (`TwoBoneIK`): a goal not placed in a frame is released, so the
/// limb keeps its animated pose. A disabled controller leaves the bones alone (a ragdoll moves them).
class AnimationController : public Behaviour<AnimationController>, public Engine::DrawPreparer {
 public:
  /// Late in the frame, after everything that moves the body, before the skinned meshes that show it.
  static constexpr int executionPriority = 1000;

  struct Parameter {
    std::string name;
    bool isBool = false;
    float value = 0.f;
    bool flag = false;
  };
  /// The limb a goal moves: three bone paths (shoulder or hip, elbow or knee, wrist or ankle) and the direction,
  /// in this object's frame, that the elbow or knee bends towards.
  struct IKChain {
    std::string upper, lower, end;
    Vector3 hint{0.f, 0.f, 1.f};
  };

  AnimationController() = default;
  /// A copy resolves its own tree's bones when it wakes.
  AnimationController(const AnimationController& other);

  // --- configuration ---
  std::vector<Parameter> parameters;
  std::vector<AnimationPose> poses;
  std::vector<AnimationState> states;
  float transitionSeconds = 0.2f;
  std::array<IKChain, kAvatarIKGoalCount> ikChains;

  // --- parameters (an unknown name is a content error, reported once and ignored) ---
  void setFloat(std::string_view name, float value);
  void setBool(std::string_view name, bool value);
  float getFloat(std::string_view name) const;
  bool getBool(std::string_view name) const;

  // --- inverse-kinematics goals, world space; weights 0..1 ---
  void setIKPosition(AvatarIKGoal goal, const Vector3& position);
  void setIKRotation(AvatarIKGoal goal, const Quaternion& rotation);
  void setIKPositionWeight(AvatarIKGoal goal, float weight);
  void setIKRotationWeight(AvatarIKGoal goal, float weight);
  float getIKPositionWeight(AvatarIKGoal goal) const { return goals_[index(goal)].positionWeight; }
  float getIKRotationWeight(AvatarIKGoal goal) const { return goals_[index(goal)].rotationWeight; }

  /// The state shown most (−1 before the first update), and the blend weight of each pose in the last update.
  int currentState() const { return target_; }
  float poseWeight(std::string_view pose) const;
  /// The resolved bones (null for a path that named none), in the order the configuration names them.
  const std::vector<Transform*>& bones() const { return bones_; }
  int boneIndex(std::string_view path) const;

  void awake() override;
  void onEnable() override;
  void onDisable() override;
  /// Moves the state blend on by the frame; the bones are posed only when a frame is drawn.
  void lateUpdate() override;
  /// Poses the bones for the frame about to be drawn.
  void prepareDraw() override { pose(); }
  /// One animation update of `dt` seconds: states, pose blend, goals, limbs.
  void evaluate(float dt) {
    advance(dt);
    pose();
  }
  /// The state blend moved on by `dt` seconds.
  void advance(float dt);
  /// The bones set from the current blend, then the limbs reaching for their goals.
  void pose();
  std::string_view typeName() const override { return "AnimationController"; }

 private:
  struct Goal {
    Vector3 position;
    Quaternion rotation;
    float positionWeight = 0.f, rotationWeight = 0.f;
    bool positionSet = false, rotationSet = false;
  };
  struct Test {
    int parameter;
    AnimationState::Condition::Test test;
    float value;
    bool flag;
  };
  struct Point {
    float at;
    int pose;
  };
  struct ResolvedState {
    std::vector<Test> when;
    int pose = -1;
    int blendParameter = -1;
    std::vector<Point> points;
  };

  static std::size_t index(AvatarIKGoal g) { return static_cast<std::size_t>(g); }
  int parameterIndex(std::string_view name) const;
  int addBone(const std::string& path);
  int poseIndex(const std::string& name, const char* where);
  bool holds(const ResolvedState& s) const;
  void addMotion(const ResolvedState& s, float weight);

  std::vector<std::string> bonePaths_;
  std::vector<Transform*> bones_;
  std::vector<Quaternion> bindRotation_;
  std::vector<Quaternion> poseRotation_;  // pose-major: [pose * bones + bone]
  std::vector<ResolvedState> resolved_;
  std::vector<float> stateWeight_;
  std::vector<float> poseWeight_;
  std::array<std::array<int, 3>, kAvatarIKGoalCount> chainBones_{};
  std::array<Goal, kAvatarIKGoalCount> goals_{};
  AnimatorIKListener* listener_ = nullptr;
  int target_ = -1;
  mutable bool reportedUnknown_ = false;
};

}  // namespace rv
