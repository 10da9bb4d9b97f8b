#pragma once
#include <string_view>

#include "platform/core/GameObject.h"
#include "platform/core/Transform.h"

namespace rivora {

// A panel's widgets sit in layout groups; the race panels look them up by their unique names at any depth.

/// The component `T` on the object named `name` below `root`; null when either is missing (optional widgets).
template <class T>
T* panelWidget(const rv::Transform& root, std::string_view name) {
  rv::Transform* t = root.findDescendant(name);
  return t ? t->gameObject().getComponent<T>() : nullptr;
}

/// The object named `name` below `root`, or null.
inline rv::GameObject* panelObject(const rv::Transform& root, std::string_view name) {
  rv::Transform* t = root.findDescendant(name);
  return t ? &t->gameObject() : nullptr;
}

/// Every transform below `root` back to scale 1: panels pop in with a scale animation, and a panel shown again
/// must not keep a half-grown child.
inline void resetScalesBelow(rv::Transform& root) {
  for (int i = 0; i < root.childCount(); ++i) {
    rv::Transform* c = root.child(i);
    c->setLocalScale({1.f, 1.f, 1.f});
    resetScalesBelow(*c);
  }
}

}  // namespace rivora
