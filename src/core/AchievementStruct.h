#pragma once
#include <cstdint>
#include <string>
#include <vector>

namespace rivora {

/// One achievement: `num` steps, each with a threshold of its progress counter and a diamond reward.
struct AchievementStruct {
  std::int32_t id = 0;                    ///< 1..8
  std::int32_t num = 0;                   ///< number of steps
  std::vector<std::int32_t> achieveValue; ///< threshold of each step, ascending
  /// Description; its one '(' marks where the menu puts the current threshold.
  std::string content;
  std::vector<std::int32_t> reward;       ///< diamonds of each step
};

}  // namespace rivora
