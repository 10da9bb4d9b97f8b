// uicook: paints the interface art into the cooked content folder (see UiCooker.h).
//
//   uicook --out build/content [--stamp FILE] [--preview FILE]
#include <cstdio>
#include <fstream>
#include <string>

#include "platform/core/Log.h"
#include "uicook/UiCooker.h"

int main(int argc, char** argv) {
  using namespace rivora::uicook;
  std::string out, stamp, preview;
  bool bad = false;
  for (int i = 1; i < argc; ++i) {
    const std::string a = argv[i];
    if ((a == "--out" || a == "--stamp" || a == "--preview") && i + 1 < argc) {
      (a == "--out" ? out : (a == "--stamp" ? stamp : preview)) = argv[++i];
      continue;
    }
    bad = true;
  }
  if (bad || out.empty()) {
    std::fprintf(stderr,
                 "usage: uicook --out DIR [--stamp FILE] [--preview FILE]\n"
                 "  --out DIR     the cooked content folder\n"
                 "  --stamp FILE    touch FILE when the cook succeeded (for the build)\n"
                 "  --preview FILE  also write the atlas over a dark and a light backdrop, to look at\n");
    return 2;
  }
  const UiCookResult r = UiCooker::cook(out, preview);
  for (const std::string& e : r.errors) rv::Log::error(e);
  if (!r.ok()) return 1;
  std::printf("uicook: %d sprites in a %d x %d atlas, %zu files\n", r.sprites, r.atlasWidth, r.atlasHeight, r.files.size());
  if (!stamp.empty()) {
    std::ofstream s(stamp, std::ios::trunc);
    s << "interface art cooked\n";
  }
  return 0;
}
