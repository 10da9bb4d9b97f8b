#include "camera/CameraLookTarget.h"

#include "platform/core/Transform.h"

namespace rivora {

void CameraLookTarget::awake() { myTransform = &transform(); }
void CameraLookTarget::start() { follow(); }
void CameraLookTarget::lateUpdate() { follow(); }

void CameraLookTarget::follow() {
  if (const rv::Transform* parent = myTransform->parent())
    myTransform->setPosition(parent->position() + rv::Vector3::up() * cameraLookHeight);
}

}  // namespace rivora
