#pragma once
#include <filesystem>

#include "sim/RaceView.h"

namespace rv {
class PrefsStore;
class Window;
}  // namespace rv

namespace rivora {

/// The game window as the player's display settings ask for it: window, borderless full screen or full screen,
/// the resolution (the default window, or the desktop's size when empty) and vsync. Read before the window opens,
/// which is before the saved progress is bound, so straight from the settings file.
class DisplaySettings {
 public:
  DisplaySettings() = delete;

  /// From `store` (null: the defaults).
  static RaceView::Settings window(const rv::PrefsStore* store);
  /// From the settings file of `saveDir`, read without changing it.
  static RaceView::Settings window(const std::filesystem::path& saveDir);
  /// Changes the running window to the settings in the game's plain store; false when nothing changed.
  static bool applyTo(rv::Window& window);
};

}  // namespace rivora
