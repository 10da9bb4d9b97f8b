#pragma once

namespace rv {

class ComponentRegistry;
class Engine;
class Resources;

/// Lets `Engine::loadScene(name)` load every scene that has a file `scenes/<name>.scene.json` in the store (see
/// SceneFileSource). The store and the registry must outlive the engine's use of the resolver.
void installSceneResolver(Engine& engine, Resources& store, const ComponentRegistry& registry);

}  // namespace rv
