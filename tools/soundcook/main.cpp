// soundcook: synthesises the game's sound clips into the cooked content folder (see SoundCooker.h).
//
//   soundcook --definitions content/sounds --out build/content [--stamp FILE]
#include <cstdio>
#include <string>

#include "cook/CookArguments.h"
#include "platform/core/Log.h"
#include "soundcook/SoundCooker.h"

namespace {

int cook(int argc, char** argv) {
  using namespace rivora::soundcook;
  using rivora::cook::CookArguments;
  std::string definitions, out, stamp;
  if (!CookArguments::parse(argc, argv, {{"--definitions", &definitions}, {"--out", &out}, {"--stamp", &stamp}}) ||
      definitions.empty() || out.empty())
    return CookArguments::usage(
        "usage: soundcook --definitions DIR --out DIR [--stamp FILE]\n"
        "  --definitions DIR  the sound definitions (content/sounds)\n"
        "  --out DIR          the cooked content folder\n"
        "  --stamp FILE       touch FILE when the cook succeeded (for the build)\n");
  const SoundCookResult r = SoundCooker::cook(definitions, out);
  for (const std::string& e : r.errors) rv::Log::error(e);
  if (!r.ok()) return 1;
  float total = 0.f;
  for (const auto& c : r.clips) total += c.seconds;
  std::printf("soundcook: %zu clips, %.1f s of sound\n", r.clips.size(), static_cast<double>(total));
  return CookArguments::finish(stamp, "sounds cooked");
}

}  // namespace

int main(int argc, char** argv) { return rivora::cook::CookArguments::guarded("soundcook", cook, argc, argv); }
