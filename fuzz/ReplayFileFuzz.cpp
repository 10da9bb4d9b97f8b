// A replay's bytes inside its seal: the header's JSON and the run-length coded columns. Whatever reads must
// encode to bytes that read back the same.
#include <nlohmann/json.hpp>
#include <string>

#include "FuzzSupport.h"
#include "core/ReplayFile.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  rivora::fuzz::quietLog();
  const rivora::ReplayFile::Read r = rivora::ReplayFile::decode(rivora::fuzz::text(data, size));
  if (!r.replay) {
    if (r.error.empty()) __builtin_trap();
    return 0;
  }
  const rivora::ReplayFile::Read again = rivora::ReplayFile::decode(rivora::ReplayFile::encode(*r.replay));
  if (!again.replay || !(again.replay->frames == r.replay->frames) ||
      again.replay->header.toJson() != r.replay->header.toJson())
    __builtin_trap();
  return 0;
}
