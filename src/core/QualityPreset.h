#pragma once

namespace rivora {

/// What a quality preset draws. "high" is the game as it draws without presets; the lower ones leave out the
/// player's blob shadow, skid marks and tree cards, draw fewer particles and see less far.
struct QualityPreset {
  bool shadows = true;
  float particles = 1.f;     ///< fraction of each particle system's particle budget
  bool skidMarks = true;
  float drawDistance = 1.f;  ///< fraction of the cameras' far plane and per-layer draw distances
  bool treeCards = true;

  /// Preset `index` (GameSettings::Low..High; anything else: high).
  static const QualityPreset& of(int index);
  /// The preset in force: the chosen one, or the measured one under "auto".
  static int currentIndex();
  /// The render scale in force, 0.5..1: the setting's, or the measured one under "auto".
  static float currentRenderScale();
};

}  // namespace rivora
