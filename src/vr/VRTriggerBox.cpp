/*
 * Tests two scaled and possibly turned boxes for overlap by comparing the distance of their
 * centres with their summed half extents on each world axis.
 */
#include "vr/VRTriggerBox.h"

#include <cmath>

#include "platform/core/Quaternion.h"
#include "platform/core/Transform.h"

namespace rivora {

void VRTriggerBox::worldBounds(rv::Vector3& centre, rv::Vector3& halfExtents) const {
  const rv::Transform& t = transform();
  const rv::Vector3 scale = t.lossyScale();
  // A mirrored object has a negative scale, and a negative half extent would make the overlap test
  // fail wrongly.
  const rv::Vector3 half{std::abs(size.x * scale.x) * 0.5f, std::abs(size.y * scale.y) * 0.5f,
                         std::abs(size.z * scale.z) * 0.5f};
  centre = t.transformPoint(center);
  // The world box of a turned box: each world axis gathers the turned half extents' absolute parts.
  const rv::Quaternion q = t.rotation();
  const rv::Vector3 ax = q * rv::Vector3(half.x, 0.f, 0.f);
  const rv::Vector3 ay = q * rv::Vector3(0.f, half.y, 0.f);
  const rv::Vector3 az = q * rv::Vector3(0.f, 0.f, half.z);
  // Half extents 1, 1, 2 turned 90 degrees about y become 2, 1, 1; at 45 degrees x and z are both
  // about 2.12.
  halfExtents = {std::abs(ax.x) + std::abs(ay.x) + std::abs(az.x), std::abs(ax.y) + std::abs(ay.y) + std::abs(az.y),
                 std::abs(ax.z) + std::abs(ay.z) + std::abs(az.z)};
}

bool VRTriggerBox::overlaps(const VRTriggerBox& other) const {
  rv::Vector3 ca, ha, cb, hb;
  worldBounds(ca, ha);
  other.worldBounds(cb, hb);
  return std::abs(ca.x - cb.x) <= ha.x + hb.x && std::abs(ca.y - cb.y) <= ha.y + hb.y &&
         std::abs(ca.z - cb.z) <= ha.z + hb.z;
}

}  // namespace rivora
