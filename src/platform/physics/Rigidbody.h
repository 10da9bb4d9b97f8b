#pragma once
#include <memory>
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Quaternion.h"
#include "platform/core/Vector3.h"
#include "platform/physics/RigidbodyConstraints.h"

class btCompoundShape;
class btRigidBody;

namespace rv {

class Collider;
class NearbyStatics;
class PhysicsWorld;
class WheelCollider;

/// How `Rigidbody::addForce` reads its vector.
enum class ForceMode {
  Force,           ///< N, spread over the next step
  Acceleration,    ///< m/s², spread over the next step, whatever the mass
  Impulse,         ///< N·s, at once
  VelocityChange,  ///< m/s, at once, whatever the mass
};

/// A moving body: the solid colliders on its object and below it (down to the next body) are its shape, and its
/// wheel colliders push it. Dynamic bodies move by forces and contacts and write their pose to the Transform after
/// each step; kinematic bodies follow their Transform (or `movePosition` / `moveRotation`) and push dynamic ones.
/// Setting the Transform of a dynamic body teleports it.
///
/// Mass is spread over the colliders by volume: the centre of mass defaults to their volume centroid and the inertia
/// to the sum of theirs about it (diagonal terms in the body's axes; products of inertia are dropped). An explicit
/// centre of mass keeps the inertia: moving the centre of mass every step is free when it does not change and
/// allocates nothing when it does.
///
/// Drag is applied by us before each step: velocity × max(0, 1 − dt × drag), angular velocity likewise.
class Rigidbody : public Behaviour<Rigidbody> {
 public:
  Rigidbody();
  /// Copies the settings; the copy builds its own Bullet body when it enters the world.
  Rigidbody(const Rigidbody& other);
  ~Rigidbody() override;

  /// kg, > 0.
  float mass() const { return mass_; }
  void setMass(float kg);
  /// 1/s: the fraction of velocity lost per second.
  float drag() const { return drag_; }
  void setDrag(float perSecond);
  /// 1/s: the fraction of angular velocity lost per second.
  float angularDrag() const { return angularDrag_; }
  void setAngularDrag(float perSecond);
  /// rad/s: angular speed is clamped to this before each step (7 by default).
  float maxAngularVelocity() const { return maxAngularVelocity_; }
  void setMaxAngularVelocity(float radPerSecond);
  bool useGravity() const { return useGravity_; }
  void setUseGravity(bool on);
  bool isKinematic() const { return kinematic_; }
  void setKinematic(bool on);
  /// Bits of `RigidbodyConstraints`.
  unsigned constraints() const { return constraints_; }
  void setConstraints(unsigned flags);
  /// When false the body never falls asleep (bikes, anything driven by wheel colliders).
  bool sleepingAllowed() const { return sleepingAllowed_; }
  void setSleepingAllowed(bool on);
  /// Continuous collision: a body moving further in a step than about half its thickness is stopped at what it would
  /// pass through (a fast bike and a thin barrier, a crate dropped onto the road). Off by default: it costs a sweep
  /// test per fast body per step.
  bool continuousCollision() const { return continuous_; }
  void setContinuousCollision(bool on);

  /// Centre of mass in the object's local frame (m, rotation only, unscaled).
  Vector3 centerOfMass() const { return com_; }
  void setCenterOfMass(const Vector3& local);
  /// Back to the volume centroid of the colliders.
  void resetCenterOfMass();
  Vector3 worldCenterOfMass() const;
  /// Principal moments of inertia in the body's axes, kg·m².
  Vector3 inertiaTensor() const;
  void setInertiaTensor(const Vector3& kgm2);
  void resetInertiaTensor();

  /// m/s of the centre of mass, world axes.
  Vector3 velocity() const;
  void setVelocity(const Vector3& v);
  /// rad/s, world axes.
  Vector3 angularVelocity() const;
  void setAngularVelocity(const Vector3& w);
  /// m/s of the body's material at a world point.
  Vector3 getPointVelocity(const Vector3& worldPoint) const;

  void addForce(const Vector3& force, ForceMode mode = ForceMode::Force);
  void addForceAtPosition(const Vector3& force, const Vector3& worldPoint, ForceMode mode = ForceMode::Force);
  /// N·m (Force), rad/s² (Acceleration), N·m·s (Impulse) or rad/s (VelocityChange); world axes.
  void addTorque(const Vector3& torque, ForceMode mode = ForceMode::Force);
  /// Where a kinematic body is at the end of the next step (the step gives it the velocity to get there); a
  /// dynamic body is teleported.
  void movePosition(const Vector3& position);
  void moveRotation(const Quaternion& rotation);

  bool isSleeping() const;
  void wakeUp();
  void sleep();

  bool inWorld() const { return world_ != nullptr; }
  const std::vector<WheelCollider*>& wheels() const { return wheels_; }

  void onEnable() override;
  void onDisable() override;
  void onDestroy() override;

 private:
  friend class CharacterJoint;
  friend class Collider;
  friend class ContactTracker;
  friend class PhysicsWorld;
  friend class WheelCollider;

  void join();
  /// Leaves the world. With `events` the colliders that stay active rejoin (static, or with a body further up)
  /// and the others' contacts end with exit events; without (from the destructor) everything leaves quietly.
  void leave(bool events);
  void worldGone();
  /// A collider or wheel below this body entered the world or left it. `rebuildNow` is false only when a collider
  /// is being freed: its child shape is taken out and nothing else is touched.
  void attachCollider(Collider& c);
  void detachCollider(Collider& c, bool rebuildNow = true);
  void attachWheel(WheelCollider& w);
  void detachWheel(WheelCollider& w);
  /// Re-creates the compound shape and mass properties from the colliders and re-adds the body to the world.
  void rebuild();
  void applyMassProperties();
  void applyFactors();
  /// The continuous sweep's points besides the centre of mass, from the shape's bounds.
  void updateSweepEnds();
  void placeBody(const Vector3& objectPosition, const Quaternion& objectRotation, bool glide);
  /// The collider of a child shape of the compound, or null.
  Collider* childCollider(int index) const;
  /// Before the step: teleports, kinematic targets, drag, angular limits, frozen axes, layer changes.
  void prepareStep(float dt);
  /// After the step: the frozen angles re-levelled and the pose written to the Transform.
  void finishStep();
  void captureHeldAngles(const Quaternion& rotation);
  void removeFrozenSpin();
  void syncTransformCache();

  // Settings.
  float mass_ = 1.f;
  float drag_ = 0.f;
  float angularDrag_ = 0.05f;
  float maxAngularVelocity_ = 7.f;
  bool useGravity_ = true;
  bool kinematic_ = false;
  bool sleepingAllowed_ = true;
  bool continuous_ = false;
  bool explicitCom_ = false;
  bool explicitInertia_ = false;
  unsigned constraints_ = RigidbodyConstraints::None;
  Vector3 com_;
  Vector3 inertia_{1.f, 1.f, 1.f};  // explicit or computed
  Vector3 initialVelocity_;         // set before the body exists
  Vector3 initialAngularVelocity_;

  // Runtime state, never copied.
  PhysicsWorld* world_ = nullptr;
  std::unique_ptr<btCompoundShape> compound_;
  std::unique_ptr<btRigidBody> body_;
  std::vector<Collider*> solids_;    // in compound child order
  std::vector<Collider*> triggers_;  // standalone triggers that follow this body
  std::vector<WheelCollider*> wheels_;
  std::unique_ptr<NearbyStatics> nearby_;  // static solids around the body, for its wheels and its sweep
  Vector3 syncedPosition_;
  Quaternion syncedRotation_;
  int syncedLayer_ = -1;
  Vector3 heldAngles_;       // degrees
  Vector3 preStepVelocity_;  // for the relative velocity of contacts
  Vector3 movePosition_;
  Quaternion moveRotation_;
  bool hasMovePosition_ = false;
  bool hasMoveRotation_ = false;
  bool adopting_ = false;  // taking over colliders in join: one rebuild at the end
  float ccdRadius_ = 0.f;  // m: the sphere swept ahead of a continuous body, 0 when it is off
  Vector3 ccdEnd_[2];      // m from the centre of mass, body axes: the spheres near the ends of a long body
  int ccdEnds_ = 0;        // how many of them (0 on a body about as long as it is thick)
};

}  // namespace rv
