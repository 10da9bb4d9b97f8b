#include "ui/HudScale.h"

#include <cmath>

#include "core/GameSettings.h"
#include "platform/core/GameObject.h"
#include "platform/core/Transform.h"
#include "platform/ui/UIAnchor.h"

namespace rivora {

void HudScale::apply(rv::Transform& hudRoot, float scale) {
  if (!std::isfinite(scale) || scale < 0.5f || scale > 2.f) scale = 1.f;
  for (int i = 0; i < hudRoot.childCount(); ++i) {
    rv::Transform* group = hudRoot.child(i);
    if (!group) continue;
    if (!group->gameObject().getComponent<rv::UIAnchor>() && group->gameObject().name() != "Centre") continue;
    group->setLocalScale({scale, scale, scale});
  }
}

float HudScale::fromSettings() { return static_cast<float>(GameSettings::getInt(GameSettings::HUD_SCALE)) / 100.f; }

}  // namespace rivora
