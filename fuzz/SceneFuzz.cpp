// A scene file (.scene.json): parsed (render settings and the assets it names), then its object roots built as a
// scene load builds them, without waking anything.
#include "FuzzBuild.h"
#include "FuzzSupport.h"
#include "platform/resources/PrefabInstantiator.h"
#include "platform/resources/SceneAsset.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  rivora::fuzz::quietLog();
  rivora::fuzz::GameTypes& types = rivora::fuzz::gameTypes();
  std::shared_ptr<rv::SceneAsset> scene = rv::SceneAsset::parse(rivora::fuzz::text(data, size),
                                                                "scenes/Fuzz.scene.json");
  if (!scene) return 0;
  rivora::fuzz::buildWithoutWaking([&](rv::Engine& engine) {
    rv::PrefabInstantiator(engine, types.registry, types.store).instantiateRoots(scene->objects(), scene->source(),
                                                                                 "/objects");
  });
  return 0;
}
