#include "core/AchievementData.h"

#include <algorithm>
#include <vector>

#include "core/Util.h"
#include "platform/core/Log.h"
#include "platform/resources/Resources.h"
#include "platform/resources/TextAsset.h"

namespace rivora {

std::shared_ptr<rv::TextAsset> AchievementData::achievementOriginData;
std::string AchievementData::achievementData;
std::array<AchievementStruct, AchievementData::achievementCount> AchievementData::achievementItems;

namespace {

constexpr std::size_t kFieldCount = 5;

std::vector<std::int32_t> numbers(const std::string& field, bool list, bool& broken) {
  std::vector<std::int32_t> out;
  const std::vector<std::string> parts = list ? Util::split(field, '-') : std::vector<std::string>{field};
  for (const std::string& part : parts) {
    int value = 0;
    if (!Util::parseInt(part, value)) broken = true;
    out.push_back(value);
  }
  return out;
}

AchievementStruct parseRow(const TextLine* line, int id) {
  AchievementStruct a;
  a.id = id;
  if (!line) {
    rv::Log::error(AchievementData::resourcePath, ": no row for achievement ", id, "; it has no steps");
    a.achieveValue = {0};
    a.reward = {0};
    return a;
  }
  std::vector<std::string> fields = Util::split(line->text, ',');
  const bool shortRow = fields.size() < kFieldCount;
  fields.resize(std::max(fields.size(), kFieldCount));
  bool broken = shortRow;
  if (!Util::parseInt(fields[1], a.num)) broken = true;
  const bool list = a.num >= 2;
  a.achieveValue = numbers(fields[2], list, broken);
  a.content = fields[3];
  a.reward = numbers(fields[4], list, broken);

  const int where = line->number;
  if (broken) {
    rv::Log::error(AchievementData::resourcePath, " line ", where, ": achievement ", id,
                   " has missing or unreadable fields; they are taken as 0");
  }
  // The menu indexes both lists by step up to num: keep every such index inside them.
  if (a.reward.size() < a.achieveValue.size()) {
    rv::Log::error(AchievementData::resourcePath, " line ", where, ": achievement ", id, " has ",
                   a.achieveValue.size(), " thresholds but ", a.reward.size(), " rewards; the missing rewards are 0");
    a.reward.resize(a.achieveValue.size(), 0);
  }
  if (a.num > static_cast<int>(a.achieveValue.size())) {
    rv::Log::error(AchievementData::resourcePath, " line ", where, ": achievement ", id, " claims ", a.num,
                   " steps but gives ", a.achieveValue.size(), " thresholds; it has ", a.achieveValue.size());
    a.num = static_cast<int>(a.achieveValue.size());
  }
  return a;
}

}  // namespace

void AchievementData::init(rv::Resources& resources) {
  achievementOriginData = resources.load<rv::TextAsset>(resourcePath);
  if (achievementOriginData) {
    achievementData = achievementOriginData->text();
  } else {
    achievementData.clear();
    rv::Log::error(resourcePath, ": missing text resource; no achievement can be reached");
  }
  achievementOriginData.reset();
  resources.unloadUnusedAssets();
}

void AchievementData::getAchievementData() {
  const std::vector<TextLine> lines = Util::splitNumbered(achievementData);
  for (int i = 0; i < achievementCount; ++i) {
    const std::size_t row = static_cast<std::size_t>(i + 1);
    achievementItems[static_cast<std::size_t>(i)] = parseRow(row < lines.size() ? &lines[row] : nullptr, i + 1);
  }
}

void AchievementData::reset() {
  achievementOriginData.reset();
  achievementData.clear();
  achievementItems.fill(AchievementStruct{});
}

}  // namespace rivora
