#pragma once

namespace rv {
struct CommandContext;
}

namespace rivora {

/// `rivora screenshot --vr [--flat]`: the VR ride, ridden headless for some seconds, then one frame drawn offscreen
/// as the player sees it (both eyes through the lens mesh, or with --flat the single view) and written as PNG.
class VRScreenshot {
 public:
  /// The arguments after `screenshot`, `--vr` among them; the process exit code.
  static int run(rv::CommandContext& context);
};

}  // namespace rivora
