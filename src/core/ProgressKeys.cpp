#include "core/ProgressKeys.h"

#include <climits>
#include <map>

#include "core/AchievementData.h"
#include "core/GameData.h"

namespace rivora {

namespace {

using Rule = ProgressKeys::Rule;
using Kind = ProgressKeys::Kind;

constexpr std::int64_t intMax = INT_MAX;
constexpr Rule flag{Kind::Int, 0, 1};
constexpr Rule count{Kind::Int, 0, intMax};
/// A day index or last collection that may be "none" (-1).
constexpr Rule dayOrNone{Kind::Int, -1, intMax};
constexpr Rule moment{Kind::Moment, 0, INT64_MAX};
/// Names and best-result entries are short lines.
constexpr Rule line{Kind::Text, 0, 64};

std::map<std::string, Rule, std::less<>> build() {
  std::map<std::string, Rule, std::less<>> r;
  for (const char* k : {GameData::IS_GRAVITY, GameData::HAS_LOG_SECOND_DAY_DATA, GameData::HAS_BUY_SALE,
                        GameData::HAS_SET_FIRST_DATE, GameData::HAS_RATE, GameData::HAS_GET_TODAY_BONUS,
                        GameData::HAS_SHOW_MORE_GAME, GameData::IS_FIRST_PLAY, GameData::IS_ON_SALE,
                        GameData::HAS_CREATE_NAME, GameData::IS_SOUND_ON, GameData::IS_MUSIC_ON,
                        GameData::IS_NOTIFICATION_ON})
    r[k] = flag;
  for (const char* k : {GameData::REWARDVIDEO_COUNT, GameData::MONEY, GameData::GOLD, GameData::UPGRADE_NUM,
                        GameData::BRONZE_CUP_NUM, GameData::SILVER_CUP_NUM, GameData::GOLD_CUP_NUM,
                        GameData::GAME_LENGTH, GameData::COMPLETE_RACE_NUM, GameData::BUY_MOTO_COLOR_NUM,
                        GameData::HAS_MOTO_NUM, GameData::RACE_GET_MONEY, GameData::BEST_SPEED, GameData::BEST_SCORE,
                        GameData::CURRENT_DATE, GameData::FIRST_DATE, GameData::GET_APP_OPEN_DAY})
    r[k] = count;
  r[GameData::CURRENT_PLAYERMOTO] = {Kind::Int, 0, GameData::motoCount - 1};
  // Only the first nine tracks are ever saved as the current one.
  r[GameData::CURRENT_TRACK] = {Kind::Int, 0, 8};
  r[GameData::START_SALE_TIME] = moment;
  r[GameData::PLAYER_NAME] = line;
  r[GameData::GET_BONUS_ALREADY_GET_COUNT] = dayOrNone;
  r[GameData::GET_DAILY_BONUS_DAY] = dayOrNone;
  for (const char* k : {GameData::APP_SHOW_GAME_OPEN, GameData::SHOW_RATE_US_DIALOG, GameData::APP_OPEN_OPEN})
    r[k] = {Kind::Int, 0, intMax, true};
  for (int i = 0; i < GameData::motoCount; ++i) {
    const std::string n = std::to_string(i);
    r["ismoto" + n + "upgrade"] = flag;
    r["moto" + n + "startUpgradeTime"] = moment;
    r["ismotobuy" + n] = flag;
    r["motocolorindex" + n] = {Kind::Int, 0, GameData::colorCount - 1};
    r["motolevel" + n] = {Kind::Int, 1, 6};
    for (int c = 0; c < GameData::colorCount; ++c) r["BuySkin" + n + "_" + std::to_string(c)] = flag;
  }
  for (int c = 0; c < GameData::colorCount; ++c) r["ismoto" + std::to_string(c) + "colorbuy"] = flag;
  for (int i = 0; i < GameData::countLevel; ++i) {
    // Rank 7 is "not raced"; ranks count levels from 1, unlock flags and results from 0.
    r["levelrank" + std::to_string(i + 1)] = {Kind::Int, 1, 7};
    r["islevelunlock" + std::to_string(i)] = flag;
    for (int slot = 0; slot < GameData::topScoreCount; ++slot)
      r["level" + std::to_string(i) + "topScore" + std::to_string(slot)] = line;
  }
  for (int t = 0; t < GameData::tutorialCount; ++t) r["haspasstutorial" + std::to_string(t)] = flag;
  // Steps: the next to collect runs up to "all collected", the reached one from "none" (-1); `rule` narrows both
  // to the achievement's own step count once the table is loaded.
  for (int a = 0; a < GameData::achievementCount; ++a) {
    r["nextachievementget" + std::to_string(a)] = {Kind::Int, 0, 5};
    r["cangetachievement" + std::to_string(a)] = {Kind::Int, -1, 4};
  }
  return r;
}

const std::map<std::string, Rule, std::less<>>& table() {
  static const std::map<std::string, Rule, std::less<>> t = build();
  return t;
}

}  // namespace

std::optional<Rule> ProgressKeys::rule(std::string_view key) {
  const auto& t = table();
  const auto it = t.find(key);
  if (it == t.end()) return std::nullopt;
  Rule r = it->second;
  for (int a = 0; a < GameData::achievementCount; ++a) {
    const int steps = AchievementData::achievementItems[static_cast<std::size_t>(a)].num;
    if (steps <= 0) continue;
    if (key == "nextachievementget" + std::to_string(a)) r.max = steps;
    if (key == "cangetachievement" + std::to_string(a)) r.max = steps - 1;
  }
  return r;
}

const std::vector<std::string>& ProgressKeys::keys() {
  static const std::vector<std::string> all = [] {
    std::vector<std::string> k;
    for (const auto& [name, rule] : table()) k.push_back(name);
    return k;
  }();
  return all;
}

}  // namespace rivora
