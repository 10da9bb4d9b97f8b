#pragma once
#include <filesystem>
#include <string>
#include <vector>

namespace rivora::soundcook {

struct SoundCookResult {
  std::vector<std::string> errors;
  struct Clip {
    std::string path;
    float seconds = 0.f;
  };
  std::vector<Clip> clips;
  bool ok() const { return errors.empty(); }
};

/// Cooks content/sounds (sounds.json and engines/) into the cooked content folder as mono 16-bit WAV:
/// sounds/engine/<set>_idle|_low|_high, every effect and every music loop at its `out` path. The same definitions
/// always give the same bytes.
class SoundCooker {
 public:
  static SoundCookResult cook(const std::filesystem::path& definitions, const std::filesystem::path& out);
};

}  // namespace rivora::soundcook
