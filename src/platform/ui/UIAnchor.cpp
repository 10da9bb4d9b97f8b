#include "platform/ui/UIAnchor.h"

#include <algorithm>

#include "platform/core/GameObject.h"
#include "platform/ui/UIRoot.h"
#include "platform/ui/UIScene.h"
#include "platform/ui/UIWidget.h"

namespace rv {

void UIAnchor::onEnable() {
  scene_ = &gameObject().scene().system<UIScene>();
  scene_->add(*this);
}
void UIAnchor::onDisable() { unregister(); }
void UIAnchor::onDestroy() { unregister(); }
void UIAnchor::unregister() {
  if (scene_) scene_->remove(*this);
  scene_ = nullptr;
}

void UIAnchor::apply() {
  const UIRoot* root = gameObject().getComponentInParent<UIRoot>();
  if (!root) return;
  // The container's rectangle in screen pixels (axis-aligned: anchoring to a turned container is not supported).
  Vector2 lo, hi;
  if (container && container->gameObject().activeInHierarchy()) {
    Vector3 c[4];
    container->worldCorners(c);
    lo = {std::min({c[0].x, c[1].x, c[2].x, c[3].x}), std::min({c[0].y, c[1].y, c[2].y, c[3].y})};
    hi = {std::max({c[0].x, c[1].x, c[2].x, c[3].x}), std::max({c[0].y, c[1].y, c[2].y, c[3].y})};
  } else {
    lo = root->designToScreen({-root->activeWidth() * 0.5f, -root->activeHeight() * 0.5f});
    hi = root->designToScreen({root->activeWidth() * 0.5f, root->activeHeight() * 0.5f});
  }
  static constexpr Vector2 FRACTION[] = {{0.f, 0.f}, {0.f, 0.5f}, {0.f, 1.f}, {0.5f, 1.f}, {1.f, 1.f},
                                         {1.f, 0.5f}, {1.f, 0.f}, {0.5f, 0.f}, {0.5f, 0.5f}};
  const Vector2 f = FRACTION[static_cast<int>(side)] + relativeOffset;
  const Vector2 size = hi - lo;
  const float s = root->pixelScale();
  Transform& t = transform();
  const Vector3 old = t.position();
  const Vector3 p{lo.x + size.x * f.x + offset.x * s, lo.y + size.y * f.y + offset.y * s, old.z};
  if (!(p == old)) t.setPosition(p);
  if (stretch == Stretch::None) return;
  if (UIWidget* w = gameObject().getComponent<UIWidget>()) {
    const Vector3 ls = t.lossyScale();
    if (stretch != Stretch::Vertical && ls.x != 0.f) w->width = size.x / ls.x + padding.x;
    if (stretch != Stretch::Horizontal && ls.y != 0.f) w->height = size.y / ls.y + padding.y;
  }
}

}  // namespace rv
