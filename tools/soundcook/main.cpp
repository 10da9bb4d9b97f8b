// soundcook: synthesises the game's sound clips into the cooked content folder (see SoundCooker.h).
//
//   soundcook --definitions content/sounds --out build/content [--stamp FILE]
#include <cstdio>
#include <fstream>
#include <string>

#include "platform/core/Log.h"
#include "soundcook/SoundCooker.h"

int main(int argc, char** argv) {
  using namespace rivora::soundcook;
  std::string definitions, out, stamp;
  for (int i = 1; i < argc; ++i) {
    const std::string a = argv[i];
    auto value = [&](std::string& into) {
      if (i + 1 >= argc) return false;
      into = argv[++i];
      return true;
    };
    if (a == "--definitions" && value(definitions)) continue;
    if (a == "--out" && value(out)) continue;
    if (a == "--stamp" && value(stamp)) continue;
    definitions.clear();
    break;
  }
  if (definitions.empty() || out.empty()) {
    std::fprintf(stderr,
                 "usage: soundcook --definitions DIR --out DIR [--stamp FILE]\n"
                 "  --definitions DIR  the sound definitions (content/sounds)\n"
                 "  --out DIR          the cooked content folder\n"
                 "  --stamp FILE       touch FILE when the cook succeeded (for the build)\n");
    return 2;
  }
  const SoundCookResult r = SoundCooker::cook(definitions, out);
  for (const std::string& e : r.errors) rv::Log::error(e);
  if (!r.ok()) return 1;
  float total = 0.f;
  for (const auto& c : r.clips) total += c.seconds;
  std::printf("soundcook: %zu clips, %.1f s of sound\n", r.clips.size(), static_cast<double>(total));
  if (!stamp.empty()) {
    std::ofstream s(stamp, std::ios::trunc);
    s << "sounds cooked\n";
  }
  return 0;
}
