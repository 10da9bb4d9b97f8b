#pragma once
#include <memory>

#include "platform/device/ScriptedHost.h"

namespace rv {
class Application;
}

namespace rivora {

/// A scripted host set up as a phone the game knows: it has the advert class (the default of the setting
/// "classJavaBridge") and the display class, a reward video is always ready and is reported watched as soon as it
/// is shown (`Android_OnRewardClosed` "1" in the next frame), and the display measures 14.4 × 6.5 cm. Drives that
/// run with `--host scripted` play on it; its call log shows what the game asked of the phone. Like the advert
/// component, it keeps a promoted app's picture in the app's files (`promoPicture`, under AppFiles::folder), for the
/// banners a drive pushes.
class ScriptedDevice {
 public:
  ScriptedDevice() = delete;
  static constexpr float screenWidthCm = 14.4f;
  static constexpr float screenHeightCm = 6.5f;
  static constexpr const char* promoPicture = "promo/showcase.png";
  static std::unique_ptr<rv::ScriptedHost> make();
  /// Makes `host` the current one and sets the advert bridge up again on it: the program set it up on the desktop
  /// (dummy adverts and all) before the command's options were read.
  static void install(rv::ScriptedHost& host, rv::Application& app);
};

}  // namespace rivora
