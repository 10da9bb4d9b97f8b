// A sprite atlas (.atlas.json): its image reference and every sprite's rectangle and borders.
#include "FuzzBuild.h"
#include "FuzzSupport.h"
#include "platform/ui/UIAtlas.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  rivora::fuzz::quietLog();
  (void)rv::UIAtlas::parse(rivora::fuzz::text(data, size), "UI/atlases/Fuzz.atlas.json",
                           rivora::fuzz::gameTypes().store);
  return 0;
}
