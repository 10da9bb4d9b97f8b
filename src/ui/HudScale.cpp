#include "ui/HudScale.h"

#include <cmath>

#include "core/GameSettings.h"
#include "platform/core/GameObject.h"
#include "platform/core/Transform.h"
#include "platform/ui/UIAnchor.h"

namespace rivora {

namespace {

// The groups are the first objects down each branch that hang on an edge or are the centre group; the panel's own
// root (the HUD component instantiates its panel under itself) is looked through.
void scaleGroups(rv::Transform& node, float scale, int depth) {
  for (int i = 0; i < node.childCount(); ++i) {
    rv::Transform* child = node.child(i);
    if (!child) continue;
    rv::UIAnchor* anchor = child->gameObject().getComponent<rv::UIAnchor>();
    if (anchor || child->gameObject().name() == "Centre") {
      child->setLocalScale(child->localScale() * scale);  // on top of the panel's own scale
      // About the screen's edge, not the group's own origin: its distance from the edge grows with it, so that
      // what stood inside the screen stays inside.
      if (anchor) anchor->offset = anchor->offset * scale;
    } else if (depth > 0 && child->gameObject().name() != "TouchControls") {
      scaleGroups(*child, scale, depth - 1);
    }
  }
}

}  // namespace

void HudScale::apply(rv::Transform& hudRoot, float scale) {
  if (!std::isfinite(scale) || scale < 0.5f || scale > 2.f || scale == 1.f) return;
  scaleGroups(hudRoot, scale, 1);
}

float HudScale::fromSettings() { return static_cast<float>(GameSettings::getInt(GameSettings::HUD_SCALE)) / 100.f; }

}  // namespace rivora
