/*
 * Reacts to tagged colliders entering the trigger by switching off the object above them.
 */
#include "race/CoinCollectorFreePlay.h"

#include "platform/core/GameObject.h"
#include "platform/core/Transform.h"
#include "platform/physics/Collider.h"

namespace rivora {

void CoinCollectorFreePlay::onTriggerEnter(rv::Collider& other) {
  rv::GameObject& coin = other.gameObject();
  if (!coin.compareTag("Coin")) return;
  // A coin without a parent stays as it is.
  if (rv::Transform* parent = coin.transform().parent()) parent->gameObject().setActive(false);
}

}  // namespace rivora
