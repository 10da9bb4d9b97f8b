/*
 * Keeps a fixed set of road segments going under the rider by moving them, without creating new
 * ones. start fills the list and records where the segments stand, setRoad moves one segment per
 * call, and setOriginPos shifts them all back together.
 */
#include "vr/VRRoadManager.h"

#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/Transform.h"

namespace rivora {

VRRoadManager* VRRoadManager::instance = nullptr;

void VRRoadManager::awake() { instance = this; }

void VRRoadManager::start() {
  if (road.empty() && !roadPaths.empty()) {
    for (const std::string& path : roadPaths) {
      if (rv::GameObject* o = engine().find(path))
        road.push_back(&o->transform());
      else
        rv::Log::error("VRRoadManager: road: no scene object \"", path, "\"");
    }
  } else if (road.empty()) {
    for (rv::Transform* c : transform().children()) road.push_back(c);
  }
  originPos.clear();
  originPos.reserve(road.size());
  for (const rv::Transform* t : road) originPos.push_back(t->position());
}

void VRRoadManager::onDestroy() {
  // A later manager may have taken over the pointer in awake, so only the current holder clears
  // it.
  if (instance == this) instance = nullptr;
}

void VRRoadManager::setRoad() {
  if (currentIndex < 0 || currentIndex >= static_cast<int>(road.size())) return;
  // With the default 50-unit segments and four in view, the shift is 200.
  road[static_cast<std::size_t>(currentIndex)]->translate(
      rv::Vector3(0.f, 0.f, roadLength * static_cast<float>(visionRoadNum)));
  currentIndex = (currentIndex + 1) % static_cast<int>(road.size());
}

void VRRoadManager::setOriginPos(float deltaPosz) {
  for (rv::Transform* t : road) t->translate(rv::Vector3(0.f, 0.f, -deltaPosz));
}

void VRRoadManager::reset() {
  // Undoes both kinds of shift, since neither touches originPos.
  for (std::size_t i = 0; i < road.size() && i < originPos.size(); ++i) road[i]->setPosition(originPos[i]);
  currentIndex = 0;
}

}  // namespace rivora
