#pragma once
#include <memory>
#include <string>
#include <vector>

#include "platform/core/Engine.h"
#include "platform/resources/Asset.h"
#include "platform/resources/SceneAsset.h"

namespace rv {

class ComponentRegistry;
class Resources;

/// Makes a scene from its file `scenes/<Name>.scene.json`.
///
/// Preparation reads the file, then preloads each asset it names, one per step (one per frame in a background
/// load), and holds them until the build. The step count has to be known before the first step (the engine derives
/// the progress from it every frame), so the file is read when the count is first asked for; step 0 only checks
/// that it was. Build instantiates the objects into the active scene and fills its RenderSettings.
class SceneFileSource : public SceneSource {
 public:
  SceneFileSource(Resources& store, const ComponentRegistry& registry, std::string path);

  int prepareSteps() override;
  bool prepare(int step) override;
  bool build(Engine& engine) override;

 private:
  bool readFile();

  Resources& store_;
  const ComponentRegistry& registry_;
  std::string path_;
  bool read_ = false;
  std::shared_ptr<SceneAsset> scene_;
  std::vector<std::shared_ptr<Asset>> preloaded_;
};

}  // namespace rv
