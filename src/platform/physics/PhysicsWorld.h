#pragma once
#include <array>
#include <cstdint>
#include <memory>
#include <vector>

#include "platform/core/Layers.h"
#include "platform/core/Scene.h"
#include "platform/core/Vector3.h"
#include "platform/physics/PhysicsDebugData.h"
#include "platform/physics/RaycastHit.h"

class btDiscreteDynamicsWorld;
class btVector3;

namespace rv {

class Collider;
class ContactTracker;
class GameObject;
class NearbyStatics;
class Rigidbody;

/// The physics of one scene: one Bullet world, stepped exactly once per engine fixed step.
///
/// A step of `dt` seconds:
///   1. the scene goes in: static colliders and triggers whose Transform moved, layer changes, kinematic targets,
///      teleported dynamic bodies; drag, the angular speed limit and frozen axes are applied;
///   2. wheel colliders cast their rays and apply their suspension and tyre impulses;
///   3. Bullet steps once (`stepSimulation(dt, 0)`);
///   4. dynamic bodies re-level their frozen angles and write their poses to their Transforms;
///   5. the pairs of colliders in contact are compared with the previous step's.
/// `dispatchEvents` then sends collision and trigger enter and exit events to the components of each collider's
/// object and of its body's object, each pair once, ordered by the colliders' creation. Two colliders are in contact
/// while Bullet finds them within 1 cm of each other. A collider leaving the world (disabled, deactivated, destroyed)
/// ends its contacts at once with exit events; callbacks may destroy objects.
///
/// Settings are deterministic: no solver randomisation, sorted overlapping pairs, our own contact ordering; two runs
/// with the same inputs end bit-identical. Gravity is (0, −9.81, 0) m/s².
///
/// Layers: the collision matrix starts with every pair colliding. Objects of the persistent scene live in its own
/// world and do not meet the active scene's.
class PhysicsWorld : public SceneSystem {
 public:
  static constexpr unsigned ALL_LAYERS = 0xFFFFFFFFu;
  static constexpr unsigned DEFAULT_RAYCAST_LAYERS = ~(1u << Layers::IgnoreRaycast);

  PhysicsWorld();
  ~PhysicsWorld() override;
  PhysicsWorld(const PhysicsWorld&) = delete;
  PhysicsWorld& operator=(const PhysicsWorld&) = delete;

  /// The world of the object's scene (made on first use).
  static PhysicsWorld& of(const GameObject& object);

  void fixedStep(float dt) override;
  void dispatchEvents() override;

  /// m/s².
  Vector3 gravity() const;
  void setGravity(const Vector3& g);

  // --- layers ---
  /// Stops (`ignore`) or restores collisions between two layers; existing contacts end in this step.
  void ignoreLayerCollision(int a, int b, bool ignore = true);
  bool getIgnoreLayerCollision(int a, int b) const;
  /// The layers that `layer` collides with, as a mask.
  unsigned collisionMask(int layer) const;

  // --- queries ---
  /// The nearest collider along the ray within `maxDistance` (m) whose layer is in `layerMask`. A ray that starts
  /// inside a collider does not hit that collider. `direction` need not be unit length.
  bool raycast(const Vector3& origin, const Vector3& direction, float maxDistance, unsigned layerMask, RaycastHit& hit,
               QueryTriggers triggers = QueryTriggers::Ignore) const;
  /// The same, never hitting the colliders of `skip`.
  bool raycastIgnoring(const Rigidbody& skip, const Vector3& origin, const Vector3& direction, float maxDistance,
                       unsigned layerMask, RaycastHit& hit, QueryTriggers triggers = QueryTriggers::Ignore) const;
  /// Every collider along the ray (its first hit each), nearest first; returns the count.
  int raycastAll(const Vector3& origin, const Vector3& direction, float maxDistance, unsigned layerMask,
                 std::vector<RaycastHit>& hits, QueryTriggers triggers = QueryTriggers::Ignore) const;

  // --- debugging ---
  /// While on, each step records its contacts, rays and wheel states in `debugData()`.
  void setDebugCapture(bool on);
  const PhysicsDebugData& debugData() const { return debug_; }
  /// Steps taken so far.
  std::int64_t stepCount() const { return steps_; }

 private:
  friend class CharacterJoint;
  friend class Collider;
  friend class ContactTracker;
  friend class NearbyStatics;
  friend class Rigidbody;
  friend class WheelCollider;
  struct Impl;
  class RayCallback;

  btDiscreteDynamicsWorld& dynamicsWorld() const;
  ContactTracker& tracker() const;
  void noteScene(Scene& scene);
  void addStandalone(Collider& c);
  void removeStandalone(Collider& c);
  void addBody(Rigidbody& b);
  void removeBody(Rigidbody& b);
  /// The bit of `layer` and the layers it collides with, for Bullet's broadphase.
  void filterFor(int layer, int& group, int& mask) const;
  bool castRay(const Vector3& origin, const Vector3& unitDirection, float maxDistance, unsigned layerMask,
               QueryTriggers triggers, const Rigidbody* skip, RaycastHit& hit) const;
  /// `castRay` for a query of `body` itself (a wheel's ray): never hits the body, ignores triggers, and reads the
  /// static triangles from the body's gather instead of the meshes' trees.
  bool castBodyRay(Rigidbody& body, const Vector3& origin, const Vector3& unitDirection, float maxDistance,
                   unsigned layerMask, RaycastHit& hit) const;
  /// The body's gather of the static solids, covering `[lo, hi]` (gathered anew when it does not).
  NearbyStatics& nearbyFor(Rigidbody& body, const Vector3& lo, const Vector3& hi) const;
  /// A static solid joined, left, moved or changed layer: every gather made before is stale.
  void staticsChanged() { ++staticVersion_; }
  /// Sweeps a continuous body's spheres along its step (each moving with the body's `velocity` and `spin` at its
  /// point) and cuts the approach speed that would carry one through what it meets.
  void limitApproach(Rigidbody& body, btVector3& velocity, const btVector3& spin, float dt) const;
  /// The first solid thing a sphere of `radius` moving by `motion` from `from` meets, by the body's contact rules:
  /// `fraction` of the motion done at the touch and the unit `normal` pointing back at the sphere. Without
  /// `othersNear` (no other solid's bounds meet the sweep's) only the body's gathered triangles are swept.
  bool sweepSphereOf(Rigidbody& body, const btVector3& from, const btVector3& motion, float radius,
                     const btVector3& lo, const btVector3& hi, bool othersNear, float& fraction,
                     btVector3& normal) const;
  bool capturing() const { return capture_; }
  PhysicsDebugData& debug() const { return debug_; }

  std::unique_ptr<Impl> impl_;
  std::array<unsigned, Layers::COUNT> matrix_{};
  std::vector<Collider*> standalone_;  // in order of entry
  std::vector<Rigidbody*> bodies_;     // in order of entry
  Scene* scene_ = nullptr;             // the scene whose objects registered here
  std::int64_t steps_ = 0;
  std::uint64_t staticVersion_ = 1;
  bool capture_ = false;
  mutable PhysicsDebugData debug_;
};

}  // namespace rv
