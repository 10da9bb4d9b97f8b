// A model (.glb): the glTF binary container, its JSON chunk and the accessors the mesh reads.
#include "FuzzSupport.h"
#include "platform/resources/Mesh.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  rivora::fuzz::quietLog();
  (void)rv::Mesh::loadGlb(rivora::fuzz::text(data, size), "models/Fuzz.glb");
  return 0;
}
