#pragma once
#include <array>
#include <memory>
#include <string>

#include "core/LevelStruct.h"

namespace rv {
class Resources;
class TextAsset;
}  // namespace rv

namespace rivora {

/// The career levels, read from the text resource "gameData/levelData": a header line, then line n describes level
/// n as `<unused>,trackID,raceType,lapsInNormal,timePerKnockOut,lapsInTimeTrail,rewardMoney,difficulty`. Only the
/// lap or interval field of the row's own race rule is read.
///
/// The table is shipped content and `rivora check-content` vouches for it; a broken row is still read without a
/// crash (missing or unreadable fields give 0, reported once per row).
class LevelData {
 public:
  LevelData() = delete;

  static constexpr const char* resourcePath = "gameData/levelData";
  static constexpr int levelCount = 67;

  /// The resource, held only while loading.
  static std::shared_ptr<rv::TextAsset> levelOriginData;
  static std::string levelData;
  /// Index = level number - 1; filled by getLevels.
  static std::array<LevelStruct, levelCount> levels;

  /// Loads the text, keeps it in `levelData` and releases the resource at once. A missing resource leaves the text
  /// empty, with an error in the log.
  static void init(rv::Resources& resources);
  /// Builds `levels` from `levelData`: record i from line i + 1, with `levelID` i + 1.
  static void getLevels();
  /// One record straight from line `levelID` (1..67), its `levelID` set to the argument; a number outside 1..67
  /// gives a record of zeros with that `levelID`.
  static LevelStruct getLevel(int levelID);

  /// Empties the text and the records (tests).
  static void reset();
};

}  // namespace rivora
