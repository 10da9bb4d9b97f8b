#include "platform/physics/WheelCollider.h"

#include <algorithm>
#include <cmath>

#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/MathUtil.h"
#include "platform/physics/BulletConvert.h"
#include "platform/physics/Collider.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/physics/Rigidbody.h"

namespace rv {

using bullet::toBt;
using bullet::toRv;

namespace {

constexpr float SLIP_EPSILON = 0.1f;   // m/s: the least speed slip is measured against
constexpr float STATIC_SPEED = 0.5f;   // m/s: below this contact speed the tyre stiffens into a static hold
constexpr float BUMP_RECOVERY = 0.2f;  // share of a bump-stop overlap pushed out per step
constexpr int ITERATIONS = 6;          // passes over a body's wheels per step

// Velocity change at `r` along `d` per unit impulse along `d` at `r`, 1/kg (0 for static and kinematic bodies).
float inverseMassAt(const btRigidBody* b, const btVector3& r, const btVector3& d) {
  if (!b || b->getInvMass() == 0.f) return 0.f;
  const btVector3 ld = d * b->getLinearFactor();
  const btVector3 dw = (b->getInvInertiaTensorWorld() * r.cross(ld)) * b->getAngularFactor();
  return b->getInvMass() * ld.dot(d) + dw.cross(r).dot(d);
}

// The curve's value per unit slip: its secant from the origin, or its slope at the origin for a slip near zero.
float secant(const WheelFrictionCurve& c, float slip) {
  const float s = std::fabs(slip);
  if (s > 1e-4f) return c.evaluate(s) / s;
  return c.extremumSlip > 0.f ? 2.f * c.extremumValue / c.extremumSlip : 1e6f;
}

}  // namespace

struct WheelCollider::Solve {
  bool contact = false;  // grounded this step
  bool tyre = false;     // the contact frame is usable
  bool spring = false;
  bool bump = false;
  btRigidBody* body = nullptr;
  btRigidBody* ground = nullptr;  // the ground's body (kinematic or dynamic), null for static ground
  bool groundDynamic = false;
  btVector3 r, rg;                  // contact point from the body's and the ground's centre of mass, m
  btVector3 normal, forward, side;  // the ground's normal carries the suspension's push
  btVector3 drift;                  // relative velocity the step's gravity and forces add at the contact, m/s
  float wUp = 0.f, wForward = 0.f, wSide = 0.f;  // inverse effective masses, 1/kg
  float wSpring = 0.f;                           // wUp + gamma, 1/kg
  float wSpun = 0.f;                             // wForward with the wheel's spin taking its share, 1/kg
  float gamma = 0.f, springBias = 0.f;           // soft spring constraint, 1/kg and m/s
  float bumpBias = 0.f;                          // m/s
  float peakForward = 0.f, peakSide = 0.f;       // the curves' highest friction coefficients
  float softForward = 0.f, softSide = 0.f;       // tyre compliance times load, m/s (0: holds rigidly)
  float inertia = 1.f;                           // kg·m²
  float maxBrake = 0.f;                          // N·m·s
  float springImpulse = 0.f, bumpImpulse = 0.f, forwardImpulse = 0.f, sideImpulse = 0.f, brakeImpulse = 0.f;

  btVector3 relativeVelocity() const {
    btVector3 v = body->getVelocityInLocalPoint(r) + drift;
    if (ground) v -= ground->getVelocityInLocalPoint(rg);
    return v;
  }
  void apply(const btVector3& impulse) {
    body->applyImpulse(impulse, r);
    if (groundDynamic) {
      ground->applyImpulse(-impulse, rg);
      ground->activate();
    }
  }
};

WheelCollider::WheelCollider() : travel_(suspensionDistance_) {}

WheelCollider::WheelCollider(const WheelCollider& other)
    : Behaviour(other),
      center_(other.center_),
      radius_(other.radius_),
      mass_(other.mass_),
      wheelDampingRate_(other.wheelDampingRate_),
      suspensionDistance_(other.suspensionDistance_),
      forceAppPointDistance_(other.forceAppPointDistance_),
      spring_(other.spring_),
      forward_(other.forward_),
      sideways_(other.sideways_),
      motorTorque_(other.motorTorque_),
      brakeTorque_(other.brakeTorque_),
      steerAngle_(other.steerAngle_),
      travel_(other.suspensionDistance_) {}

WheelCollider::~WheelCollider() {
  if (body_) body_->detachWheel(*this);
}

void WheelCollider::setRadius(float m) {
  if (!(m > 0.f)) {
    Log::error("WheelCollider: radius ", m, " m is not > 0; kept ", radius_);
    return;
  }
  radius_ = m;
}

void WheelCollider::setMass(float kg) {
  if (!(kg > 0.f)) {
    Log::error("WheelCollider: mass ", kg, " kg is not > 0; kept ", mass_);
    return;
  }
  mass_ = kg;
}

void WheelCollider::setWheelDampingRate(float rate) {
  if (!(rate >= 0.f)) {
    Log::error("WheelCollider: damping rate ", rate, " is not ≥ 0; kept ", wheelDampingRate_);
    return;
  }
  wheelDampingRate_ = rate;
}

void WheelCollider::setSuspensionDistance(float m) {
  if (!(m >= 0.f)) {
    Log::error("WheelCollider: suspension distance ", m, " m is not ≥ 0; kept ", suspensionDistance_);
    return;
  }
  suspensionDistance_ = m;
}

void WheelCollider::setSuspensionSpring(const JointSpring& spring) {
  if (!(spring.spring >= 0.f && spring.damper >= 0.f && spring.targetPosition >= 0.f && spring.targetPosition <= 1.f)) {
    Log::error("WheelCollider: suspension spring ", spring.spring, " N/m, damper ", spring.damper, " N·s/m, target ",
               spring.targetPosition, " needs spring, damper ≥ 0 and target in [0, 1]; kept");
    return;
  }
  spring_ = spring;
}

void WheelCollider::setBrakeTorque(float nm) {
  if (!(nm >= 0.f)) {
    Log::error("WheelCollider: brake torque ", nm, " N·m is not ≥ 0; kept ", brakeTorque_);
    return;
  }
  brakeTorque_ = nm;
}

float WheelCollider::rpm() const { return omega_ * 60.f / (2.f * MathUtil::PI); }

bool WheelCollider::getGroundHit(WheelHit& hit) const {
  if (!grounded_) return false;
  hit = hit_;
  return true;
}

void WheelCollider::getWorldPose(Vector3& position, Quaternion& rotation) const {
  const Transform& t = transform();
  position = t.transformPoint(center_) - t.up() * travel_;
  rotation = t.rotation() * Quaternion::angleAxis(steerAngle_, Vector3::up()) *
             Quaternion::angleAxis(spinAngle_ * MathUtil::RAD2DEG, Vector3::right());
}

// ---------------------------------------------------------------------------------------------------------------
// Entering and leaving

void WheelCollider::onEnable() { join(); }
void WheelCollider::onDisable() { leave(); }

void WheelCollider::onDestroy() {
  leave();
  solve_.reset();
}

void WheelCollider::join() {
  if (body_ || !isActiveAndEnabled() || gameObject().destroyed()) return;
  for (const Transform* t = &transform(); t; t = t->parent())
    for (const auto& c : t->gameObject().components())
      if (auto* rb = dynamic_cast<Rigidbody*>(c.get()))
        if (rb->inWorld()) {
          if (!solve_) solve_ = std::make_unique<Solve>();
          rb->attachWheel(*this);
          return;
        }
  // No body yet: one that enters the world later takes the wheel over.
}

void WheelCollider::leave() {
  if (body_) body_->detachWheel(*this);
  grounded_ = false;
}

// ---------------------------------------------------------------------------------------------------------------
// The step

void WheelCollider::solveBody(PhysicsWorld& world, Rigidbody& body, float h) {
  const std::vector<WheelCollider*>& wheels = body.wheels_;
  for (WheelCollider* w : wheels) w->beginStep(world, h);
  if (!body.isKinematic()) {
    for (int i = 0; i < ITERATIONS; ++i) {
      for (WheelCollider* w : wheels) w->iterateSuspension();
      for (WheelCollider* w : wheels) w->iterateTyre();
    }
  }
  for (WheelCollider* w : wheels) w->endStep(world, h);
}

void WheelCollider::beginStep(PhysicsWorld& world, float h) {
  Solve& s = *solve_;
  s.contact = s.tyre = s.spring = s.bump = false;
  s.springImpulse = s.bumpImpulse = s.forwardImpulse = s.sideImpulse = s.brakeImpulse = 0.f;
  s.body = body_->body_.get();
  s.ground = nullptr;
  s.groundDynamic = false;

  s.inertia = 0.5f * mass_ * radius_ * radius_;
  s.maxBrake = brakeTorque_ * h;

  const Transform& t = transform();
  const Vector3 up = t.up();
  const Vector3 top = t.transformPoint(center_);
  RaycastHit hit;
  const bool got = world.castBodyRay(*body_, top, -up, suspensionDistance_ + radius_,
                                     world.collisionMask(gameObject().layer()), hit);
  if (!got) {
    grounded_ = false;
    travel_ = suspensionDistance_;
    spinUp(h);
    // In the air the brake simply stops the wheel.
    const float stop = s.maxBrake / s.inertia;
    omega_ = std::fabs(omega_) <= stop ? 0.f : omega_ - MathUtil::sign(omega_) * stop;
    return;
  }
  travel_ = MathUtil::clamp(hit.distance - radius_, 0.f, suspensionDistance_);
  const float compression = suspensionDistance_ - travel_;
  const float overlap = radius_ - hit.distance;  // > 0: the wheel centre would be above full compression

  btRigidBody* b = s.body;
  const btVector3 point = toBt(hit.point + up * forceAppPointDistance_);
  s.r = point - b->getCenterOfMassPosition();
  // The ground can only push along its normal (and grip along its surface): the suspension's force goes there.
  s.normal = toBt(hit.normal);
  if (hit.rigidbody && hit.rigidbody->inWorld()) {
    s.ground = hit.rigidbody->body_.get();
    s.groundDynamic = !hit.rigidbody->isKinematic();
    s.rg = point - s.ground->getCenterOfMassPosition();
  }
  btRigidBody* g = s.groundDynamic ? s.ground : nullptr;
  s.drift = (b->getGravity() + b->getTotalForce() * b->getInvMass()) * b->getLinearFactor() * h;
  if (g) s.drift -= (g->getGravity() + g->getTotalForce() * g->getInvMass()) * g->getLinearFactor() * h;
  s.wUp = inverseMassAt(b, s.r, s.normal) + inverseMassAt(g, s.rg, s.normal);

  // Soft spring-damper: γ and the bias turn the implicit spring into one velocity constraint (see the header).
  const float k = spring_.spring, c = spring_.damper;
  const float stiff = h * k + c;
  if (stiff > 0.f && s.wUp > 0.f) {
    const float start = (1.f - spring_.targetPosition) * suspensionDistance_;
    s.gamma = 1.f / (h * stiff);
    s.springBias = k * (compression - start) / stiff;
    s.wSpring = s.wUp + s.gamma;
    s.spring = true;
  }
  if (overlap > 0.f && s.wUp > 0.f) {
    s.bumpBias = BUMP_RECOVERY * overlap / h;
    s.bump = true;
  }

  // The tyre's frame in the ground plane.
  const Vector3 n = hit.normal;
  const Vector3 steered = Quaternion::angleAxis(steerAngle_, up) * t.forward();
  Vector3 f = steered - n * Vector3::dot(steered, n);
  const float fl = f.magnitude();
  Vector3 side;
  if (fl > 1e-4f) {
    f /= fl;
    side = Vector3::cross(n, f);
    s.forward = toBt(f);
    s.side = toBt(side);
    s.wForward = inverseMassAt(b, s.r, s.forward) + inverseMassAt(g, s.rg, s.forward);
    s.wSpun = s.wForward + radius_ * radius_ / s.inertia;
    s.wSide = inverseMassAt(b, s.r, s.side) + inverseMassAt(g, s.rg, s.side);
    s.tyre = s.wForward > 0.f && s.wSide > 0.f;
  }

  // Slip as the last step left it, before this step's torques. The tyre works as a damper on the slip speed whose
  // rate follows the curve's secant at that slip (F = curve(σ) · load at the slip it started from), solved
  // implicitly so it cannot overshoot; at rest it stiffens into a rigid hold.
  float forwardSlip = 0.f, sidewaysSlip = 0.f;
  if (s.tyre) {
    btVector3 v = b->getVelocityInLocalPoint(s.r);
    if (s.ground) v -= s.ground->getVelocityInLocalPoint(s.rg);
    const float vf = v.dot(s.forward), vs = v.dot(s.side);
    const float against = std::max(std::fabs(vf), SLIP_EPSILON);
    forwardSlip = (omega_ * radius_ - vf) / against;
    sidewaysSlip = std::atan(vs / against);
    const float moving = MathUtil::clamp01(std::sqrt(vf * vf + vs * vs) / STATIC_SPEED);
    s.peakForward = std::max(forward_.extremumValue, forward_.asymptoteValue) * forward_.stiffness;
    s.peakSide = std::max(sideways_.extremumValue, sideways_.asymptoteValue) * sideways_.stiffness;
    s.softForward = against * moving / std::max(forward_.stiffness * secant(forward_, forwardSlip), 1e-6f);
    s.softSide = against * moving / std::max(sideways_.stiffness * secant(sideways_, sidewaysSlip), 1e-6f);
  }

  spinUp(h);
  s.contact = true;
  grounded_ = true;
  hit_.point = hit.point;
  hit_.normal = n;
  hit_.forwardDir = s.tyre ? f : Vector3{};
  hit_.sidewaysDir = s.tyre ? side : Vector3{};
  hit_.forwardSlip = forwardSlip;
  hit_.sidewaysSlip = sidewaysSlip;
  hit_.collider = hit.collider;
  hit_.force = 0.f;
}

void WheelCollider::spinUp(float h) {
  // The motor, then the axle's damping (implicit, so any rate is stable).
  const float inertia = solve_->inertia;
  omega_ += h * motorTorque_ / inertia;
  omega_ /= 1.f + h * wheelDampingRate_ / inertia;
}

// The two passes run six times per wheel per step: everything they call is inlined into them (the same operations
// in the same order; only the calls go).
[[gnu::flatten]] void WheelCollider::iterateSuspension() {
  Solve& s = *solve_;
  if (!s.contact) return;
  if (s.spring) {
    const float rate = -s.relativeVelocity().dot(s.normal);  // compression rate, m/s
    const float d = (rate + s.springBias - s.gamma * s.springImpulse) / s.wSpring;
    const float next = std::max(0.f, s.springImpulse + d);  // pushes, never pulls
    s.apply(s.normal * (next - s.springImpulse));
    s.springImpulse = next;
  }
  if (s.bump) {
    const float rate = -s.relativeVelocity().dot(s.normal);
    const float next = std::max(0.f, s.bumpImpulse + (rate + s.bumpBias) / s.wUp);
    s.apply(s.normal * (next - s.bumpImpulse));
    s.bumpImpulse = next;
  }
}

[[gnu::flatten]] void WheelCollider::iterateTyre() {
  Solve& s = *solve_;
  if (!s.contact) return;
  const float load = s.springImpulse + s.bumpImpulse;  // N·s
  const float oldF = s.forwardImpulse, oldS = s.sideImpulse, oldB = s.brakeImpulse;
  float jf = 0.f, js = 0.f;
  if (s.tyre && load > 0.f) {
    const btVector3 v = s.relativeVelocity();
    const float vf = v.dot(s.forward);
    const float gammaF = s.softForward / load, gammaS = s.softSide / load;
    const float maxF = s.peakForward * load, maxS = s.peakSide * load;
    // Forwards: with the wheel held by its brake the tread moves with the body; otherwise stopping the slip also
    // turns the wheel, whose small inertia takes most of it.
    bool held = false;
    if (s.maxBrake > 0.f) {
      jf = MathUtil::clamp(oldF - (vf + gammaF * oldF) / (s.wForward + gammaF), -maxF, maxF);
      held = std::fabs(oldB + (jf - oldF) * radius_ - s.inertia * omega_) <= s.maxBrake;
    }
    if (!held) {
      float w = omega_;
      if (s.maxBrake > 0.f) {  // the brake slips at its full torque
        const float need = oldB - s.inertia * omega_;
        w += (MathUtil::clamp(need, -s.maxBrake, s.maxBrake) - oldB) / s.inertia;
      }
      const float u = vf - w * radius_;
      jf = MathUtil::clamp(oldF - (u + gammaF * oldF) / (s.wSpun + gammaF), -maxF, maxF);
    }
    js = MathUtil::clamp(oldS - (v.dot(s.side) + gammaS * oldS) / (s.wSide + gammaS), -maxS, maxS);
    if (maxF > 0.f && maxS > 0.f) {
      const float e = (jf / maxF) * (jf / maxF) + (js / maxS) * (js / maxS);
      if (e > 1.f) {
        const float k = 1.f / std::sqrt(e);
        jf *= k;
        js *= k;
      }
    }
    s.apply(s.forward * (jf - oldF) + s.side * (js - oldS));
  }
  // The axle: the brake holds the wheel still if it can against the tyre's push, else slips at its full torque.
  const float need = oldB + (jf - oldF) * radius_ - s.inertia * omega_;  // what holding the wheel still takes
  if (s.maxBrake > 0.f && std::fabs(need) <= s.maxBrake) {
    s.brakeImpulse = need;
    omega_ = 0.f;
  } else {
    const float brake = MathUtil::clamp(need, -s.maxBrake, s.maxBrake);
    omega_ += ((brake - oldB) - (jf - oldF) * radius_) / s.inertia;
    s.brakeImpulse = brake;
  }
  s.forwardImpulse = jf;
  s.sideImpulse = js;
}

void WheelCollider::endStep(PhysicsWorld& world, float h) {
  Solve& s = *solve_;
  if (s.contact) hit_.force = (s.springImpulse + s.bumpImpulse) / h;
  spinAngle_ = std::fmod(spinAngle_ + omega_ * h, 2.f * MathUtil::PI);
  if (spinAngle_ < 0.f) spinAngle_ += 2.f * MathUtil::PI;
  if (!world.capturing()) return;
  const Transform& t = transform();
  PhysicsDebugData::Wheel d;
  d.top = t.transformPoint(center_);
  d.up = t.up();
  d.center = d.top - d.up * travel_;
  d.radius = radius_;
  d.grounded = grounded_;
  if (grounded_) {
    d.contactPoint = hit_.point;
    d.normal = hit_.normal;
    d.suspensionForce = hit_.force;
    d.forwardSlip = hit_.forwardSlip;
    d.sidewaysSlip = hit_.sidewaysSlip;
  }
  d.rpm = rpm();
  world.debug().wheels.push_back(d);
}

}  // namespace rv
