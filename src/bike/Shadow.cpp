#include "bike/Shadow.h"

#include "platform/core/GameObject.h"
#include "platform/core/Quaternion.h"
#include "platform/core/Transform.h"

namespace rivora {

Shadow* Shadow::instance = nullptr;

void Shadow::awake() {
  instance = this;
  myTransform = &transform();
}

void Shadow::onDestroy() {
  if (instance == this) instance = nullptr;
}

void Shadow::init(rv::GameObject* bike) {
  playerMoto = bike;
  follow();
}

void Shadow::update() { follow(); }

void Shadow::follow() {
  if (!playerMoto || !myTransform) return;
  const rv::Transform& bike = playerMoto->transform();
  // Pitched 90° the object's forward points down; the yaw keeps the blob lengthwise under the bike.
  myTransform->setPositionAndRotation(bike.position() + rv::Vector3{0.f, height, 0.f},
                                      rv::Quaternion::euler(90.f, bike.rotation().eulerYaw(), 0.f));
}

}  // namespace rivora
