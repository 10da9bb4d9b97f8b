#pragma once
#include <cstdint>

namespace rivora::soundcook {

/// A small repeatable noise source (xorshift32): the same seed gives the same clip on every cook.
class Noise {
 public:
  explicit Noise(std::uint32_t seed) : state_(seed ? seed : 0x2545F491u) {}
  /// Uniform in −1..1.
  float next() {
    state_ ^= state_ << 13;
    state_ ^= state_ >> 17;
    state_ ^= state_ << 5;
    return static_cast<float>(state_ >> 8) * (2.f / 16777216.f) - 1.f;
  }
  /// Uniform in 0..1.
  float unit() { return 0.5f * (next() + 1.f); }

 private:
  std::uint32_t state_;
};

}  // namespace rivora::soundcook
