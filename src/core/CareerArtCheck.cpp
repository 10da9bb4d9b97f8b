#include "core/CareerArtCheck.h"

#include "core/TrackData.h"
#include "platform/core/Log.h"
#include "platform/resources/DefaultLoaders.h"
#include "platform/resources/Resources.h"
#include "platform/resources/Texture.h"

namespace rivora {

std::vector<std::string> CareerArtCheck::textureNames() {
  std::vector<std::string> names;
  for (int i = 1; i <= TrackData::trackCount; ++i) names.push_back("UITexture/citys/city" + std::to_string(i));
  for (const char* n : {"Normal", "KnockOut", "TimeLimit", "goldCup", "silverCup", "bronzeCup", "locked_achievement",
                        "unlock_achievement"})
    names.push_back(std::string("UITexture/") + n);
  return names;
}

ContentReport CareerArtCheck::check(const std::filesystem::path& cookedRoot, const std::filesystem::path& contentRoot) {
  ContentReport report;
  report.file = (cookedRoot / "UITexture").string();
  rv::Resources store(cookedRoot, contentRoot);
  rv::registerDefaultLoaders(store);
  const std::vector<std::string> names = textureNames();
  {
    // The loader's own message for a missing file would only repeat the report's.
    rv::LogCapture quiet;
    for (const std::string& name : names) {
      const std::shared_ptr<rv::Texture> t = store.load<rv::Texture>(name);
      if (!t) {
        report.add(0, "\"" + name + "\" is missing (the interface cooker paints it)");
      } else if (t->width() <= 0 || t->height() <= 0 || t->pixels().empty()) {
        report.add(0, "\"" + name + "\" does not decode to a picture");
      }
    }
  }
  report.summary = "career art: " + std::to_string(names.size() - report.problems.size()) + " of " +
                   std::to_string(names.size()) + " textures";
  return report;
}

}  // namespace rivora
