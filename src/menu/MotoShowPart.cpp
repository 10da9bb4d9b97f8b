/*
 * Switches a bike model between colour variants by activating one object of a list and
 * deactivating the others.
 */
#include "menu/MotoShowPart.h"

#include "platform/core/GameObject.h"
#include "platform/core/Transform.h"

namespace rivora {

void MotoShowPart::awake() {
  motoshow = &gameObject();
  // A list that is already filled is kept; the children serve only as the default.
  if (!colors.empty()) return;
  for (rv::Transform* c : transform().children()) colors.push_back(&c->gameObject());
}

void MotoShowPart::showColor(int colorIndex) {
  if (colorIndex < 0 || colorIndex >= static_cast<int>(colors.size())) return;
  for (int i = 0; i < static_cast<int>(colors.size()); ++i)
    if (colors[static_cast<std::size_t>(i)]) colors[static_cast<std::size_t>(i)]->setActive(i == colorIndex);
}

int MotoShowPart::shownColor() const {
  // If several variants are active, the lowest index is reported.
  for (int i = 0; i < static_cast<int>(colors.size()); ++i)
    if (colors[static_cast<std::size_t>(i)] && colors[static_cast<std::size_t>(i)]->activeSelf()) return i;
  return -1;
}

}  // namespace rivora
