#pragma once

namespace rivora {

/// The device services beside adverts: launch timing, the screen's physical size, the store rating and the
/// analytics events. The desktop build has no analytics or display service: the events are accepted and only
/// logged at debug level, and the screen answers a fixed landscape phone of 6 × 3 inches.
class Platform {
 public:
  Platform() = delete;

  /// Desktop screen size, cm (6 × 3 inches).
  static constexpr float desktopScreenWidth = 15.24f;
  static constexpr float desktopScreenHeight = 7.62f;
  /// The splash waits at least this long, s, so that it is seen for a moment even when nothing has to load.
  static constexpr float minLaunchWaitTime = 0.1f;

  static bool isInit;
  /// How long the splash waits before the menu, s. A device asks its launcher; the desktop has nothing to wait for.
  static float lanuchWaitTime;
  /// The splash's fake loading bar has run out; set by the start scene.
  static bool hasWaitFakeLoadingOver;

  /// Once per process; later calls do nothing.
  static void init();
  /// Physical screen width and height, cm.
  static float getScreenWidth();
  static float getScreenHeight();
  /// Opens the game's store page so that the player can rate it.
  static void rating();

  // --- analytics events ---
  static void flurryEvent_onRetryTime(int levelID);
  static void flurryEvent_onLogLevelSecondDay(int levelID);
  static void flurryEvent_onLogMotoLevel(int motoID, int motoLevel);

  /// Back to the process-start state (tests).
  static void reset();
};

}  // namespace rivora
