#include "platform/physics/Collider.h"

#include <atomic>
#include <cmath>

#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/physics/BulletConvert.h"
#include "platform/physics/ContactTracker.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/physics/Rigidbody.h"

namespace rv {
namespace {

// Colliders are numbered once, when they first enter a world, across all worlds: contact events are sorted by these
// numbers, so a collider that moves between a body and the static set keeps its place and its contacts.
std::atomic<std::uint64_t> colliderCount{0};

Vector3 absScale(const Vector3& s) { return {std::fabs(s.x), std::fabs(s.y), std::fabs(s.z)}; }

}  // namespace

Collider::Collider() = default;

Collider::Collider(const Collider& other)
    : Component(other), isTrigger_(other.isTrigger_), friction_(other.friction_), bounciness_(other.bounciness_) {}

Collider::~Collider() {
  // A collider freed without its onDisable (its scene went away with it) leaves quietly.
  if (world_) leave(false);
}

void Collider::setTrigger(bool trigger) {
  if (trigger == isTrigger_) return;
  if (!world_) {
    isTrigger_ = trigger;
    return;
  }
  leave(true);
  isTrigger_ = trigger;
  join();
}

void Collider::setFriction(float friction) {
  if (!(friction >= 0.f)) {
    Log::error("Collider: friction ", friction, " is not ≥ 0; kept ", friction_);
    return;
  }
  friction_ = friction;
  if (object_) object_->setFriction(friction);
  if (body_) body_->applyMassProperties();
}

void Collider::setBounciness(float bounciness) {
  if (!(bounciness >= 0.f && bounciness <= 1.f)) {
    Log::error("Collider: bounciness ", bounciness, " is outside [0, 1]; kept ", bounciness_);
    return;
  }
  bounciness_ = bounciness;
  if (object_) object_->setRestitution(bounciness);
  if (body_) body_->applyMassProperties();
}

bool Collider::containsPoint(const Vector3& worldPoint) const {
  if (!canJoinBody()) return false;
  Vector3 c;
  Quaternion q;
  shapePose(c, q);
  return shapeContains(q.inverse() * (worldPoint - c), absScale(transform().lossyScale()));
}

void Collider::onEnable() { join(); }
void Collider::onDisable() { leave(true); }

void Collider::onDestroy() {
  leave(true);
  object_.reset();
  shape_.reset();
  meshData_.reset();
}

void Collider::shapeChanged() {
  shapeDirty_ = true;
  if (!world_) {
    join();  // a collider that had no usable shape may have one now
    return;
  }
  if (body_ && !isTrigger_) {
    body_->rebuild();  // takes the children out of the compound before it rebuilds their shapes
    return;
  }
  removeStandalone();
  if (ensureShape()) {
    addStandalone();
    return;
  }
  // No usable shape any more: out of the world, with exit events.
  PhysicsWorld* w = world_;
  if (body_) std::erase(body_->triggers_, this);
  world_ = nullptr;
  body_ = nullptr;
  w->tracker().forget(*this, true);
}

// ---------------------------------------------------------------------------------------------------------------
// Entering and leaving the world

void Collider::join() {
  if (world_ || !awoken() || !isActiveAndEnabled() || gameObject().destroyed()) return;
  PhysicsWorld& w = PhysicsWorld::of(gameObject());
  w.noteScene(gameObject().scene());
  if (id_ == 0) id_ = ++colliderCount;
  if (!ensureShape()) return;
  Rigidbody* rb = canJoinBody() ? findBody() : nullptr;
  if (rb) {
    rb->attachCollider(*this);
    return;
  }
  world_ = &w;
  addStandalone();
}

void Collider::leave(bool events) {
  if (!world_) return;
  PhysicsWorld* w = world_;
  if (body_) {
    body_->detachCollider(*this, events);
  } else {
    removeStandalone();
  }
  world_ = nullptr;
  body_ = nullptr;
  childIndex_ = -1;
  // Last, once our state is settled: the exit callbacks may enable or disable anything.
  w->tracker().forget(*this, events);
}

void Collider::bodyLeft(bool events) {
  PhysicsWorld* w = world_;
  if (isTrigger_ && world_) removeStandalone();
  world_ = nullptr;
  body_ = nullptr;
  childIndex_ = -1;
  if (events && isActiveAndEnabled() && !gameObject().destroyed()) join();
  if (!world_ && w) w->tracker().forget(*this, events);
}

void Collider::worldGone() {
  if (!world_) return;
  if (!body_ || isTrigger_) {
    world_->dynamicsWorld().removeCollisionObject(object_.get());
  }
  world_ = nullptr;
  body_ = nullptr;
  childIndex_ = -1;
}

Rigidbody* Collider::findBody() const {
  for (const Transform* t = &transform(); t; t = t->parent())
    for (const auto& c : t->gameObject().components())
      if (auto* rb = dynamic_cast<Rigidbody*>(c.get()))
        if (rb->inWorld()) return rb;
  return nullptr;
}

bool Collider::ensureShape() {
  const Vector3 scale = absScale(transform().lossyScale());
  if (shape_ && !shapeDirty_ && scale == shapeScale_) return true;
  shape_.reset();
  meshData_.reset();
  shape_.reset(createShape(scale));
  shapeScale_ = scale;
  shapeDirty_ = false;
  if (shape_) shape_->setUserPointer(this);
  return shape_ != nullptr;
}

void Collider::shapePose(Vector3& position, Quaternion& rotation) const {
  const Transform& t = transform();
  position = t.transformPoint(shapeCenter());
  rotation = t.rotation();
}

void Collider::addStandalone() {
  if (!object_) object_ = std::make_unique<btCollisionObject>();
  object_->setCollisionShape(shape_.get());
  Vector3 p;
  Quaternion q;
  shapePose(p, q);
  object_->setWorldTransform(bullet::pose(p, q));
  int flags = btCollisionObject::CF_STATIC_OBJECT;
  if (isTrigger_) flags |= btCollisionObject::CF_NO_CONTACT_RESPONSE;
  object_->setCollisionFlags(flags);
  object_->setUserPointer(this);
  object_->setUserIndex(bullet::STANDALONE_TAG);
  object_->setFriction(friction_);
  object_->setRestitution(bounciness_);
  // Static objects sleep, as Bullet's own static bodies do: their bounds are updated by us when they move.
  object_->forceActivationState(ISLAND_SLEEPING);
  const Transform& t = transform();
  syncedPosition_ = t.position();
  syncedRotation_ = t.rotation();
  syncedLayer_ = gameObject().layer();
  int group = 0, mask = 0;
  world_->filterFor(syncedLayer_, group, mask);
  world_->dynamicsWorld().addCollisionObject(object_.get(), group, mask);
  world_->dynamicsWorld().updateSingleAabb(object_.get());
  world_->addStandalone(*this);
}

void Collider::removeStandalone() {
  world_->dynamicsWorld().removeCollisionObject(object_.get());
  world_->removeStandalone(*this);
}

void Collider::syncStandalone() {
  btDiscreteDynamicsWorld& w = world_->dynamicsWorld();
  const int layer = gameObject().layer();
  const Transform& t = transform();
  const Vector3 p = t.position();
  const Quaternion q = t.rotation();
  const bool moved = p != syncedPosition_ || q != syncedRotation_;
  if (moved) {
    syncedPosition_ = p;
    syncedRotation_ = q;
    Vector3 c;
    Quaternion r;
    shapePose(c, r);
    object_->setWorldTransform(bullet::pose(c, r));
  }
  const bool relayered = layer != syncedLayer_;
  if (relayered) {
    syncedLayer_ = layer;
    int group = 0, mask = 0;
    world_->filterFor(layer, group, mask);
    btBroadphaseProxy* h = object_->getBroadphaseHandle();
    h->m_collisionFilterGroup = group;
    h->m_collisionFilterMask = mask;
    w.refreshBroadphaseProxy(object_.get());  // drops the pairs made under the old layer and finds the new ones
  }
  if (moved || relayered) {
    w.updateSingleAabb(object_.get());
    if (!isTrigger_) world_->staticsChanged();
  }
}

}  // namespace rv
