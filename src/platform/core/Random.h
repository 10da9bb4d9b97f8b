#pragma once
#include <array>
#include <cstdint>

#include "platform/core/Vector3.h"

namespace rv {

/// Seedable pseudo-random generator (xoshiro128**, seeded through splitmix64) with our own float mapping, so a
/// seed gives the same numbers on every compiler and library version. The engine keeps two: the gameplay one,
/// which everything that can change a race draws from, and a cosmetic one for particles, shake and noise.
class Random {
 public:
  using State = std::array<std::uint32_t, 4>;

  explicit Random(std::uint64_t seed = 0x5EEDu) { setSeed(seed); }

  void setSeed(std::uint64_t seed);
  /// The generator's whole state, to carry a run on from a given point (a replay starts its race where the
  /// recorded one started, whatever was drawn before).
  State state() const { return {s_[0], s_[1], s_[2], s_[3]}; }
  void setState(const State& s) { s_[0] = s[0], s_[1] = s[1], s_[2] = s[2], s_[3] = s[3]; }
  std::uint32_t nextU32();
  /// Integer in [min, max), without modulo bias; `min` when max <= min.
  int range(int min, int max);
  /// Float in [min, max], both ends included.
  float range(float min, float max);
  /// Float in [0, 1], both ends included.
  float value();
  /// A point inside (or on) the unit sphere, uniformly distributed.
  Vector3 insideUnitSphere();

 private:
  std::uint32_t s_[4]{};
};

}  // namespace rv
