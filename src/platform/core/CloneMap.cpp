#include "platform/core/CloneMap.h"

#include "platform/core/GameObject.h"

namespace rv {

GameObject* CloneMap::find(const GameObject* original) const {
  auto it = objects_.find(original);
  return it == objects_.end() ? nullptr : it->second;
}

Component* CloneMap::find(const Component* original) const {
  auto it = components_.find(original);
  return it == components_.end() ? nullptr : it->second;
}

Transform* CloneMap::find(const Transform* original) const {
  GameObject* o = find(&original->gameObject());
  return o ? &o->transform() : nullptr;
}

}  // namespace rv
