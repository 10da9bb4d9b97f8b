#pragma once
#include "platform/core/Transform.h"
#include "platform/device/Screen.h"
#include "platform/ui/UIRoot.h"

namespace rivora {

/// Stretches a menu list's scroll area across: its x scale becomes (design width × screen height) ÷ (design
/// height × screen width), so that the root's design width spans the screen. y and z stay 1.
inline void fitScrollWidth(const rv::Screen& screen, const rv::UIRoot* root, rv::Transform* scroll) {
  if (!root || !scroll || screen.width <= 0 || screen.height <= 0 || root->designHeight <= 0.f) return;
  scroll->setLocalScale({(root->designWidth * static_cast<float>(screen.height)) /
                             (root->designHeight * static_cast<float>(screen.width)),
                         1.f, 1.f});
}

}  // namespace rivora
