#include "platform/resources/SceneFileSource.h"

#include <nlohmann/json.hpp>

#include "platform/core/Log.h"
#include "platform/resources/JsonFile.h"
#include "platform/resources/Material.h"
#include "platform/resources/PrefabInstantiator.h"
#include "platform/resources/RenderSettings.h"
#include "platform/resources/Resources.h"

namespace rv {

SceneFileSource::SceneFileSource(Resources& store, const ComponentRegistry& registry, std::string path)
    : store_(store), registry_(registry), path_(std::move(path)) {}

bool SceneFileSource::readFile() {
  if (!read_) {
    read_ = true;
    scene_ = store_.load<SceneAsset>(path_);
    if (!scene_ && store_.locate(typeid(SceneAsset), path_).empty())
      Log::error("scene file \"", path_, "\" not found");  // a bad file has been reported by its loader
  }
  return scene_ != nullptr;
}

int SceneFileSource::prepareSteps() {
  readFile();
  return 1 + (scene_ ? static_cast<int>(scene_->assetUses().size()) : 0);
}

bool SceneFileSource::prepare(int step) {
  if (!readFile()) return false;
  if (step == 0) return true;
  const auto& uses = scene_->assetUses();
  if (step < 0 || step > static_cast<int>(uses.size())) return true;
  const SceneAsset::AssetUse& use = uses[static_cast<std::size_t>(step - 1)];
  // Missing assets are left to the build, which reports them where the file names them.
  if (use.anyType()) {
    for (auto& a : store_.loadEveryType(use.path)) preloaded_.push_back(std::move(a));
  } else if (auto a = store_.load(use.type, use.path)) {
    preloaded_.push_back(std::move(a));
  }
  return true;
}

bool SceneFileSource::build(Engine& engine) {
  if (!readFile()) return false;
  Scene& scene = engine.activeScene();
  RenderSettings& settings = scene.system<RenderSettings>();
  if (scene_->hasAmbientColor()) settings.ambientColor = scene_->ambientColor();
  if (scene_->fog()) settings.fog = *scene_->fog();
  if (scene_->fogColor()) settings.fogColor = *scene_->fogColor();
  if (scene_->fogStart()) settings.fogStart = *scene_->fogStart();
  if (scene_->fogEnd()) settings.fogEnd = *scene_->fogEnd();
  if (!scene_->skyMaterial().empty()) {
    settings.skyMaterial = store_.load<Material>(scene_->skyMaterial());
    if (!settings.skyMaterial) {
      JsonFile::error(scene_->source(), "/renderSettings/skyMaterial",
                      "material \"" + scene_->skyMaterial() + "\" not found or not readable");
      return false;
    }
  }
  const bool ok = PrefabInstantiator(engine, registry_, store_).instantiateRoots(scene_->objects(), scene_->source(),
                                                                                 "/objects");
  preloaded_.clear();
  return ok;
}

}  // namespace rv
