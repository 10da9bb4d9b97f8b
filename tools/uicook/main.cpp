// uicook: paints the interface art into the cooked content folder (see UiCooker.h).
//
//   uicook --out build/content [--tracks content/tracks] [--stamp FILE] [--preview FILE]
#include <cstdio>
#include <string>

#include "cook/CookArguments.h"
#include "platform/core/Log.h"
#include "uicook/UiCooker.h"

namespace {

int cook(int argc, char** argv) {
  using namespace rivora::uicook;
  using rivora::cook::CookArguments;
  std::string out, tracks, stamp, preview;
  if (!CookArguments::parse(argc, argv,
                            {{"--out", &out}, {"--tracks", &tracks}, {"--stamp", &stamp}, {"--preview", &preview}}) ||
      out.empty())
    return CookArguments::usage(
        "usage: uicook --out DIR [--tracks DIR] [--stamp FILE] [--preview FILE]\n"
        "  --out DIR       the cooked content folder\n"
        "  --tracks DIR    the track definitions, for the career cards' city pictures\n"
        "  --stamp FILE    touch FILE when the cook succeeded (for the build)\n"
        "  --preview FILE  also write the atlas over a dark and a light backdrop, to look at\n");
  const UiCookResult r = UiCooker::cook(out, preview, tracks);
  for (const std::string& e : r.errors) rv::Log::error(e);
  if (!r.ok()) return 1;
  std::printf("uicook: %d sprites in a %d x %d atlas, %zu files\n", r.sprites, r.atlasWidth, r.atlasHeight, r.files.size());
  return CookArguments::finish(stamp, "interface art cooked");
}

}  // namespace

int main(int argc, char** argv) { return rivora::cook::CookArguments::guarded("uicook", cook, argc, argv); }
