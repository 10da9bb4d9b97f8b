/*
 * Turns a coin by rotateSpeed times the frame time, so its spin rate does not depend on the frame
 * rate.
 */
#include "vr/VRCoinRotate.h"

#include "platform/core/Time.h"
#include "platform/core/Transform.h"

namespace rivora {

void VRCoinRotate::start() { thisTransform = &transform(); }

void VRCoinRotate::update() {
  rv::Vector3 e = thisTransform->localEulerAngles();
  e.y += rotateSpeed * time().deltaTime;
  thisTransform->setLocalEulerAngles(e);
}

}  // namespace rivora
