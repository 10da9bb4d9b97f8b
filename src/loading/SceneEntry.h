#pragma once

namespace rivora {

/// The start of a scene that comes up under the loading overlay (FakeLoading). When the overlay has counted to
/// 100 % it hands over to the scene's entry and removes itself: in a race the entry is the rider introduction
/// (UIBikerShow), in the main menu the menu's start (`MainMenuGameControl.init`, once the platform's launch wait is
/// over). On the home page the overlay has nothing to wait for and goes at once, telling the entry so. The loading layer owns this interface so that it reaches none of the scenes above it: the menu and the
/// race call down into `Loading::loadLevel`, and the overlay calls back up only through here.
///
/// The entry registers itself as `current` for its life; a scene without one just loses its overlay.
class SceneEntry {
 public:
  /// The entry of the running scene, or null.
  static SceneEntry* current;

  /// The overlay has counted to 100 %: the scene continues into its own start.
  virtual void autoContinue() = 0;
  /// The overlay went at its start without counting, because the scene's state needs no wait (the menu's home
  /// page, or no state yet on the first menu of the process). The menu opens its first panel here when it came back
  /// from another scene (the headset mode, or a race left for the home page): then no launch wait of its own does.
  virtual void overlaySkipped() {}

 protected:
  ~SceneEntry() = default;
};

}  // namespace rivora
