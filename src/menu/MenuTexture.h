#pragma once
#include <memory>
#include <string>
#include <typeinfo>

#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/resources/Resources.h"
#include "platform/resources/Texture.h"

namespace rivora {

/// A menu picture (city, race icon, cup) by resource path; null when the build has none, which leaves its widget
/// without a picture (logged at debug level only: the panel works without it).
inline std::shared_ptr<rv::Texture> menuTexture(rv::Engine& engine, const std::string& path) {
  if (!engine.hasResources()) return nullptr;
  if (!engine.resources().exists(typeid(rv::Texture), path)) {
    rv::Log::debug("MainMenu: no picture \"", path, "\"");
    return nullptr;
  }
  return engine.resources().load<rv::Texture>(path);
}

}  // namespace rivora
