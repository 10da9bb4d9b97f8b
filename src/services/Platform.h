#pragma once
#include <filesystem>
#include <optional>
#include <string>

#include "platform/core/Component.h"

namespace rv {
class Texture;
}

namespace rivora {

/// The device services beside adverts: launch timing, the screen's physical size, the device check, the store
/// rating, the screenshot share, quitting and the analytics events. The desktop answers with defaults: the events
/// are accepted and only logged at debug level, the screen is a fixed landscape phone of 6 × 3 inches, the share
/// writes the picture into the cache folder and says where with a toast, and the store opens in the browser.
///
/// Most of it is static. The component is the persistent object named "Platform" that a device's messages are
/// addressed to; the start scene carries it, and a second one (the start scene loaded again) removes itself.
class Platform : public rv::Behaviour<Platform> {
 public:
  Platform() = default;
  Platform(const Platform&) = default;

  /// The live object, or null.
  static Platform* instance;
  static constexpr const char* objectName = "Platform";

  /// Desktop screen size, cm (6 × 3 inches).
  static constexpr float desktopScreenWidth = 15.24f;
  static constexpr float desktopScreenHeight = 7.62f;
  /// The splash waits at least this long, s, so that it is seen for a moment even when nothing has to load.
  static constexpr float minLaunchWaitTime = 0.1f;
  /// Below either the device draws with less detail, MB.
  static constexpr int minSystemMemoryMB = 500;
  static constexpr int minGraphicsMemoryMB = 120;
  /// The shared screenshot's file name in the cache folder.
  static constexpr const char* sharedImageName = "shared img.png";
  static constexpr const char* shareSubject = "Play Rivora";
  static constexpr const char* shareText = "Best simulator rivora!";

  static bool isInit;
  /// How long the splash waits before the menu, s. A device asks its launcher; the desktop has nothing to wait for.
  static float lanuchWaitTime;
  /// The splash's fake loading bar has run out; set by the start scene.
  static bool hasWaitFakeLoadingOver;
  /// The player asked to quit (the exit dialog); the program's main loop ends the run when it sees this.
  static bool quitRequested;
  /// The app's temporary cache folder: `$XDG_CACHE_HOME/rivora`, or `DIR/cache` under `--save-dir DIR`, set by the
  /// program at start-up. Empty (tests, tools): nothing is written.
  static std::filesystem::path cacheFolder;

  /// Once per process; later calls do nothing.
  static void init();
  /// Physical screen width and height, cm.
  static float getScreenWidth();
  static float getScreenHeight();
  /// Opens the game's store page so that the player can rate it; false when it could not be opened.
  static bool rating();

  /// Enough memory for the full detail: at least 500 MB of system and 120 MB of graphics memory. A driver that
  /// does not report its graphics memory (most do not) counts as enough.
  static bool isGoodDevice();

  /// Shares a screenshot: encodes `image` as PNG into "shared img.png" in the cache folder, replacing an older
  /// one, and (the desktop has no share sheet) tells the player where it went with a toast. The path written, or
  /// nothing when there is no picture (a run without rendering) or no cache folder, or the write failed; the
  /// player hears that too.
  static std::optional<std::filesystem::path> shareImage(const rv::Texture* image);

  /// Quits as the player closing the game would: saves the progress, tells the advert bridge, and raises
  /// `quitRequested` for the main loop.
  static void quitGame();

  // --- analytics events ---
  static void flurryEvent_onRetryTime(int levelID);
  static void flurryEvent_onLogLevelSecondDay(int levelID);
  static void flurryEvent_onLogMotoLevel(int motoID, int motoLevel);

  /// Back to the process-start state (tests); the cache folder is kept.
  static void reset();

  /// The first one: `init`, named "Platform" and kept across scene loads. Any later one destroys itself.
  void awake() override;
  void onDestroy() override;
  std::string_view typeName() const override { return "Platform"; }
};

}  // namespace rivora
