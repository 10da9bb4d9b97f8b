// A prefab of the engine's own component types alone (physics bodies and colliders, renderers, audio sources,
// particles, animators), built, woken and run for a few fixed steps: what the prefab target does not run. Prefabs
// that use the game's components need a race around them; their types are unknown here, so they do not build.
#include "FuzzSupport.h"
#include "platform/app/EngineModule.h"
#include "platform/core/Engine.h"
#include "platform/resources/ComponentRegistry.h"
#include "platform/resources/Prefab.h"
#include "platform/resources/PrefabInstantiator.h"
#include "platform/resources/Resources.h"

namespace {

struct EngineTypes {
  rv::Resources store{RIVORA_FUZZ_COOKED_DIR, RIVORA_FUZZ_CONTENT_DIR};
  rv::ComponentRegistry registry;
  EngineTypes() { rv::registerEngine(store, registry); }
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  rivora::fuzz::quietLog();
  static EngineTypes types;
  std::shared_ptr<rv::Prefab> prefab = rv::Prefab::parse(rivora::fuzz::text(data, size), "fuzz/Fuzz.prefab.json",
                                                         types.store);
  if (!prefab) return 0;
  rv::Engine engine;
  engine.setResources(&types.store);
  engine.setRegistry(&types.registry);
  if (!rv::PrefabInstantiator(engine, types.registry, types.store).instantiate(*prefab)) return 0;
  for (int i = 0; i < 4; ++i) engine.frame(0.02f);
  return 0;
}
