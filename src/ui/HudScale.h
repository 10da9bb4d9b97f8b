#pragma once

namespace rv {
class Transform;
}

namespace rivora {

/// The race HUD at the player's size (the `hudScale` setting): each group of the HUD that hangs on a screen edge
/// or corner (an object under the HUD's root with a UIAnchor) is scaled about its point on the screen's edge (its
/// anchor's offset grows with it), so that a bigger HUD grows away from its edge rather than off the screen; the
/// centre group about the centre. The touch controls keep their size. Applied once, when the HUD wakes.
class HudScale {
 public:
  HudScale() = delete;

  /// Scales the groups under `hudRoot` to `scale` (0.5..2; anything else: 1).
  static void apply(rv::Transform& hudRoot, float scale);
  /// The setting's scale.
  static float fromSettings();
};

}  // namespace rivora
