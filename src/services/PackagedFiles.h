#pragma once
#include <memory>
#include <string>
#include <string_view>

namespace rv {
class Engine;
class Texture;
}  // namespace rv

namespace rivora {

/// The pictures that ship inside the game's package, in the "files" folder of its packaged assets (the resource
/// folder "StreamingAssets/files/", cooked at build time like the rest of the art).
class PackagedFiles {
 public:
  PackagedFiles() = delete;
  static constexpr const char* folder = "StreamingAssets/files/";

  /// A plain file name: letters, digits, `_`, `-` and `.`, not starting with a dot, at most 64 bytes.
  static bool isFileName(std::string_view name);
  /// The packaged address of `name` as the desktop build has it: "file://" + the packaged assets folder (the cooked
  /// "StreamingAssets") + "/files/" + name.
  static std::string StreamingURL(const rv::Engine& engine, std::string_view name);
  /// The picture `name` ("logo.png"), or null (a debug line) when the name is no plain file name or the file is
  /// not packaged.
  static std::shared_ptr<rv::Texture> request(rv::Engine& engine, std::string_view name);
};

}  // namespace rivora
