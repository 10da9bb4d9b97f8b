#include "core/AssetBuild.h"

#include <memory>

#include "core/ContentCheck.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/Scene.h"
#include "platform/resources/Prefab.h"
#include "platform/resources/PrefabInstantiator.h"
#include "platform/resources/Resources.h"
#include "platform/resources/SceneFileSource.h"

namespace rivora {

std::vector<std::string> AssetBuild::prefabErrors(const std::string& bytes, const std::filesystem::path& file,
                                                  rv::Resources& store, const rv::ComponentRegistry& registry) {
  bool built = true;
  std::vector<std::string> errors = ContentCheck::loggedErrors([&] {
    rv::Engine engine;
    engine.setResources(&store);
    engine.setRegistry(&registry);
    std::shared_ptr<rv::Prefab> prefab = rv::Prefab::parse(bytes, file, store);
    engine.beginConstruction();
    rv::GameObject* root = prefab ? rv::PrefabInstantiator(engine, registry, store).instantiate(*prefab) : nullptr;
    if (root) engine.destroy(root);
    engine.endConstruction();
    built = prefab && root;
  });
  if (!built && errors.empty()) errors.push_back(file.string() + ": /: does not build");
  return errors;
}

std::vector<std::string> AssetBuild::sceneErrors(const std::string& path, rv::Resources& store,
                                                 const rv::ComponentRegistry& registry) {
  bool built = true;
  std::vector<std::string> errors = ContentCheck::loggedErrors([&] {
    rv::Engine engine;
    engine.setResources(&store);
    engine.setRegistry(&registry);
    rv::SceneFileSource source(store, registry, path);
    engine.beginConstruction();
    for (int step = 0; step < source.prepareSteps(); ++step) source.prepare(step);
    built = source.build(engine);
    std::vector<rv::GameObject*> roots;
    engine.activeScene().roots(roots);
    for (rv::GameObject* root : roots) engine.destroy(root);
    engine.endConstruction();
  });
  if (!built && errors.empty()) errors.push_back(path + ": /: does not build");
  return errors;
}

}  // namespace rivora
