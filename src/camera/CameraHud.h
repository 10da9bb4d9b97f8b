#pragma once

namespace rivora {

/// What the chase camera needs of the HUD, which sits in the layer above it: the player's steering, which the
/// camera rolls against, and word that a crash shake is over, when the screen fades out until the bike is back on
/// the track. The camera layer owns this view so that it reaches nothing above it: the race HUD (UIPlay)
/// implements it and registers itself as `current` for its life. Without one (test rigs, tools) the camera sees
/// the steering centred and fades nothing.
class CameraHud {
 public:
  /// The HUD of the running scene, or null.
  static CameraHud* current;

  /// The player's steering as the HUD reads it, −1 (full left)..1 (full right).
  virtual float steeringRatio() const = 0;
  /// The crash shake has ended and the camera has left the crashed bike: the screen fades out.
  virtual void setToBlackScreen() = 0;

 protected:
  ~CameraHud() = default;
};

}  // namespace rivora
