#include "platform/core/GameObject.h"

#include <cassert>

#include "platform/core/Engine.h"
#include "platform/core/Layers.h"

namespace rv {

GameObject::GameObject(Engine& engine, Scene& scene, std::string name, std::uint64_t serial)
    : engine_(&engine), scene_(&scene), transform_(*this), name_(std::move(name)), serial_(serial) {}

GameObject::~GameObject() { components_.clear(); }

void GameObject::setLayer(int layer) {
  assert(layer >= 0 && layer < Layers::COUNT);
  if (layer >= 0 && layer < Layers::COUNT) layer_ = layer;
}

void GameObject::setLayerRecursively(int layer) {
  setLayer(layer);
  for (Transform* c : transform_.children()) c->gameObject().setLayerRecursively(layer);
}

void GameObject::setActive(bool active) {
  if (activeSelf_ == active) return;
  activeSelf_ = active;
  refreshActiveInHierarchy();
}

void GameObject::onParentChanged() { refreshActiveInHierarchy(); }

void GameObject::refreshActiveInHierarchy() {
  const Transform* p = transform_.parent();
  const bool now = activeSelf_ && (!p || p->gameObject().activeInHierarchy_);
  if (now != activeInHierarchy_) engine_->objectActivityChanged(*this);
}

Component* GameObject::attach(std::unique_ptr<Component> component) {
  assert(component && !component->owner_);
  Component* c = component.get();
  c->owner_ = this;
  components_.push_back(std::move(component));
  forgetFound();
  engine_->componentAttached(*c);
  return c;
}

}  // namespace rv
