#include "platform/physics/CharacterJoint.h"

#include <btBulletDynamicsCommon.h>

#include <cmath>

#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/physics/BulletConvert.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/physics/Rigidbody.h"

namespace rv {

namespace {

constexpr float kDegToRad = 3.14159265f / 180.f;

// Whether the world still lists the constraint: a body that left the world removed it, so this is also the test
// that both bodies are alive.
bool listed(btDiscreteDynamicsWorld& world, const btTypedConstraint* c) {
  for (int i = world.getNumConstraints() - 1; i >= 0; --i)
    if (world.getConstraint(i) == c) return true;
  return false;
}

}  // namespace

// Out of line, where the constraint's type is complete: a constructor must be able to destroy its members.
CharacterJoint::CharacterJoint() = default;

CharacterJoint::CharacterJoint(const CharacterJoint& other)
    : Behaviour(other),
      connectedBody(other.connectedBody),
      anchor(other.anchor),
      axis(other.axis),
      swingLimit(other.swingLimit),
      twistLimit(other.twistLimit) {}

CharacterJoint::~CharacterJoint() {
  // Freed with its scene, without onDisable: the world outlives the scene's objects.
  if (constraint_) disconnect();
}

bool CharacterJoint::connected() const {
  return constraint_ && listed(PhysicsWorld::of(gameObject()).dynamicsWorld(), constraint_.get());
}

void CharacterJoint::onEnable() { connect(); }

void CharacterJoint::fixedUpdate() {
  if (!connected()) connect();
}

void CharacterJoint::onDisable() { disconnect(); }

void CharacterJoint::connect() {
  Rigidbody* own = gameObject().getComponent<Rigidbody>();
  if (!own || !connectedBody || own == connectedBody) return;
  if (!own->inWorld() || !connectedBody->inWorld() || !own->body_ || !connectedBody->body_) return;
  disconnect();
  btRigidBody& a = *own->body_;
  btRigidBody& b = *connectedBody->body_;
  // The joint frame in the world: at the anchor, its x axis along the twist axis.
  const Transform& t = transform();
  Vector3 twist = t.transformDirection(axis).normalized();
  if (twist.sqrMagnitude() < 0.5f) twist = t.right();
  const Quaternion frameRot = Quaternion::fromToRotation(Vector3::right(), twist) ;
  const btTransform joint = bullet::pose(t.transformPoint(anchor), frameRot);
  const btTransform inA = a.getCenterOfMassTransform().inverse() * joint;
  const btTransform inB = b.getCenterOfMassTransform().inverse() * joint;
  constraint_ = std::make_unique<btConeTwistConstraint>(a, b, inA, inB);
  const float swing = std::fmax(swingLimit, 0.f) * kDegToRad, tw = std::fmax(twistLimit, 0.f) * kDegToRad;
  constraint_->setLimit(swing, swing, tw, 0.9f, 0.3f, 1.f);
  PhysicsWorld::of(gameObject()).dynamicsWorld().addConstraint(constraint_.get(), true);
}

void CharacterJoint::disconnect() {
  if (!constraint_) return;
  btDiscreteDynamicsWorld& world = PhysicsWorld::of(gameObject()).dynamicsWorld();
  if (listed(world, constraint_.get())) world.removeConstraint(constraint_.get());
  constraint_.reset();
}

}  // namespace rv
