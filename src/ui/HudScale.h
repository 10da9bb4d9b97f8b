#pragma once

namespace rv {
class Transform;
}

namespace rivora {

/// The race HUD at the player's size (the `hudScale` setting): each group of the HUD that hangs on a screen edge
/// or corner (an object under the HUD's root with a UIAnchor), and the centre group, is scaled about its own place,
/// so that a bigger HUD grows away from its edge rather than off the screen. The touch controls keep their size.
class HudScale {
 public:
  HudScale() = delete;

  /// Scales the groups under `hudRoot` to `scale` (0.5..2; anything else: 1).
  static void apply(rv::Transform& hudRoot, float scale);
  /// The setting's scale.
  static float fromSettings();
};

}  // namespace rivora
