#include "platform/render/Camera.h"

#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"

namespace rv {

Camera* Camera::main(const Engine& engine) {
  GameObject* o = engine.findWithTag("MainCamera");
  if (!o) return nullptr;
  Camera* c = o->getComponent<Camera>();
  return c && c->enabled() ? c : nullptr;
}

}  // namespace rv
