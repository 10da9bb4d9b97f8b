// A track definition (content/tracks/<name>.json), as the track cooker reads it; a drag strip's shared plan comes
// from the shipped content. The reader takes a path, so the input is written to a scratch folder first.
#include <fstream>
#include <string>
#include <vector>

#include "FuzzSupport.h"
#include "trackcook/TrackDefinition.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::filesystem::path file = rivora::fuzz::scratchDir() / "Fuzz.json";
  {
    std::ofstream out(file, std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
  }
  std::vector<std::string> errors;
  const std::filesystem::path shared = std::filesystem::path(RIVORA_FUZZ_CONTENT_DIR) / "tracks" / "shared";
  (void)rivora::trackcook::TrackDefinition::load(file, shared, errors);
  return 0;
}
