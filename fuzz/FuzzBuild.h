#pragma once
#include <functional>
#include <vector>

#include "GameModule.h"
#include "platform/app/EngineModule.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/Scene.h"
#include "platform/resources/ComponentRegistry.h"
#include "platform/resources/Resources.h"

namespace rivora::fuzz {

/// The store and registry the game starts with: every loader and component type, reading the shipped content (so
/// that a prefab naming a real mesh or material gets it).
struct GameTypes {
  rv::Resources store{RIVORA_FUZZ_COOKED_DIR, RIVORA_FUZZ_CONTENT_DIR};
  rv::ComponentRegistry registry;
  GameTypes() {
    rv::registerEngine(store, registry);
    registerGameComponents(registry);
  }
};

inline GameTypes& gameTypes() {
  static GameTypes types;
  return types;
}

/// Runs `make` in a scratch engine inside one construction and destroys whatever it made before the construction
/// ends: the objects are built and every reference set, as the game would, but nothing awakes, so no game logic
/// runs on a half-checked tree (the same build check-content uses).
inline void buildWithoutWaking(const std::function<void(rv::Engine&)>& make) {
  GameTypes& types = gameTypes();
  rv::Engine engine;
  engine.setResources(&types.store);
  engine.setRegistry(&types.registry);
  engine.beginConstruction();
  make(engine);
  std::vector<rv::GameObject*> roots;
  engine.activeScene().roots(roots);
  for (rv::GameObject* o : roots) engine.destroy(o);
  engine.endConstruction();
}

}  // namespace rivora::fuzz
