// A prefab file (.prefab.json): parsed, then built as the game builds it, every component read and every node
// reference resolved, without waking anything.
#include "FuzzBuild.h"
#include "FuzzSupport.h"
#include "platform/resources/Prefab.h"
#include "platform/resources/PrefabInstantiator.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  rivora::fuzz::quietLog();
  rivora::fuzz::GameTypes& types = rivora::fuzz::gameTypes();
  std::shared_ptr<rv::Prefab> prefab = rv::Prefab::parse(rivora::fuzz::text(data, size), "fuzz/Fuzz.prefab.json",
                                                         types.store);
  if (!prefab) return 0;
  rivora::fuzz::buildWithoutWaking([&](rv::Engine& engine) {
    rv::PrefabInstantiator(engine, types.registry, types.store).instantiate(*prefab);
  });
  return 0;
}
