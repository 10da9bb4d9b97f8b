#pragma once
#include <array>
#include <memory>
#include <string>

#include "core/AchievementStruct.h"

namespace rv {
class Resources;
class TextAsset;
}  // namespace rv

namespace rivora {

/// The achievements, read from the text resource "gameData/achievementData": a header line, then line n describes
/// achievement n as `<unused>,num,thresholds,content,rewards`, where thresholds and rewards are '-'-joined lists when
/// num >= 2 and single integers otherwise. An achievement's meaning is fixed by its position: 0 daily bonuses
/// collected, 1 best speed, 2 minutes played, 3 races finished, 4 race money won, 5 bikes owned, 6 colours bought,
/// 7 upgrades started.
///
/// Every record comes out safe to index by step: when the row gives fewer rewards than thresholds the missing
/// rewards are 0, and `num` is never more than the thresholds given (both reported; check-content finds them).
class AchievementData {
 public:
  AchievementData() = delete;

  static constexpr const char* resourcePath = "gameData/achievementData";
  static constexpr int achievementCount = 8;

  /// The resource, held only while loading.
  static std::shared_ptr<rv::TextAsset> achievementOriginData;
  static std::string achievementData;
  /// Index = achievement id - 1; filled by getAchievementData.
  static std::array<AchievementStruct, achievementCount> achievementItems;

  /// Loads the text into `achievementData` and releases the resource at once; missing: empty, logged.
  static void init(rv::Resources& resources);
  /// Fills all 8 records from lines 1..8.
  static void getAchievementData();

  /// Empties the text and the records (tests).
  static void reset();
};

}  // namespace rivora
