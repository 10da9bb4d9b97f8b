#pragma once
#include <cstdint>
#include <filesystem>
#include <memory>
#include <optional>
#include <string_view>

namespace rv {
class Texture;
}

namespace rivora {

/// The app's own files folder, where the advert component stores the pictures of the apps it promotes (on a phone
/// the app's private files directory; on the desktop `files` in the save folder, set by the program at start-up).
/// A picture path that comes with a banner is outside input: it is used only when it lies inside this folder.
class AppFiles {
 public:
  AppFiles() = delete;
  /// Largest picture read, bytes.
  static constexpr std::uintmax_t maxImageBytes = 8u * 1024 * 1024;

  /// Empty: no folder, so no picture path is accepted.
  static std::filesystem::path folder;

  /// The file `path` names (relative paths are taken under the folder), when it is an existing regular file inside
  /// the folder: no ".." part, no absolute path elsewhere, and no symbolic link (of the file or a folder on its way)
  /// that leads out of it. Nothing otherwise.
  static std::optional<std::filesystem::path> resolve(std::string_view path);
};

namespace AddOn {

/// Small helpers the advert component's pictures go through.
class Utils {
 public:
  Utils() = delete;
  /// The picture at `path` decoded now: nothing when the path is absent, outside the app's files folder
  /// (AppFiles::resolve), the file is missing or too large, or it does not decode (logged, without the path's text
  /// above debug).
  static std::shared_ptr<rv::Texture> GetTextureFromPath(std::string_view path);
};

}  // namespace AddOn
}  // namespace rivora
