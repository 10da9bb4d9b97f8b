#include "platform/physics/Rigidbody.h"

#include <algorithm>
#include <cmath>

#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/physics/BulletConvert.h"
#include "platform/physics/Collider.h"
#include "platform/physics/ContactTracker.h"
#include "platform/physics/FrozenAxes.h"
#include "platform/physics/MassDistribution.h"
#include "platform/physics/NearbyStatics.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/physics/WheelCollider.h"

namespace rv {

using bullet::toBt;
using bullet::toRv;

namespace {

// Below these speeds (m/s, rad/s) for two seconds a body may fall asleep. Bullet's own defaults (0.8, 1.0) would
// freeze a body still sliding at walking pace.
constexpr float SLEEP_LINEAR = 0.1f;
constexpr float SLEEP_ANGULAR = 0.1f;

template <typename T>
void eraseValue(std::vector<T*>& v, const T* value) {
  auto it = std::find(v.begin(), v.end(), value);
  if (it != v.end()) v.erase(it);
}

}  // namespace

Rigidbody::Rigidbody() = default;

Rigidbody::Rigidbody(const Rigidbody& other)
    : Behaviour(other),
      mass_(other.mass_),
      drag_(other.drag_),
      angularDrag_(other.angularDrag_),
      maxAngularVelocity_(other.maxAngularVelocity_),
      useGravity_(other.useGravity_),
      kinematic_(other.kinematic_),
      sleepingAllowed_(other.sleepingAllowed_),
      continuous_(other.continuous_),
      explicitCom_(other.explicitCom_),
      explicitInertia_(other.explicitInertia_),
      constraints_(other.constraints_),
      com_(other.com_),
      inertia_(other.inertia_) {}

Rigidbody::~Rigidbody() {
  // Freed without its onDisable (its scene went away with it): quietly.
  if (world_) leave(false);
}

// ---------------------------------------------------------------------------------------------------------------
// Settings

void Rigidbody::setMass(float kg) {
  if (!(kg > 0.f) || !std::isfinite(kg)) {
    Log::error("Rigidbody: mass ", kg, " kg is not > 0; kept ", mass_);
    return;
  }
  mass_ = kg;
  if (world_) applyMassProperties();
}

void Rigidbody::setDrag(float perSecond) {
  if (!(perSecond >= 0.f)) {
    Log::error("Rigidbody: drag ", perSecond, " is not ≥ 0; kept ", drag_);
    return;
  }
  drag_ = perSecond;
}

void Rigidbody::setAngularDrag(float perSecond) {
  if (!(perSecond >= 0.f)) {
    Log::error("Rigidbody: angular drag ", perSecond, " is not ≥ 0; kept ", angularDrag_);
    return;
  }
  angularDrag_ = perSecond;
}

void Rigidbody::setMaxAngularVelocity(float radPerSecond) {
  if (!(radPerSecond >= 0.f)) {
    Log::error("Rigidbody: max angular velocity ", radPerSecond, " is not ≥ 0; kept ", maxAngularVelocity_);
    return;
  }
  maxAngularVelocity_ = radPerSecond;
}

void Rigidbody::setUseGravity(bool on) {
  if (on == useGravity_) return;
  useGravity_ = on;
  if (world_) applyFactors();
}

void Rigidbody::setKinematic(bool on) {
  if (on == kinematic_) return;
  kinematic_ = on;
  if (world_) rebuild();  // Bullet files kinematic and dynamic bodies apart: out and back in
}

void Rigidbody::setConstraints(unsigned flags) {
  if (flags == constraints_) return;
  constraints_ = flags;
  if (!world_) return;
  captureHeldAngles(transform().rotation());
  applyMassProperties();
}

void Rigidbody::setSleepingAllowed(bool on) {
  sleepingAllowed_ = on;
  if (world_) applyFactors();
}

void Rigidbody::setContinuousCollision(bool on) {
  continuous_ = on;
  if (world_) applyFactors();
}

void Rigidbody::setCenterOfMass(const Vector3& local) {
  explicitCom_ = true;
  if (local == com_) return;
  if (!world_) {
    com_ = local;
    return;
  }
  // Bullet bodies turn about their origin: move the origin to the new centre and the child shapes the other way.
  const btVector3 delta = toBt(local - com_);
  const int n = compound_->getNumChildShapes();
  for (int i = 0; i < n; ++i) {
    btTransform t = compound_->getChildTransform(i);
    t.setOrigin(t.getOrigin() - delta);
    compound_->updateChildTransform(i, t, false);
  }
  compound_->recalculateLocalAabb();
  updateSweepEnds();
  btTransform body = body_->getCenterOfMassTransform();
  const btVector3 shift = body.getBasis() * delta;
  // The material point that becomes the centre keeps its velocity.
  const btVector3 v = body_->getLinearVelocity() + body_->getAngularVelocity().cross(shift);
  body.setOrigin(body.getOrigin() + shift);
  body_->setCenterOfMassTransform(body);
  body_->setLinearVelocity(v);
  com_ = local;
  world_->dynamicsWorld().updateSingleAabb(body_.get());
}

void Rigidbody::resetCenterOfMass() {
  explicitCom_ = false;
  if (world_) rebuild();
}

Vector3 Rigidbody::worldCenterOfMass() const {
  const Transform& t = transform();
  return t.position() + t.rotation() * com_;
}

Vector3 Rigidbody::inertiaTensor() const { return inertia_; }

void Rigidbody::setInertiaTensor(const Vector3& kgm2) {
  if (!(kgm2.x > 0.f && kgm2.y > 0.f && kgm2.z > 0.f)) {
    Log::error("Rigidbody: inertia tensor (", kgm2.x, ", ", kgm2.y, ", ", kgm2.z, ") needs every moment > 0");
    return;
  }
  explicitInertia_ = true;
  inertia_ = kgm2;
  if (world_) applyMassProperties();
}

void Rigidbody::resetInertiaTensor() {
  explicitInertia_ = false;
  if (world_) applyMassProperties();
}

// ---------------------------------------------------------------------------------------------------------------
// Motion

Vector3 Rigidbody::velocity() const { return body_ ? toRv(body_->getLinearVelocity()) : initialVelocity_; }

void Rigidbody::setVelocity(const Vector3& v) {
  if (!body_) {
    initialVelocity_ = v;
    return;
  }
  body_->setLinearVelocity(toBt(v) * body_->getLinearFactor());
  if (world_ && !kinematic_) body_->activate();
}

Vector3 Rigidbody::angularVelocity() const {
  return body_ ? toRv(body_->getAngularVelocity()) : initialAngularVelocity_;
}

void Rigidbody::setAngularVelocity(const Vector3& w) {
  if (!body_) {
    initialAngularVelocity_ = w;
    return;
  }
  body_->setAngularVelocity(toBt(w) * body_->getAngularFactor());
  if (world_ && !kinematic_) body_->activate();
}

Vector3 Rigidbody::getPointVelocity(const Vector3& worldPoint) const {
  if (!body_) return initialVelocity_ + Vector3::cross(initialAngularVelocity_, worldPoint - worldCenterOfMass());
  return toRv(body_->getVelocityInLocalPoint(toBt(worldPoint) - body_->getCenterOfMassPosition()));
}

void Rigidbody::addForce(const Vector3& force, ForceMode mode) {
  if (!world_ || kinematic_) return;
  const btVector3 f = toBt(force);
  switch (mode) {
    case ForceMode::Force:
      body_->applyCentralForce(f);
      break;
    case ForceMode::Acceleration:
      body_->applyCentralForce(f * mass_);
      break;
    case ForceMode::Impulse:
      body_->applyCentralImpulse(f);
      break;
    case ForceMode::VelocityChange:
      body_->applyCentralImpulse(f * mass_);
      break;
  }
  body_->activate();
}

void Rigidbody::addForceAtPosition(const Vector3& force, const Vector3& worldPoint, ForceMode mode) {
  if (!world_ || kinematic_) return;
  const btVector3 f = toBt(force);
  const btVector3 r = toBt(worldPoint) - body_->getCenterOfMassPosition();
  switch (mode) {
    case ForceMode::Force:
      body_->applyForce(f, r);
      break;
    case ForceMode::Acceleration:
      body_->applyForce(f * mass_, r);
      break;
    case ForceMode::Impulse:
      body_->applyImpulse(f, r);
      break;
    case ForceMode::VelocityChange:
      body_->applyImpulse(f * mass_, r);
      break;
  }
  body_->activate();
}

void Rigidbody::addTorque(const Vector3& torque, ForceMode mode) {
  if (!world_ || kinematic_) return;
  const btVector3 t = toBt(torque);
  switch (mode) {
    case ForceMode::Force:
      body_->applyTorque(t);
      break;
    case ForceMode::Impulse:
      body_->applyTorqueImpulse(t);
      break;
    case ForceMode::Acceleration:  // whatever the inertia: the spin changes by torque × one fixed step
      body_->setAngularVelocity(body_->getAngularVelocity() +
                                t * engine().time().fixedDeltaTime * body_->getAngularFactor());
      break;
    case ForceMode::VelocityChange:
      body_->setAngularVelocity(body_->getAngularVelocity() + t * body_->getAngularFactor());
      break;
  }
  body_->activate();
}

void Rigidbody::movePosition(const Vector3& position) {
  movePosition_ = position;
  hasMovePosition_ = true;
}

void Rigidbody::moveRotation(const Quaternion& rotation) {
  moveRotation_ = rotation.normalized();
  hasMoveRotation_ = true;
}

bool Rigidbody::isSleeping() const { return world_ && body_->getActivationState() == ISLAND_SLEEPING; }

void Rigidbody::wakeUp() {
  if (world_) body_->activate(true);
}

void Rigidbody::sleep() {
  if (!world_ || body_->getActivationState() == DISABLE_DEACTIVATION) return;
  body_->setLinearVelocity(btVector3(0, 0, 0));
  body_->setAngularVelocity(btVector3(0, 0, 0));
  body_->setActivationState(ISLAND_SLEEPING);
}

// ---------------------------------------------------------------------------------------------------------------
// Entering and leaving the world

void Rigidbody::onEnable() { join(); }
void Rigidbody::onDisable() { leave(true); }

void Rigidbody::onDestroy() {
  leave(true);
  body_.reset();
  compound_.reset();
}

void Rigidbody::join() {
  if (world_ || !isActiveAndEnabled() || gameObject().destroyed()) return;
  PhysicsWorld& w = PhysicsWorld::of(gameObject());
  w.noteScene(gameObject().scene());
  if (!compound_) compound_ = std::make_unique<btCompoundShape>(/*enableDynamicAabbTree=*/false, 4);
  if (!body_) {
    btRigidBody::btRigidBodyConstructionInfo info(mass_, nullptr, compound_.get(), btVector3(1, 1, 1));
    info.m_linearDamping = 0.f;  // drag is ours: Bullet's damping clamps to [0, 1]
    info.m_angularDamping = 0.f;
    body_ = std::make_unique<btRigidBody>(info);
    body_->setFlags(0);  // no gyroscopic terms: they would divide by the zero inertia of a frozen axis
    body_->setUserPointer(this);
    body_->setUserIndex(bullet::BODY_TAG);
    body_->setSleepingThresholds(SLEEP_LINEAR, SLEEP_ANGULAR);
    body_->setLinearVelocity(toBt(initialVelocity_));
    body_->setAngularVelocity(toBt(initialAngularVelocity_));
  }
  world_ = &w;
  w.addBody(*this);

  // Take over the colliders and wheels below us that have no nearer body; one rebuild at the end.
  std::vector<Collider*> colliders;
  gameObject().getComponentsInChildren<Collider>(colliders);
  adopting_ = true;
  for (Collider* c : colliders) {
    if (!c->isActiveAndEnabled() || c->gameObject().destroyed() || !c->canJoinBody()) continue;
    if (c->findBody() != this || c->body_ == this) continue;
    if (c->world_) {
      // Static (or another body's) until now: it moves over and keeps its contacts.
      if (c->body_) {
        c->body_->detachCollider(*c);
      } else {
        c->removeStandalone();
      }
      c->world_ = nullptr;
      c->body_ = nullptr;
    }
    c->join();
  }
  adopting_ = false;
  std::vector<WheelCollider*> wheels;
  gameObject().getComponentsInChildren<WheelCollider>(wheels);
  for (WheelCollider* wc : wheels) {
    if (!wc->isActiveAndEnabled() || wc->gameObject().destroyed()) continue;
    if (wc->body_ && wc->body_ != this) {
      // Below us and nearer to us than to its current body?
      bool nearer = false;
      for (const Transform* t = &wc->transform(); t && t != &wc->body_->transform(); t = t->parent())
        if (t == &transform()) nearer = true;
      if (!nearer) continue;
      wc->leave();
    }
    wc->join();
  }
  captureHeldAngles(transform().rotation());
  rebuild();
}

void Rigidbody::leave(bool events) {
  if (!world_) return;
  PhysicsWorld* w = world_;
  ContactTracker& tracker = w->tracker();
  tracker.hold();
  btDiscreteDynamicsWorld& dw = w->dynamicsWorld();
  // Joints on this body go with it (their components connect again when it is back).
  while (body_->getNumConstraintRefs() > 0) dw.removeConstraint(body_->getConstraintRef(0));
  if (body_->isInWorld()) dw.removeRigidBody(body_.get());
  while (compound_->getNumChildShapes() > 0) compound_->removeChildShapeByIndex(compound_->getNumChildShapes() - 1);
  w->removeBody(*this);
  world_ = nullptr;
  std::vector<Collider*> colliders;
  colliders.swap(solids_);
  colliders.insert(colliders.end(), triggers_.begin(), triggers_.end());
  triggers_.clear();
  std::vector<WheelCollider*> wheels;
  wheels.swap(wheels_);
  for (WheelCollider* wc : wheels) wc->body_ = nullptr;
  for (Collider* c : colliders) c->bodyLeft(events);
  if (events)
    for (WheelCollider* wc : wheels) wc->join();
  tracker.release();
}

void Rigidbody::worldGone() {
  if (!world_) return;
  if (body_->isInWorld()) world_->dynamicsWorld().removeRigidBody(body_.get());
  while (compound_->getNumChildShapes() > 0) compound_->removeChildShapeByIndex(compound_->getNumChildShapes() - 1);
  for (Collider* c : solids_) c->worldGone();
  for (Collider* c : triggers_) c->worldGone();
  for (WheelCollider* wc : wheels_) wc->body_ = nullptr;
  solids_.clear();
  triggers_.clear();
  wheels_.clear();
  world_ = nullptr;
}

void Rigidbody::attachCollider(Collider& c) {
  c.world_ = world_;
  c.body_ = this;
  if (c.isTrigger_) {
    triggers_.push_back(&c);
    c.addStandalone();
    return;
  }
  solids_.push_back(&c);
  if (!adopting_) rebuild();
}

void Rigidbody::detachCollider(Collider& c, bool rebuildNow) {
  if (c.isTrigger_) {
    eraseValue(triggers_, &c);
    c.removeStandalone();
    return;
  }
  if (rebuildNow) {
    eraseValue(solids_, &c);
    c.childIndex_ = -1;
    rebuild();
    return;
  }
  const int i = c.childIndex_;
  c.childIndex_ = -1;
  if (i < 0 || i >= static_cast<int>(solids_.size())) return;
  // Bullet moves the last child into the hole; our list follows.
  compound_->removeChildShapeByIndex(i);
  const std::size_t at = static_cast<std::size_t>(i);
  if (at + 1 != solids_.size()) {
    solids_[at] = solids_.back();
    solids_[at]->childIndex_ = i;
  }
  solids_.pop_back();
  compound_->recalculateLocalAabb();
}

void Rigidbody::attachWheel(WheelCollider& w) {
  wheels_.push_back(&w);
  w.body_ = this;
  applyFactors();
}

void Rigidbody::detachWheel(WheelCollider& w) {
  eraseValue(wheels_, &w);
  w.body_ = nullptr;
  if (world_) applyFactors();
}

Collider* Rigidbody::childCollider(int index) const {
  return index >= 0 && index < static_cast<int>(solids_.size()) ? solids_[static_cast<std::size_t>(index)] : nullptr;
}

// ---------------------------------------------------------------------------------------------------------------
// Shape and mass

void Rigidbody::rebuild() {
  ContactTracker& tracker = world_->tracker();
  tracker.hold();
  btDiscreteDynamicsWorld& dw = world_->dynamicsWorld();
  if (body_->isInWorld()) dw.removeRigidBody(body_.get());
  while (compound_->getNumChildShapes() > 0) compound_->removeChildShapeByIndex(compound_->getNumChildShapes() - 1);

  // Colliders whose shape can no longer be built leave.
  for (std::size_t i = 0; i < solids_.size();) {
    Collider* c = solids_[i];
    if (c->ensureShape()) {
      ++i;
      continue;
    }
    solids_.erase(solids_.begin() + static_cast<std::ptrdiff_t>(i));
    c->world_ = nullptr;
    c->body_ = nullptr;
    c->childIndex_ = -1;
    tracker.forget(*c, true);
  }

  const Transform& t = transform();
  const Vector3 objectPosition = t.position();
  const Quaternion objectRotation = t.rotation();

  const MassDistribution spread = MassDistribution::of(solids_, mass_, objectPosition, objectRotation);
  if (!explicitCom_) com_ = spread.centroid;
  if (!explicitInertia_) inertia_ = spread.inertia;

  const btTransform bodyPose = bullet::pose(objectPosition + objectRotation * com_, objectRotation);
  const btTransform toBody = bodyPose.inverse();
  for (std::size_t i = 0; i < solids_.size(); ++i) {
    Collider* c = solids_[i];
    Vector3 p;
    Quaternion q;
    c->shapePose(p, q);
    compound_->addChildShape(toBody * bullet::pose(p, q), c->shape_.get());
    c->childIndex_ = static_cast<int>(i);
  }
  compound_->recalculateLocalAabb();
  body_->setCollisionShape(compound_.get());
  body_->setCenterOfMassTransform(bodyPose);
  syncTransformCache();
  syncedLayer_ = gameObject().layer();

  applyMassProperties();  // before adding: Bullet files the body by its flags
  int group = 0, mask = 0;
  world_->filterFor(syncedLayer_, group, mask);
  dw.addRigidBody(body_.get(), group, mask);
  applyFactors();
  tracker.release();
}

void Rigidbody::applyMassProperties() {
  if (kinematic_) {
    body_->setMassProps(0.f, btVector3(0, 0, 0));
    // Mass 0 reads as static to Bullet; a kinematic body must stay in its moving list.
    body_->setCollisionFlags((body_->getCollisionFlags() & ~btCollisionObject::CF_STATIC_OBJECT) |
                             btCollisionObject::CF_KINEMATIC_OBJECT);
  } else {
    body_->setCollisionFlags(body_->getCollisionFlags() & ~btCollisionObject::CF_KINEMATIC_OBJECT);
    body_->setMassProps(mass_, toBt(FrozenAxes(constraints_).solverInertia(inertia_)));
  }
  body_->updateInertiaTensor();
  const Collider* first = solids_.empty() ? nullptr : solids_.front();
  body_->setFriction(first ? first->friction_ : 0.6f);
  body_->setRestitution(first ? first->bounciness_ : 0.f);
  if (body_->isInWorld()) applyFactors();
}

void Rigidbody::applyFactors() {
  const FrozenAxes frozen(constraints_);
  body_->setLinearFactor(frozen.linearFactor());
  body_->setAngularFactor(frozen.angularFactor());
  if (useGravity_ && !kinematic_) {
    body_->setFlags(body_->getFlags() & ~BT_DISABLE_WORLD_GRAVITY);
    body_->setGravity(world_->dynamicsWorld().getGravity());
  } else {
    body_->setFlags(body_->getFlags() | BT_DISABLE_WORLD_GRAVITY);
    body_->setGravity(btVector3(0, 0, 0));
  }
  float thickness = 0.f;  // the smallest half extent of the body's shape, m
  if (continuous_ && compound_->getNumChildShapes() > 0) {
    btVector3 lo, hi;
    compound_->getAabb(btTransform::getIdentity(), lo, hi);
    const btVector3 half = (hi - lo) * 0.5f;
    thickness = std::min({half.x(), half.y(), half.z()});
  }
  ccdRadius_ = 0.9f * thickness;
  updateSweepEnds();
  const bool neverSleep = !sleepingAllowed_ || kinematic_ || !wheels_.empty();
  if (neverSleep) {
    body_->forceActivationState(DISABLE_DEACTIVATION);
  } else if (body_->getActivationState() == DISABLE_DEACTIVATION) {
    body_->forceActivationState(ACTIVE_TAG);
    body_->activate(true);
  }
}

void Rigidbody::updateSweepEnds() {
  ccdEnds_ = 0;
  if (!(ccdRadius_ > 0.f)) return;
  // The shape's long axis, from the centre of its bounds (the compound is in the centre-of-mass frame): a long body
  // meeting a wall at an angle reaches it with its nose long before its middle does.
  btVector3 lo, hi;
  compound_->getAabb(btTransform::getIdentity(), lo, hi);
  const btVector3 half = (hi - lo) * 0.5f, middle = (hi + lo) * 0.5f;
  const int axis = half.maxAxis();
  const float reach = half[axis] - ccdRadius_;
  if (!(reach > ccdRadius_)) return;  // about as long as thick: the sphere at the centre of mass covers it
  btVector3 along(0.f, 0.f, 0.f);
  along[axis] = reach;
  ccdEnd_[0] = toRv(middle + along);
  ccdEnd_[1] = toRv(middle - along);
  ccdEnds_ = 2;
}

void Rigidbody::placeBody(const Vector3& objectPosition, const Quaternion& objectRotation, bool glide) {
  const btTransform pose = bullet::pose(objectPosition + objectRotation * com_, objectRotation);
  if (glide) {
    body_->setWorldTransform(pose);  // keeps the previous pose: the step turns the move into a velocity
  } else {
    body_->setCenterOfMassTransform(pose);  // a teleport: no velocity from the jump
    body_->activate();
  }
  world_->dynamicsWorld().updateSingleAabb(body_.get());
}

// ---------------------------------------------------------------------------------------------------------------
// The step

void Rigidbody::syncTransformCache() {
  const Transform& t = transform();
  syncedPosition_ = t.position();
  syncedRotation_ = t.rotation();
}

void Rigidbody::captureHeldAngles(const Quaternion& rotation) { heldAngles_ = rotation.eulerAngles(); }

void Rigidbody::removeFrozenSpin() { FrozenAxes(constraints_).removeSpin(*body_); }

void Rigidbody::prepareStep(float dt) {
  const Transform& t = transform();
  const int layer = gameObject().layer();
  if (layer != syncedLayer_) {
    syncedLayer_ = layer;
    int group = 0, mask = 0;
    world_->filterFor(layer, group, mask);
    btBroadphaseProxy* h = body_->getBroadphaseHandle();
    h->m_collisionFilterGroup = group;
    h->m_collisionFilterMask = mask;
    world_->dynamicsWorld().refreshBroadphaseProxy(body_.get());
  }
  const Vector3 p = t.position();
  const Quaternion q = t.rotation();
  const bool moved = p != syncedPosition_ || q != syncedRotation_;
  if (moved || hasMovePosition_ || hasMoveRotation_) {
    // A kinematic body glides to a move target (and pushes what is in its way); a changed Transform teleports.
    const Quaternion target = hasMoveRotation_ ? moveRotation_ : q;
    placeBody(hasMovePosition_ ? movePosition_ : p, target, kinematic_ && (hasMovePosition_ || hasMoveRotation_));
    if (!kinematic_) {
      // A dynamic body is teleported; its frozen angles hold the new pose's.
      if (moved || hasMoveRotation_) captureHeldAngles(target);
      hasMovePosition_ = hasMoveRotation_ = false;
      syncTransformCache();
    }
  }
  if (kinematic_) {
    preStepVelocity_ = toRv(body_->getLinearVelocity());
    return;
  }
  if (!body_->isActive()) {
    preStepVelocity_ = Vector3{};
    return;
  }
  btVector3 v = body_->getLinearVelocity() * std::max(0.f, 1.f - dt * drag_);
  btVector3 w = body_->getAngularVelocity() * std::max(0.f, 1.f - dt * angularDrag_);
  const float spin = w.length();
  if (spin > maxAngularVelocity_) w *= maxAngularVelocity_ / spin;
  // Moving more than a fifth of its thickness this step: sweep spheres inside it ahead (at the centre of mass and,
  // on a long body, near both ends) and take off the part of the approach speed that would carry one past what it
  // meets (Bullet's own sweep skips compound shapes).
  if (ccdRadius_ > 0.f) {
    // The fastest point of the swept ones: the centre of mass, or an end carried round by the spin.
    float reach2 = 0.f;
    for (int i = 0; i < ccdEnds_; ++i) reach2 = std::max(reach2, ccdEnd_[i].sqrMagnitude());
    const float fastest = v.length() + w.length() * std::sqrt(reach2);
    if (fastest * fastest * dt * dt > 0.05f * ccdRadius_ * ccdRadius_) world_->limitApproach(*this, v, w, dt);
  }
  body_->setLinearVelocity(v);
  body_->setAngularVelocity(w);
  removeFrozenSpin();
  preStepVelocity_ = toRv(v);
}

void Rigidbody::finishStep() {
  Transform& t = transform();
  if (kinematic_) {
    if (hasMovePosition_ || hasMoveRotation_) {
      t.setPositionAndRotation(hasMovePosition_ ? movePosition_ : t.position(),
                               hasMoveRotation_ ? moveRotation_ : t.rotation());
      hasMovePosition_ = hasMoveRotation_ = false;
    }
    syncTransformCache();
    return;
  }
  if (body_->getActivationState() == ISLAND_SLEEPING) return;
  btTransform pose = body_->getCenterOfMassTransform();
  Quaternion q = toRv(pose.getRotation());
  if (const FrozenAxes frozen(constraints_); frozen.anyRotation()) {
    // Re-level: the frozen Euler angles go back to their held values, the others stay.
    q = frozen.relevel(q, heldAngles_);
    pose.setRotation(toBt(q));
    body_->setCenterOfMassTransform(pose);
    removeFrozenSpin();
  }
  t.setPositionAndRotation(toRv(pose.getOrigin()) - q * com_, q);
  syncTransformCache();
}

}  // namespace rv
