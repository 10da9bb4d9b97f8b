#pragma once
#include <cstdint>

namespace rivora {

/// The player's control values of one fixed step as a replay keeps them: exactly the driver input the bike was
/// handed (steering after the race's steering curve, throttle/brake), bit for bit, so a replayed step drives the
/// bike as the recorded one did. The bike layer's record converts to and from it.
struct ReplayStep {
  static constexpr std::uint8_t brakeBit = 1;
  static constexpr std::uint8_t shiftBit = 2;
  static constexpr std::uint8_t brakeInForwardGearBit = 4;
  static constexpr std::uint8_t allBits = brakeBit | shiftBit | brakeInForwardGearBit;

  float steer = 0.f;  ///< −1..1
  float accel = 0.f;  ///< −1..1
  std::uint8_t buttons = 0;

  friend bool operator==(const ReplayStep&, const ReplayStep&) = default;
};

}  // namespace rivora
