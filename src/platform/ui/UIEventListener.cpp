#include "platform/ui/UIEventListener.h"

#include "platform/core/GameObject.h"
#include "platform/ui/UIWidget.h"

namespace rv {

UIEventListener& UIEventListener::get(GameObject& object) {
  if (UIWidget* w = object.getComponent<UIWidget>()) w->raycastTarget = true;
  if (auto* l = object.getComponent<UIEventListener>()) return *l;
  return *object.addComponent<UIEventListener>();
}

void UIEventListener::handlePress(bool pressed, const UIPointer&) {
  for (auto& f : onPress) f(pressed);
}

void UIEventListener::handleClick(const UIPointer&) {
  for (auto& f : onClick) f();
}

void UIEventListener::handleDrag(const UIPointer& p) {
  const Vector3 s = transform().lossyScale();
  const Vector2 d{s.x != 0.f ? p.delta.x / s.x : 0.f, s.y != 0.f ? p.delta.y / s.y : 0.f};
  for (auto& f : onDrag) f(d);
}

void UIEventListener::handleDragEnd(const UIPointer&) {
  for (auto& f : onDragEnd) f();
}

}  // namespace rv
