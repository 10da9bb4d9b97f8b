#include "bike/RearFollowWheel.h"

#include "platform/core/Transform.h"

namespace rivora {

void RearFollowWheel::update() {
  if (!target || !myTransform) return;
  direction = myTransform->localPosition() - target->localPosition();
  tempRot = rv::Quaternion::lookRotation(direction, rv::Vector3::up());
  myTransform->setLocalRotation(tempRot);
}

}  // namespace rivora
