/*
 * Passes a collision on to the controller when the other object is on the player's bike layer;
 * without a controller it is ignored.
 */
#include "freeride/TrafficCar.h"

#include "freeride/TrafficController.h"
#include "platform/core/GameObject.h"
#include "platform/core/Layers.h"
#include "platform/physics/Collision.h"

namespace rivora {

void TrafficCar::onCollisionEnter(const rv::Collision& collision) {
  if (controller && collision.gameObject && collision.gameObject->layer() == rv::Layers::PlayerMoto)
    controller->touchedByPlayer(*this);
}

}  // namespace rivora
