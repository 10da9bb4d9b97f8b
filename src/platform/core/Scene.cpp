#include "platform/core/Scene.h"

#include <utility>

#include "platform/core/GameObject.h"

namespace rv {

Scene::Scene(std::string name) : name_(std::move(name)) {}

Scene::~Scene() {
  // Objects first: their components may still talk to a system (a collider to the physics world) as they go.
  objects_.clear();
  systems_.clear();
}

void Scene::roots(std::vector<GameObject*>& out) const {
  for (auto& o : objects_)
    if (!o->transform().parent()) out.push_back(o.get());
}

void Scene::fixedStepSystems(float dt) {
  for (auto& s : systems_) s.system->fixedStep(dt);
}

void Scene::dispatchSystemEvents() {
  for (auto& s : systems_) s.system->dispatchEvents();
}

}  // namespace rv
