#pragma once

namespace rivora {

/// The dust effects the scene's `FXManager` plays. All three share one particle system; the names only decide
/// which flags keep it running.
enum class ParticleType {
  NULL_START = -1,
  BrakeDust = 0,
  ChangeGearDust = 1,
  SandDust = 2,
  NULL_END = 3,
};

/// The number of real effect types (BrakeDust .. SandDust).
inline constexpr int TypeCount = 3;

}  // namespace rivora
