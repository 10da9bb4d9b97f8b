#include "core/LevelData.h"

#include "core/Util.h"
#include "platform/core/Log.h"
#include "platform/resources/Resources.h"
#include "platform/resources/TextAsset.h"

namespace rivora {

std::shared_ptr<rv::TextAsset> LevelData::levelOriginData;
std::string LevelData::levelData;
std::array<LevelStruct, LevelData::levelCount> LevelData::levels;

namespace {

constexpr int kLevelFieldCount = 8;

/// Reads field `index` of a row as an integer; 0 when it is missing or not a number, which `broken` records.
int intField(const std::vector<std::string>& fields, std::size_t index, bool& broken) {
  int value = 0;
  if (index >= fields.size() || !Util::parseInt(fields[index], value)) {
    broken = true;
    return 0;
  }
  return value;
}

LevelStruct parseRow(const TextLine& line, int levelID) {
  const std::vector<std::string> fields = Util::split(line.text, ',');
  bool broken = false;
  LevelStruct level;
  level.levelID = levelID;
  level.trackID = intField(fields, 1, broken);
  level.raceType = intField(fields, 2, broken);
  if (level.raceType == 1) {
    level.lapsInNormal = intField(fields, 3, broken);
  } else if (level.raceType == 2) {
    level.timePerKnockOut = intField(fields, 4, broken);
  } else {
    level.lapsInTimeTrail = intField(fields, 5, broken);
  }
  level.rewardMoney = intField(fields, 6, broken);
  level.difficulty = intField(fields, 7, broken);
  if (broken) {
    rv::Log::error(LevelData::resourcePath, " line ", line.number, ": level ", levelID, " needs ", kLevelFieldCount,
                   " comma-separated fields with whole numbers; unreadable ones are taken as 0");
  }
  return level;
}

}  // namespace

void LevelData::init(rv::Resources& resources) {
  levelOriginData = resources.load<rv::TextAsset>(resourcePath);
  if (levelOriginData) {
    levelData = levelOriginData->text();
  } else {
    levelData.clear();
    rv::Log::error(resourcePath, ": missing text resource; the career has no levels");
  }
  levelOriginData.reset();
  resources.unloadUnusedAssets();
}

void LevelData::getLevels() {
  const std::vector<TextLine> lines = Util::splitNumbered(levelData);
  const int present = static_cast<int>(lines.size()) - 1;
  if (present < levelCount) {
    rv::Log::error(resourcePath, ": ", present < 0 ? 0 : present, " level rows, ", levelCount,
                   " expected; the missing levels are left empty");
  }
  for (int i = 0; i < levelCount; ++i) {
    const std::size_t row = static_cast<std::size_t>(i + 1);
    levels[static_cast<std::size_t>(i)] = row < lines.size() ? parseRow(lines[row], i + 1) : LevelStruct{i + 1};
  }
}

LevelStruct LevelData::getLevel(int levelID) {
  const std::vector<TextLine> lines = Util::splitNumbered(levelData);
  if (levelID < 1 || levelID > levelCount || static_cast<std::size_t>(levelID) >= lines.size()) {
    rv::Log::error(resourcePath, ": no row for level ", levelID);
    return LevelStruct{levelID};
  }
  return parseRow(lines[static_cast<std::size_t>(levelID)], levelID);
}

void LevelData::reset() {
  levelOriginData.reset();
  levelData.clear();
  levels.fill(LevelStruct{});
}

}  // namespace rivora
