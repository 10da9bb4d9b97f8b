#pragma once

namespace rv {

class ComponentRegistry;

/// Registers the physics components for prefabs and scenes, with the fields under the names of their accessors:
///   "Rigidbody"       mass, drag, angularDrag, maxAngularVelocity, useGravity, isKinematic, sleepingAllowed,
///                     continuousCollision, centerOfMass [x, y, z],
///                     constraints ["FreezePositionY", "FreezeRotationX", ...; also FreezePosition, FreezeRotation,
///                     FreezeAll, None]
///   every collider    isTrigger, friction, bounciness
///   "BoxCollider"     center, size
///   "SphereCollider"  center, radius
///   "CapsuleCollider" center, radius, height, direction (0, 1, 2 or "X", "Y", "Z")
///   "MeshCollider"    mesh {"asset": path} (a Mesh; all its submeshes), submesh (the index of the one to take)
///   "WheelCollider"   center, radius, mass, wheelDampingRate, suspensionDistance, forceAppPointDistance,
///                     suspensionSpring {spring, damper, targetPosition},
///                     forwardFriction and sidewaysFriction {extremumSlip, extremumValue, asymptoteSlip,
///                     asymptoteValue, stiffness}
/// Values out of a setter's range are reported against the file and the field's JSON path; absent fields and keys
/// keep the class defaults.
void registerPhysicsComponents(ComponentRegistry& registry);

}  // namespace rv
