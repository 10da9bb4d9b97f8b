#pragma once
#include <filesystem>
#include <functional>
#include <optional>
#include <string>

#include "platform/core/Component.h"
#include "platform/device/HostBridge.h"

namespace rv {
class Texture;
}

namespace rivora {

/// The device services beside adverts: launch timing, the screen's physical size, the device check, the store
/// rating, the screenshot share, quitting and the analytics events. On a device the host's display class
/// ("com.helper.display.DisplayHelper", bound by `init`) gives the screen's size in cm. The desktop answers with
/// defaults: the events are accepted and only logged at debug level, the screen's size comes from the display's
/// pixels and density (`rv::DisplaySize`), or is a landscape phone of 6 × 3 inches when the density is unknown
/// (offscreen and headless runs), the share writes the picture into the cache folder and says where with a toast,
/// and the store opens in the browser.
///
/// Most of it is static. The component is the persistent object named "Platform" that the host's messages are
/// addressed to (`videoReward`, `setVideoButton`, `onFullScreenSmallClosed`); the start scene carries it, and a
/// second one (the start scene loaded again) removes itself. What the messages do to the menu, the menu hangs in
/// `handlers` (this layer cannot reach the menu).
class Platform : public rv::Behaviour<Platform>, public rv::HostMessageReceiver {
 public:
  Platform() = default;
  Platform(const Platform&) = default;

  /// The live object, or null.
  static Platform* instance;
  static constexpr const char* objectName = "Platform";

  /// The host's display class and its static methods.
  static constexpr const char* displayClass = "com.helper.display.DisplayHelper";
  /// Screen size when neither the display class nor the display's density says, cm (6 × 3 inches).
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

  /// What the host's messages do beyond this layer: the menu sets them (MenuDeviceMessages), each looking its
  /// panels up anew. Unset, a message does only its own part (the flush, the flag).
  struct Handlers {
    /// A watched video: pay from the panel that is open, as the menu's rules say (the flush follows).
    std::function<void()> payVideoReward;
    /// After the flush: the reward notice, or the tutorial's refresh.
    std::function<void()> afterVideoReward;
    /// A tutorial step is running.
    std::function<bool()> tutorialStepRunning;
    /// `setVideoButton` changed the flag: the garage's button may follow it.
    std::function<void()> videoButtonChanged;
    /// The full-screen small advert closed: the exit dialog, if open, goes back to its no-advert layout.
    std::function<void()> fullScreenSmallClosed;
  };
  static Handlers handlers;

  /// Once per process; later calls do nothing. On a device (the host has the display class) it binds the display
  /// class and calls its "InitScreenInches" with the current activity.
  static void init();
  /// Whether `init` bound the display class.
  static bool displayBound();
  /// Physical screen width and height, cm: the display class's answer when bound (a positive number), else the
  /// display's pixels over its density, else 15.24 × 7.62.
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

  // --- the host's messages ---
  /// The host reports a watched video: pay (`handlers.payVideoReward`), flush the store, then the notice.
  static void videoReward();
  /// The video button may be pressed when no tutorial step runs and `state` is "1".
  static void setVideoButton(const std::string& state);
  static void onFullScreenSmallClosed();
  bool receiveHostMessage(std::string_view method, const std::string& text) override;

  /// Back to the process-start state (tests); the cache folder and the handlers are kept.
  static void reset();

  /// The first one: `init`, named "Platform" and kept across scene loads. Any later one destroys itself.
  void awake() override;
  void onDestroy() override;
  std::string_view typeName() const override { return "Platform"; }
};

}  // namespace rivora
