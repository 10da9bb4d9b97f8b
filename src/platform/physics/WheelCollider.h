#pragma once
#include <memory>

#include "platform/core/Component.h"
#include "platform/core/Quaternion.h"
#include "platform/core/Vector3.h"
#include "platform/physics/JointSpring.h"
#include "platform/physics/WheelFrictionCurve.h"
#include "platform/physics/WheelHit.h"

namespace rv {

class PhysicsWorld;
class Rigidbody;

/// A ray-cast wheel with a spring-damper suspension and a slip-curve tyre, pushing the nearest body up its tree.
///
/// Geometry. `center` (in the wheel object's local space) is the wheel's centre with the suspension fully
/// compressed; the suspension extends along the object's −up by up to `suspensionDistance` d (m). Each step a ray is
/// cast from the centre down by d + r (r = `radius`, m), skipping the wheel's own body and triggers, against the
/// layers the wheel object's layer collides with. A hit at distance s puts the wheel centre at travel
/// t = clamp(s − r, 0, d) below `center`; the compression is x = d − t (m).
///
/// Suspension (pushes only, never pulls). With k = spring (N/m), c = damper (N·s/m) and the spring's starting point
/// x₀ = (1 − targetPosition) · d, the suspension force is
///     F = max(0, k · (x − x₀) + c · ẋ)        (N; ẋ = compression rate, m/s)
/// and the ground takes it along its normal. It is solved implicitly over the step h (s), as a soft constraint, so a
/// stiff spring or a heavy damper stays stable at h = 20 ms: the impulse P solves P = h · (k · (x − x₀ + h · ẋ⁺) +
/// c · ẋ⁺), ẋ⁺ being the rate after P and after gravity. At rest, x − x₀ = load / k. Past full compression (s < r) a
/// hard bump stop removes the approach speed and pushes the overlap out. The tyre load Fz is the spring's and the
/// bump stop's force together (N).
///
/// Wheel spin ω (rad/s, positive rolling forwards) with inertia I = ½ · mass · r² (kg·m²): each step
///     ω ← ω + h · motorTorque / I, then ω ← ω / (1 + h · wheelDampingRate / I)
/// then the tyre's push and the brake act on it. The brake is a friction torque on the axle of at most brakeTorque
/// (N·m): it holds the wheel still (locks it) whenever that takes less, and never turns it backwards.
///
/// Tyre. In the ground plane, forward f is the steered wheel direction (`steerAngle`, degrees about the wheel's up,
/// positive to the right) and sideways s = n × f (to the right). With v the contact point's velocity relative to the
/// ground (m/s), v_f = v·f, v_s = v·s and ε = 0.1 m/s:
///     forward slip   σ = (ω · r − v_f) / max(|v_f|, ε)           (slip ratio)
///     sideways slip  α = atan(v_s / max(|v_f|, ε))                (slip angle, rad)
///     forward force  F_f = forwardFriction(σ)  · stiffness · Fz  (N)
///     sideways force F_s = sidewaysFriction(α) · stiffness · Fz  (N)
/// Each force opposes its slip. It is applied as a damper on the slip speed u whose rate makes it the curve's force
/// at the slip the step starts from (F = curve(σ₀) · stiffness · Fz · u / u₀), solved implicitly together with the
/// wheel's spin and the brake: it settles on the curve and cannot overshoot into jitter. Each force is bounded by the
/// curve's peak times stiffness and load, and the pair is held inside the friction ellipse
/// (F_f / F_f,max)² + (F_s / F_s,max)² ≤ 1. Below 0.5 m/s of contact speed the damper stiffens into a rigid hold
/// (static grip, up to the peak), so a wheel at rest holds on a slope without creeping. The forces act at the contact
/// point raised by `forceAppPointDistance` along the wheel's up, and react on the ground's body when it is dynamic.
///
/// The wheel's body never sleeps while it has wheels.
class WheelCollider : public Behaviour<WheelCollider> {
 public:
  WheelCollider();
  /// Copies the settings; the copy starts at rest and joins its own body.
  WheelCollider(const WheelCollider& other);
  ~WheelCollider() override;

  Vector3 center() const { return center_; }
  void setCenter(const Vector3& local) { center_ = local; }
  /// m, > 0.
  float radius() const { return radius_; }
  void setRadius(float m);
  /// kg, > 0.
  float mass() const { return mass_; }
  void setMass(float kg);
  /// N·m·s/rad, ≥ 0: the axle's own friction.
  float wheelDampingRate() const { return wheelDampingRate_; }
  void setWheelDampingRate(float rate);
  /// m, ≥ 0.
  float suspensionDistance() const { return suspensionDistance_; }
  void setSuspensionDistance(float m);
  /// m above the contact point, along the wheel's up, where the suspension and tyre forces act.
  float forceAppPointDistance() const { return forceAppPointDistance_; }
  void setForceAppPointDistance(float m) { forceAppPointDistance_ = m; }
  const JointSpring& suspensionSpring() const { return spring_; }
  void setSuspensionSpring(const JointSpring& spring);
  const WheelFrictionCurve& forwardFriction() const { return forward_; }
  void setForwardFriction(const WheelFrictionCurve& curve) { forward_ = curve; }
  const WheelFrictionCurve& sidewaysFriction() const { return sideways_; }
  void setSidewaysFriction(const WheelFrictionCurve& curve) { sideways_ = curve; }

  /// N·m about the axle; positive drives forwards.
  float motorTorque() const { return motorTorque_; }
  void setMotorTorque(float nm) { motorTorque_ = nm; }
  /// N·m, ≥ 0.
  float brakeTorque() const { return brakeTorque_; }
  void setBrakeTorque(float nm);
  /// Degrees about the wheel's up; positive steers to the right.
  float steerAngle() const { return steerAngle_; }
  void setSteerAngle(float degrees) { steerAngle_ = degrees; }

  /// Revolutions per minute of the wheel's spin, positive rolling forwards.
  float rpm() const;
  bool isGrounded() const { return grounded_; }
  /// The last step's ground contact; false (and `hit` untouched) when the wheel is in the air.
  bool getGroundHit(WheelHit& hit) const;
  /// The wheel's centre and rotation (steer, then spin about its axle), for the visible wheel.
  void getWorldPose(Vector3& position, Quaternion& rotation) const;
  /// m below `center` the wheel centre sits now (the suspension's travel).
  float travel() const { return travel_; }
  Rigidbody* attachedRigidbody() const { return body_; }

  void onEnable() override;
  void onDisable() override;
  void onDestroy() override;

 private:
  friend class PhysicsWorld;
  friend class Rigidbody;

  struct Solve;  // per-step scratch of the solver

  void join();
  void leave();
  /// Casts the ray, measures slip and prepares the constraints of one step.
  void beginStep(PhysicsWorld& world, float h);
  /// Motor torque and axle damping for one step.
  void spinUp(float h);
  /// One pass over the suspension and bump stop, then (after those settle) one over the tyre and brake.
  void iterateSuspension();
  void iterateTyre();
  /// Records the ground hit and the spin.
  void endStep(PhysicsWorld& world, float h);
  /// Runs the wheels of one body for one step.
  static void solveBody(PhysicsWorld& world, Rigidbody& body, float h);

  // Settings.
  Vector3 center_;
  float radius_ = 0.5f;
  float mass_ = 20.f;
  float wheelDampingRate_ = 0.25f;
  float suspensionDistance_ = 0.3f;
  float forceAppPointDistance_ = 0.f;
  JointSpring spring_;
  WheelFrictionCurve forward_ = WheelFrictionCurve::forwardDefault();
  WheelFrictionCurve sideways_ = WheelFrictionCurve::sidewaysDefault();
  float motorTorque_ = 0.f;
  float brakeTorque_ = 0.f;
  float steerAngle_ = 0.f;

  // Runtime state, never copied.
  Rigidbody* body_ = nullptr;
  std::unique_ptr<Solve> solve_;
  float omega_ = 0.f;      // rad/s
  float spinAngle_ = 0.f;  // rad, [0, 2π)
  float travel_ = 0.f;     // m
  bool grounded_ = false;
  WheelHit hit_;
};

}  // namespace rv
