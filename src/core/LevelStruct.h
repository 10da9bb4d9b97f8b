#pragma once
#include <cstdint>

namespace rivora {

/// One career level as the level table gives it. Only the lap or interval field of the level's own race rule is
/// filled; the other two stay 0.
struct LevelStruct {
  std::int32_t levelID = 0;          ///< level number, 1..67
  std::int32_t difficulty = 0;       ///< AI difficulty of a career race, 1..3
  std::int32_t trackID = 0;          ///< index into the track catalogue
  std::int32_t raceType = 0;         ///< a PlayMethod value: 1 lap race, 2 knock-out, 3 time trial
  std::int32_t lapsInNormal = 0;     ///< laps of a lap race
  std::int32_t timePerKnockOut = 0;  ///< seconds between two knock-outs
  std::int32_t lapsInTimeTrail = 0;  ///< laps of a time trial
  std::int32_t rewardMoney = 0;      ///< base prize money before the rank's ratio

  bool operator==(const LevelStruct&) const = default;
};

}  // namespace rivora
