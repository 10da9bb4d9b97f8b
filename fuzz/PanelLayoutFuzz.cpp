// A UI panel of the widget toolkit alone, built, woken and laid out over a few frames: what the panel target does
// not run (anchors, widget geometry, label fitting, grids, scroll views, animations). Panels that use the game's
// own widgets need a race around them; their component types are unknown here, so they do not build.
#include "FuzzSupport.h"
#include "platform/app/EngineModule.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/Scene.h"
#include "platform/resources/ComponentRegistry.h"
#include "platform/resources/Prefab.h"
#include "platform/resources/PrefabInstantiator.h"
#include "platform/resources/Resources.h"

namespace {

struct ToolkitTypes {
  rv::Resources store{RIVORA_FUZZ_COOKED_DIR, RIVORA_FUZZ_CONTENT_DIR};
  rv::ComponentRegistry registry;
  ToolkitTypes() { rv::registerEngine(store, registry); }
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  rivora::fuzz::quietLog();
  static ToolkitTypes types;
  std::shared_ptr<rv::Prefab> panel = rv::Prefab::parse(rivora::fuzz::text(data, size), "UI/Fuzz.panel.json",
                                                        types.store);
  if (!panel) return 0;
  rv::Engine engine;
  engine.setResources(&types.store);
  engine.setRegistry(&types.registry);
  if (!rv::PrefabInstantiator(engine, types.registry, types.store).instantiate(*panel)) return 0;
  for (int i = 0; i < 3; ++i) engine.frame(0.02f);
  return 0;
}
