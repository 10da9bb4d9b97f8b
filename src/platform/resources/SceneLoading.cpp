#include "platform/resources/SceneLoading.h"

#include "platform/core/Engine.h"
#include "platform/resources/Resources.h"
#include "platform/resources/SceneAsset.h"
#include "platform/resources/SceneFileSource.h"

namespace rv {

void installSceneResolver(Engine& engine, Resources& store, const ComponentRegistry& registry) {
  engine.setSceneResolver([&store, &registry](std::string_view name) -> std::unique_ptr<SceneSource> {
    // Scene names are plain names, not paths: "Menu", not "../Menu".
    if (name.empty() || name.find('/') != std::string_view::npos || name == "." || name == "..") return nullptr;
    std::string path = "scenes/" + std::string(name);
    if (!store.exists(typeid(SceneAsset), path)) return nullptr;
    return std::make_unique<SceneFileSource>(store, registry, std::move(path));
  });
}

}  // namespace rv
