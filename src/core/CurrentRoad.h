#pragma once
#include <cstdint>

namespace rivora {

/// A lane of the road: the start lane of each AI rider on a track, and the lane the AI driver follows.
enum class CurrentRoad : std::int32_t {
  Right = 0,
  Mid = 1,
  Left = 2,
};

}  // namespace rivora
