// The achievement table (gameData/achievementData).
#include "FuzzSupport.h"
#include "core/AchievementData.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  using rivora::AchievementData;
  rivora::fuzz::quietLog();
  AchievementData::achievementData = rivora::fuzz::text(data, size);
  AchievementData::getAchievementData();
  // The menu indexes both lists of each achievement by step up to num.
  for (const auto& a : AchievementData::achievementItems)
    for (int step = 0; step < a.num; ++step)
      if (static_cast<std::size_t>(step) >= a.achieveValue.size() || static_cast<std::size_t>(step) >= a.reward.size())
        __builtin_trap();
  return 0;
}
