#pragma once
#include <cstdint>

namespace rivora {

/// The rule of a race: a lap race, an elimination race, or a race against a clock. `Null` stands for the game's
/// "NULL", a name C++ keeps for itself. The values are the ones the level table stores.
enum class PlayMethod : std::int32_t {
  Null = 0,
  Normal = 1,
  KnockOut = 2,
  TimeTrail = 3,
};

/// The member's name as the results screen shows it to the player ("KnockOut", "TimeTrail", ...).
constexpr const char* playMethodName(PlayMethod method) {
  switch (method) {
    case PlayMethod::Null: return "NULL";
    case PlayMethod::Normal: return "Normal";
    case PlayMethod::KnockOut: return "KnockOut";
    case PlayMethod::TimeTrail: return "TimeTrail";
  }
  return "";
}

}  // namespace rivora
