// A UI panel (.panel.json): the widget toolkit's object trees, loaded as prefabs; building one reads every widget's
// fields, its atlas and font references and its animation clips.
#include "FuzzBuild.h"
#include "FuzzSupport.h"
#include "platform/resources/Prefab.h"
#include "platform/resources/PrefabInstantiator.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  rivora::fuzz::quietLog();
  rivora::fuzz::GameTypes& types = rivora::fuzz::gameTypes();
  std::shared_ptr<rv::Prefab> panel = rv::Prefab::parse(rivora::fuzz::text(data, size), "UI/Fuzz.panel.json",
                                                        types.store);
  if (!panel) return 0;
  rivora::fuzz::buildWithoutWaking([&](rv::Engine& engine) {
    rv::PrefabInstantiator(engine, types.registry, types.store).instantiate(*panel);
  });
  return 0;
}
