/*
 * Falls back to a named descendant on waking, keeping any turntable already set.
 */
#include "menu/Garage.h"

#include "platform/core/GameObject.h"
#include "platform/core/Transform.h"

namespace rivora {

void Garage::awake() {
  if (!motoShowPlatform) motoShowPlatform = transform().findDescendant("motoShowPlatform");
}

}  // namespace rivora
