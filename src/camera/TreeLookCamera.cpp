#include "camera/TreeLookCamera.h"

#include <cmath>

#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/MathUtil.h"
#include "platform/core/Transform.h"

namespace rivora {

void TreeLookCamera::start() {
  if (mainCamera) return;
  if (rv::GameObject* camera = engine().findWithTag("MainCamera")) mainCamera = &camera->transform();
}

void TreeLookCamera::onEnable() { engine().addDrawPreparer(this); }
void TreeLookCamera::onDisable() { engine().removeDrawPreparer(this); }

void TreeLookCamera::prepareDraw() {
  if (!mainCamera) return;
  const rv::Vector3 to = mainCamera->position() - transform().position();
  if (to.x * to.x + to.z * to.z < 1e-8f) return;  // camera straight overhead: any yaw faces it, keep this one
  // The cooked cards are modelled standing (an upright quad), so only the yaw changes: pitch and roll stay 0 and the
  // card never tips towards a camera above or below it.
  const float yaw = std::atan2(to.x, to.z) * rv::MathUtil::RAD2DEG;
  transform().setEulerAngles({0.f, yaw, 0.f});
}

}  // namespace rivora
