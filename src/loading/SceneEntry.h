#pragma once

namespace rivora {

/// The start of a scene that comes up under the loading overlay (FakeLoading). When the overlay has counted to
/// 100 % it hands over to the scene's entry and removes itself: in a race the entry is the rider introduction
/// (UIBikerShow), and the main menu's start (`MainMenuGameControl.init`, after the platform's wait) will be the
/// menu's. The loading layer owns this interface so that it reaches none of the scenes above it: the menu and the
/// race call down into `Loading::loadLevel`, and the overlay calls back up only through here.
///
/// The entry registers itself as `current` for its life; a scene without one just loses its overlay.
class SceneEntry {
 public:
  /// The entry of the running scene, or null.
  static SceneEntry* current;

  /// The overlay has counted to 100 %: the scene continues into its own start.
  virtual void autoContinue() = 0;

 protected:
  ~SceneEntry() = default;
};

}  // namespace rivora
