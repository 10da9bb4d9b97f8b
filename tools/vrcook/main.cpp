// vrcook: cooks the VR ride's models, textures and materials into the cooked content folder (see VRModels.h).
//
//   vrcook --out build/content [--stamp FILE]
#include <filesystem>
#include <fstream>
#include <string>

#include "cook/CookArguments.h"
#include "platform/core/Log.h"
#include "vrcook/VRModels.h"

namespace {

namespace fs = std::filesystem;

// Creates missing parent folders first, so a name such as "a/b" may carry its own subfolder. A
// failed open leaves the stream in a failed state, so the single test after the write catches that
// too. A folder that can't be created throws instead of returning false.
bool writeFile(const fs::path& file, const void* data, std::size_t size) {
  fs::create_directories(file.parent_path());
  std::ofstream f(file, std::ios::binary | std::ios::trunc);
  f.write(static_cast<const char*>(data), static_cast<std::streamsize>(size));
  if (f) return true;
  rv::Log::error(file.string(), ": cannot be written");
  return false;
}

int cook(int argc, char** argv) {
  using rivora::cook::CookArguments;
  using rivora::vrcook::VRModels;
  std::string out, stamp;
  // Leaving out --out keeps the string empty and ends in the usage text; --stamp may stay empty.
  if (!CookArguments::parse(argc, argv, {{"--out", &out}, {"--stamp", &stamp}}) || out.empty())
    return CookArguments::usage(
        "usage: vrcook --out DIR [--stamp FILE]\n"
        "  --out DIR     the cooked content folder\n"
        "  --stamp FILE  touch FILE when the cook succeeded (for the build)\n");
  const fs::path root(out);
  // &= doesn't short-circuit, so one failed file still lets the remaining ones be tried.
  bool ok = true;
  for (const auto& [name, bytes] : VRModels::models())
    ok &= writeFile(root / (name + ".glb"), bytes.data(), bytes.size());
  for (const auto& [name, json] : VRModels::materials()) {
    const std::string text = json.dump(1) + "\n";
    ok &= writeFile(root / (name + ".mat.json"), text.data(), text.size());
  }
  // The textures bypass writeFile, so their folder is made here.
  fs::create_directories(root / "vr/textures");
  ok &= VRModels::motoBack().writePng(root / "vr/textures/motoBack.png");
  ok &= VRModels::speedLines().writePng(root / "vr/textures/speedLines.png");
  // Must come before finish, which receives the stamp path: a partial cook must not look complete
  // to the build.
  if (!ok) return 1;
  return CookArguments::finish(stamp, "VR ride cooked");
}

}  // namespace

int main(int argc, char** argv) { return rivora::cook::CookArguments::guarded("vrcook", cook, argc, argv); }
