#pragma once
#include <cstdint>
#include <memory>

#include "platform/core/Component.h"
#include "platform/core/Quaternion.h"
#include "platform/core/Vector3.h"

class btCollisionObject;
class btCollisionShape;
class btStridingMeshInterface;

namespace rv {

class PhysicsWorld;
class Rigidbody;

/// Base of the colliders: an object's shape for contacts, triggers and ray casts.
///
/// A collider is in the physics world of its object's scene while it is active and enabled. Below an active and
/// enabled `Rigidbody` (on its own object or the nearest one up the tree) a solid collider is part of that body and
/// moves with it; a solid collider with no body is static: it does not move by itself, but follows its Transform when
/// something moves it (the world picks the move up before the next step). A trigger never pushes back; it reports
/// `onTriggerEnter` / `onTriggerExit` for the colliders that overlap it. A trigger below a body follows the body.
///
/// A collider belongs to its object's layer. The solid colliders of a body collide with the layer of the body's
/// object (Bullet filters a body as one); ray casts test each collider's own layer.
///
/// The shape's size comes from the settings and the object's world scale, read when the collider enters the world
/// and again whenever a shape setting changes.
///
/// Copies made by `Engine::instantiate` copy the settings and build their own Bullet objects when they enter the world.
class Collider : public Component {
 public:
  ~Collider() override;

  bool isTrigger() const { return isTrigger_; }
  void setTrigger(bool trigger);
  /// Coulomb friction coefficient (≥ 0); two colliders in contact use the average of theirs. A body uses the values
  /// of its first solid collider.
  float friction() const { return friction_; }
  void setFriction(float friction);
  /// Restitution in [0, 1]; two colliders in contact use the average of theirs.
  float bounciness() const { return bounciness_; }
  void setBounciness(float bounciness);

  /// The body this collider moves with; null for a static collider or one out of the world.
  Rigidbody* attachedRigidbody() const { return body_; }
  /// True while the collider is in a physics world.
  bool inWorld() const { return world_ != nullptr; }
  /// Whether a world point lies inside the shape or on its surface. Mesh colliders are surfaces and contain nothing.
  bool containsPoint(const Vector3& worldPoint) const;

  void onEnable() override;
  void onDisable() override;
  void onDestroy() override;

 protected:
  Collider();
  /// Copies the settings; the copy builds its own Bullet objects.
  Collider(const Collider& other);

  /// A new Bullet shape for the settings and the object's world scale `scale`, centred on `center()`; null when the
  /// settings describe no usable shape (the error is reported). A mesh shape may keep its vertex view in `meshData_`.
  virtual btCollisionShape* createShape(const Vector3& scale) = 0;
  /// The shape's centre in the object's local space (scaled by the object's scale).
  virtual Vector3 shapeCenter() const { return {}; }
  /// Whether `p`, relative to the shape's centre in the object's rotation frame (m), lies inside the scaled shape.
  virtual bool shapeContains(const Vector3& p, const Vector3& scale) const = 0;
  /// The scaled shape's volume in m³, which shares a body's mass out among its colliders.
  virtual float shapeVolume(const Vector3& scale) const = 0;
  /// False for shapes that cannot move with a body (triangle meshes): they stay static.
  virtual bool canJoinBody() const { return true; }
  /// To be called after a shape setting changed: the shape is rebuilt now if the collider is in the world.
  void shapeChanged();

  std::unique_ptr<btStridingMeshInterface> meshData_;  // outlives shape_, which reads from it

 private:
  friend class PhysicsWorld;
  friend class Rigidbody;
  friend class ContactTracker;
  friend struct MassDistribution;
  friend class NearbyStatics;

  /// Enters the world: as part of the nearest body, or standalone (static, or a trigger following its body).
  void join();
  /// Leaves the world; with `events`, the contacts it had end with exit events. Without (only from the
  /// destructor) nothing else is touched.
  void leave(bool events);
  /// The body this collider was part of left the world: rejoin (static or with another body) or leave.
  void bodyLeft(bool events);
  /// The world is going away: forget it without events.
  void worldGone();
  /// The nearest active body up the tree that is in the world, or null.
  Rigidbody* findBody() const;
  /// Builds the shape if missing, stale or built for another scale; false when there is no usable shape.
  bool ensureShape();
  /// World pose of the shape's centre.
  void shapePose(Vector3& position, Quaternion& rotation) const;
  /// Creates, places and filters the standalone Bullet object and adds it to the world.
  void addStandalone();
  void removeStandalone();
  /// Before a step: follows a moved Transform and a changed layer.
  void syncStandalone();

  // Settings.
  bool isTrigger_ = false;
  float friction_ = 0.6f;
  float bounciness_ = 0.f;

  // Runtime state, never copied.
  PhysicsWorld* world_ = nullptr;
  Rigidbody* body_ = nullptr;
  std::unique_ptr<btCollisionShape> shape_;
  std::unique_ptr<btCollisionObject> object_;  // standalone object (static collider or trigger)
  std::uint64_t id_ = 0;                       // order of first entry into a world: sorts contact events
  int childIndex_ = -1;                        // index in the body's compound shape
  bool shapeDirty_ = true;
  Vector3 shapeScale_{1.f, 1.f, 1.f};
  Vector3 syncedPosition_;
  Quaternion syncedRotation_;
  int syncedLayer_ = -1;
};

}  // namespace rv
