/*
 * Gives the object the rider's z each frame while x and y stay as start recorded them, and shifts
 * or restores its position on request.
 */
#include "vr/VRRoadsideCollider.h"

#include "platform/core/Transform.h"

namespace rivora {

void VRRoadsideCollider::start() {
  thisTransform = &transform();
  originPos = thisTransform->position();
}

void VRRoadsideCollider::update() {
  if (!playerMoto) return;
  thisTransform->setPosition({originPos.x, originPos.y, playerMoto->position().z});
}

void VRRoadsideCollider::setOriginPos(float deltaPosz) {
  transform().translate(rv::Vector3(0.f, 0.f, -deltaPosz));
}

void VRRoadsideCollider::reset() { transform().setPosition(originPos); }

}  // namespace rivora
