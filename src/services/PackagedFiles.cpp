/*
 * Looks up pictures shipped with the game by bare file name. request checks the name with
 * isFileName, drops a .png ending and asks the engine's resources for the texture; a refused or
 * missing name gives null and a debug line.
 */
#include "services/PackagedFiles.h"

#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/resources/Resources.h"
#include "platform/resources/Texture.h"

namespace rivora {

bool PackagedFiles::isFileName(std::string_view name) {
  if (name.empty() || name.size() > 64 || name.front() == '.') return false;
  for (const char c : name) {
    const bool ok = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '_' ||
                    c == '-' || c == '.';
    // Slashes, backslashes and colons fall outside the set, so a name cannot point into another
    // folder.
    if (!ok) return false;
  }
  return name.find("..") == std::string_view::npos;
}

std::string PackagedFiles::StreamingURL(const rv::Engine& engine, std::string_view name) {
  std::string root = engine.hasResources() ? engine.resources().cookedRoot().string() : std::string();
  return "file://" + root + "/StreamingAssets/files/" + std::string(name);
}

std::shared_ptr<rv::Texture> PackagedFiles::request(rv::Engine& engine, std::string_view name) {
  if (!isFileName(name) || !engine.hasResources()) {
    rv::Log::debug("PackagedFiles: \"", name, "\" is no packaged file name");
    return nullptr;
  }
  std::string stem(name);
  // "logo.png" becomes "logo". The comparison is case-sensitive, so "logo.PNG" keeps its ending
  // and is looked up with it.
  if (stem.size() > 4 && stem.compare(stem.size() - 4, 4, ".png") == 0) stem.resize(stem.size() - 4);
  auto t = engine.resources().load<rv::Texture>(std::string(folder) + stem);
  if (!t) rv::Log::debug("PackagedFiles: ", name, " is not packaged");
  return t;
}

}  // namespace rivora
