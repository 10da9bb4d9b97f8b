#include "bike/WingRotate.h"

#include "platform/core/Quaternion.h"
#include "platform/core/Time.h"
#include "platform/core/Transform.h"

namespace rivora {

void WingRotate::update() {
  if (!myTransform) return;
  axis = currentAxis == 0 ? rv::Vector3::right() : currentAxis == 1 ? rv::Vector3::up() : rv::Vector3::forward();
  // About the axis of the node's own frame: the turn composes on the right of its rotation.
  myTransform->setLocalRotation(myTransform->localRotation() *
                                rv::Quaternion::angleAxis(rotateSpeed * time().deltaTime, axis));
}

}  // namespace rivora
