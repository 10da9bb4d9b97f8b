// A ghost file is read from the save folder, where anything may have been written: reading it must take any
// bytes, and a run it accepts must decode to as many poses as it claims, each a finite position and a unit
// rotation, and write back to the same bytes.
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "core/GhostRun.h"

namespace {
bool unit(const rv::Quaternion& q) {
  const float n = q.x * q.x + q.y * q.y + q.z * q.z + q.w * q.w;
  return std::isfinite(n) && std::fabs(n - 1.f) < 1e-3f;
}
}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string_view bytes(reinterpret_cast<const char*>(data), size);
  std::string error;
  const std::optional<rivora::GhostRun> run = rivora::GhostRun::decode(bytes, error);
  if (!run) {
    if (error.empty()) __builtin_trap();
    return 0;
  }
  const auto poses = run->decodePoses();
  if (poses.size() != run->steps()) __builtin_trap();
  for (const auto& p : poses)
    if (!std::isfinite(p.position.x) || !std::isfinite(p.position.y) || !std::isfinite(p.position.z) ||
        !unit(p.rotation) || !unit(p.body))
      __builtin_trap();
  if (run->encode() != bytes) __builtin_trap();
  return 0;
}
