/*
 * Ties a shared slot to a panel's life, clearing it only while it still names that panel.
 */
#include "menu/PanelHandle.h"

#include "platform/core/GameObject.h"

namespace rivora {

void PanelHandle::attach(rv::GameObject& panel, const Slot& slot) {
  *slot = &panel;
  panel.addComponent<PanelHandle>()->slot_ = slot;
}

void PanelHandle::onDestroy() {
  if (Slot s = slot_.lock(); s && *s == &gameObject()) *s = nullptr;
}

}  // namespace rivora
