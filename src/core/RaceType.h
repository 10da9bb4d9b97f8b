#pragma once
#include <cstdint>

namespace rivora {

/// Whether the race was started from the quick race list or from the career map.
enum class RaceType : std::int32_t {
  QuickRace = 0,
  Normal = 1,
};

}  // namespace rivora
