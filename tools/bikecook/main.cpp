// bikecook: cooks the bike definitions into the cooked content folder (see BikeCooker.h).
//
//   bikecook --definitions content/bikes/bikes.json --out build/content [--stamp FILE]
#include <cstdio>
#include <string>

#include "bikecook/BikeCooker.h"
#include "cook/CookArguments.h"
#include "platform/core/Log.h"

namespace {

int cook(int argc, char** argv) {
  using namespace rivora::bikecook;
  using rivora::cook::CookArguments;
  std::string definitions, out, stamp;
  if (!CookArguments::parse(argc, argv, {{"--definitions", &definitions}, {"--out", &out}, {"--stamp", &stamp}}) ||
      definitions.empty() || out.empty())
    return CookArguments::usage(
        "usage: bikecook --definitions FILE --out DIR [--stamp FILE]\n"
        "  --definitions FILE  the bike definitions (content/bikes/bikes.json)\n"
        "  --out DIR           the cooked content folder\n"
        "  --stamp FILE        touch FILE when the cook succeeded (for the build)\n");

  const BikeCookResult r = BikeCooker::cook(definitions, out);
  for (const std::string& e : r.errors) rv::Log::error(e);
  if (!r.ok()) return 1;
  std::printf("%-7s %-10s %9s %13s %12s\n", "bike", "style", "triangles", "front rest m", "rear rest m");
  for (const BikeSummary& b : r.bikes)
    std::printf("%-7s %-10s %9d %13.3f %12.3f\n", b.name.c_str(), b.style.c_str(), b.triangles, b.restTravel[0],
                b.restTravel[1]);
  return CookArguments::finish(stamp, "bikes cooked");
}

}  // namespace

int main(int argc, char** argv) { return rivora::cook::CookArguments::guarded("bikecook", cook, argc, argv); }
