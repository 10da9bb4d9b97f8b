#pragma once
#include <optional>
#include <string>
#include <vector>

namespace rv {
struct CommandContext;
}

namespace rivora {

/// `rivora screenshot --vr [--flat]`: the VR ride, ridden headless for some seconds, then one frame drawn offscreen
/// as the player sees it (both eyes through the lens mesh, or with --flat the single view) and written as PNG.
class VRScreenshot {
 public:
  struct Options {
    float seconds = 3.f;  ///< of riding before the picture
    int width = 1280;     ///< pixels
    int height = 720;
    bool flat = false;
    std::string out;
  };

  /// The arguments after `screenshot` (`--vr` may be among them); nothing, with `error` set, when they are bad.
  static std::optional<Options> parse(const std::vector<std::string>& args, std::string& error);
  /// The arguments after `screenshot`, `--vr` among them; the process exit code.
  static int run(rv::CommandContext& context);
};

}  // namespace rivora
