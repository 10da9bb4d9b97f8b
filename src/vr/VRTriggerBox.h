#pragma once
#include "platform/core/Component.h"
#include "platform/core/Vector3.h"

namespace rivora {

/// A trigger volume of the VR ride: a box in its object's frame (centre and size in local units, scaled by the
/// object's scale), told apart by its object's tag ("LeftSide", "RightSide", "RoadEnd", "AICar", "Coin", "Oil").
///
/// The ride tests these boxes against the rider's own box once a frame instead of handing them to the physics
/// world: pooled objects are switched on and off all the time, and a collider that joins the Bullet world again
/// gets a new broadphase proxy, an allocation the ride must not make. The test is exact for boxes turned about the
/// vertical axis (the road, the barriers, the cars facing either way) and conservative for any other turn.
class VRTriggerBox : public rv::Behaviour<VRTriggerBox> {
 public:
  rv::Vector3 center{0.f, 0.5f, 0.f};  ///< local units
  rv::Vector3 size{1.f, 1.f, 1.f};     ///< local units, every edge > 0

  /// Whether the rider's box overlapped this one at the last test (run-time state of the rider's checks).
  bool touching = false;

  /// The world box that holds this one: its centre and half extents, in world units.
  void worldBounds(rv::Vector3& centre, rv::Vector3& halfExtents) const;
  /// Whether the two boxes overlap (touching faces count).
  bool overlaps(const VRTriggerBox& other) const;
};

}  // namespace rivora
