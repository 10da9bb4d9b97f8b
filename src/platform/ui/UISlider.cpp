#include "platform/ui/UISlider.h"

#include "platform/core/GameObject.h"
#include "platform/ui/UIWidget.h"

namespace rv {

void UISlider::awake() {
  UIProgressBar::awake();
  if (UIWidget* w = gameObject().getComponent<UIWidget>()) w->raycastTarget = true;
  else if (foreground) foreground->raycastTarget = true;
}

void UISlider::handlePress(bool pressed, const UIPointer& p) {
  if (pressed) setFrom(p);
}

void UISlider::handleDrag(const UIPointer& p) { setFrom(p); }

void UISlider::setFrom(const UIPointer& p) {
  const UIWidget* bar = foreground;
  if (!bar) return;
  // Along the full bar, measured in the foreground's space from its low edge.
  const Vector3 local = bar->transform().inverseTransformPoint({p.position.x, p.position.y, 0.f});
  const Vector2 lo = bar->min();
  const float len = fullLength() > 0.f ? fullLength() : (vertical ? bar->height : bar->width);
  if (len <= 0.f) return;
  setValue(vertical ? (local.y - lo.y) / len : (local.x - lo.x) / len);
}

}  // namespace rv
