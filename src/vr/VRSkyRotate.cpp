/*
 * Adds the frame time to the object's yaw on every update, through the transform that start
 * caches.
 */
#include "vr/VRSkyRotate.h"

#include "platform/core/Time.h"
#include "platform/core/Transform.h"

namespace rivora {

void VRSkyRotate::start() { thisTransform = &transform(); }

void VRSkyRotate::update() {
  rv::Vector3 e = thisTransform->eulerAngles();
  e.y += time().deltaTime;  // 1 degree per second
  thisTransform->setEulerAngles(e);
}

}  // namespace rivora
