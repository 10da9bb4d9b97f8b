// A material (.mat.json): shader, colours, textures and their tiling.
#include "FuzzBuild.h"
#include "FuzzSupport.h"
#include "platform/resources/Material.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  rivora::fuzz::quietLog();
  (void)rv::Material::parse(rivora::fuzz::text(data, size), "materials/Fuzz.mat.json",
                            rivora::fuzz::gameTypes().store);
  return 0;
}
