#pragma once
#include <memory>
#include <string_view>

#include "platform/core/Component.h"
#include "platform/core/Vector3.h"

class btConeTwistConstraint;

namespace rv {

class Rigidbody;

/// A ball-and-socket joint with a swing cone and a twist range, between the rigid body of this object and
/// `connectedBody` (a ragdoll's limb and the limb it hangs from).
///
/// The joint sits at `anchor` (this object's local frame, metres); its twist axis is `axis` (local, need not be unit)
/// and the swing cone opens around it. The relative pose of the two bodies when the joint connects is its rest pose:
/// the limits are measured from there. The joint connects whenever both bodies are in the physics world, drops out
/// while either is away (a body leaving the world takes its joints with it) and connects again when both are back;
/// the two bodies never collide with each other. `connectedBody` must outlive the joint or be its ancestor's.
class CharacterJoint : public Behaviour<CharacterJoint> {
 public:
  CharacterJoint();
  /// A copy starts unconnected.
  CharacterJoint(const CharacterJoint& other);
  ~CharacterJoint() override;

  Rigidbody* connectedBody = nullptr;
  Vector3 anchor;
  Vector3 axis{1.f, 0.f, 0.f};
  float swingLimit = 30.f;  ///< degrees each way off the axis
  float twistLimit = 20.f;  ///< degrees each way about the axis

  /// True while the joint holds the two bodies together.
  bool connected() const;

  void onEnable() override;
  void fixedUpdate() override;
  void onDisable() override;
  std::string_view typeName() const override { return "CharacterJoint"; }

 private:
  void connect();
  void disconnect();
  std::unique_ptr<btConeTwistConstraint> constraint_;
};

}  // namespace rv
