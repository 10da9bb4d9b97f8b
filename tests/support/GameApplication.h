#pragma once
#include <cstdint>
#include <filesystem>
#include <memory>
#include <optional>

#include "GameModule.h"
#include "platform/app/Application.h"
#include "platform/app/CommandLine.h"

namespace rivora::test {

/// The game's application over the build's content folders, saving into `saveDir`, with the game's components and
/// scenes registered as the rivora executable does; `content` replaces the source content root (--content).
inline std::unique_ptr<rv::Application> gameApplication(const std::filesystem::path& saveDir,
                                                        std::optional<std::uint64_t> seed = {},
                                                        std::optional<std::filesystem::path> content = {}) {
  rv::GlobalOptions global;
  global.saveDir = saveDir;
  global.seed = seed;
  global.content = std::move(content);
  auto app = std::make_unique<rv::Application>(rv::Application::settingsFrom(global));
  registerGame(*app);
  return app;
}

}  // namespace rivora::test
