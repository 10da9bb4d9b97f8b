#pragma once
#include <string_view>
#include <vector>

#include "core/ExecutionOrder.h"
#include "platform/anim/AnimatorIKListener.h"
#include "platform/core/Component.h"
#include "platform/core/Quaternion.h"
#include "platform/core/Vector3.h"

namespace rv {
class AnimationController;
class Collider;
class GameObject;
class Rigidbody;
class SkinnedMeshRenderer;
class Transform;
}  // namespace rv

namespace rivora {

class BikeControl;

/// The rider on a bike: feeds the rider's animation controller the bike's speed, steering and ground contact, pins
/// hands and feet to the handlebar and pegs, throws the rider off as a ragdoll when the bike crashes and puts the
/// rider back on the seat when the bike is recovered.
///
/// Sits on the rider's root node, a child of the bike's MainBody, with the animation controller (`player` is
/// normally this node). Speeds are the bike's `speed` unit (2.7 × m/s); times are seconds.
class BikeAnimation : public rv::Behaviour<BikeAnimation>, public rv::AnimatorIKListener {
 public:
  /// Its place in each frame phase: see ExecutionOrder.
  static constexpr int executionPriority = ExecutionOrder::BikeAnimation;

  struct IKPointsClass {
    rv::Transform* rightHand = nullptr;
    rv::Transform* leftHand = nullptr;
    rv::Transform* rightFoot = nullptr;
    rv::Transform* leftFoot = nullptr;
  };

  BikeAnimation() = default;
  BikeAnimation(const BikeAnimation&) = default;

  // --- configuration (from the bike template) ---
  rv::GameObject* myBike = nullptr;
  rv::Transform* player = nullptr;
  bool ikActive = true;
  float RestTime = 5.f;
  IKPointsClass IKPoints;
  rv::Transform* eventPoint = nullptr;
  rv::GameObject* bonesRoot = nullptr;
  rv::GameObject* playerMesh = nullptr;

  // --- state ---
  rv::AnimationController* animator = nullptr;
  rv::Rigidbody* bikeRigidbody = nullptr;
  BikeControl* BikeScript = nullptr;
  rv::Vector3 myPosition;
  rv::Quaternion myRotation;
  float timer = 0.f;
  float steer = 0.f;
  float speed = 0.f;
  float groundedTime = 0.f;
  bool grounded = true;
  rv::Transform* playerTransform = nullptr;
  rv::Transform* playerParent = nullptr;
  rv::Vector3 originLocalPos;
  rv::SkinnedMeshRenderer* playerSkinnedMesh = nullptr;
  /// The skeleton at and below `bonesRoot`, with each bone's local pose at creation (rotations kept as quaternions,
  /// so that restoring them is exact).
  std::vector<rv::Transform*> bones;
  int len = 0;
  std::vector<rv::Vector3> bonesOriginPos;
  std::vector<rv::Quaternion> bonesOriginAngle;

  /// The bike crashed: the rider leaves the bike as a ragdoll moving at `velocity` (m/s) and lies for `RestTime`.
  void crashStrike(const rv::Vector3& velocity);
  /// The bike is back on the track: the rider sits on it again in the pose it had at creation.
  void renewDrive();
  void reset() { renewDrive(); }
  /// Despite the name, true switches the ragdoll on (bodies simulated, colliders on), false off (kinematic, off).
  void DisableRagdoll(bool active);
  void disableBonesRoot();
  void enableBonesRoot();
  void seperateFromMoto();
  void resetParent();

  void awake() override;
  void update() override;
  void onAnimatorIK(rv::AnimationController& controller) override;
  std::string_view typeName() const override { return "BikeAnimation"; }

 private:
  rv::Transform* mainBody() const;

  std::vector<rv::Rigidbody*> ragdollBodies_;
  std::vector<rv::Collider*> ragdollColliders_;
};

}  // namespace rivora
