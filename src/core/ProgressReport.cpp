#include "core/ProgressReport.h"
#include <nlohmann/json.hpp>

#include <algorithm>
#include <optional>
#include <sstream>
#include <vector>

#include "core/GameData.h"

namespace rivora {

namespace {

std::size_t slotOf(int i) { return static_cast<std::size_t>(i); }
const char* onOff(bool on) { return on ? "on" : "off"; }

/// The colours bought for bike `i` (its "BuySkin" keys).
std::vector<int> coloursOwned(int i) {
  std::vector<int> owned;
  for (int c = 0; c < GameData::colorCount; ++c)
    if (GameData::IsBuySkin(i, c)) owned.push_back(c);
  return owned;
}

}  // namespace

ProgressReport::UpgradeClock ProgressReport::upgradeClock;

namespace {

/// Seconds until bike `i`'s running upgrade ends, never below 0; nothing when none runs or no clock is set.
std::optional<std::int64_t> upgradeSecondsLeft(int i) {
  if (!GameData::isMotoUpgrade[slotOf(i)] || !ProgressReport::upgradeClock) return std::nullopt;
  return std::max<std::int64_t>(0, ProgressReport::upgradeClock(i, GameData::startUpgradeTime[slotOf(i)]));
}

}  // namespace

std::string ProgressReport::text() {
  std::ostringstream s;
  s << "money: " << GameData::currentMoney << "\n";
  s << "diamonds: " << GameData::currentGold << "\n";
  s << "cups: " << GameData::goldCupNum << " gold, " << GameData::silverCupNum << " silver, "
    << GameData::bronzeCupNum << " bronze\n";
  s << "bikes owned:";
  for (int i = 0; i < GameData::motoCount; ++i) {
    if (!GameData::isMotoBuy[slotOf(i)]) continue;
    s << " " << i << " (level " << GameData::motoLevel[slotOf(i)] << ", colour " << GameData::motoColorIndex[slotOf(i)]
      << (GameData::isMotoUpgrade[slotOf(i)] ? ", upgrading" : "") << ")";
  }
  s << "\nbikes:";
  for (int i = 0; i < GameData::motoCount; ++i) {
    s << "\n  bike " << i << ": " << (GameData::isMotoBuy[slotOf(i)] ? "owned" : "not owned") << ", level "
      << GameData::motoLevel[slotOf(i)] << ", colours owned";
    const std::vector<int> owned = coloursOwned(i);
    if (owned.empty()) s << " none";
    for (int c : owned) s << " " << c;
    s << ", colour chosen " << GameData::motoColorIndex[slotOf(i)];
    if (GameData::isMotoUpgrade[slotOf(i)]) {
      s << ", upgrade started at " << GameData::startUpgradeTime[slotOf(i)];
      if (const std::optional<std::int64_t> left = upgradeSecondsLeft(i)) s << " (" << *left << " s left)";
    }
  }
  s << "\nachievements:";
  for (int a = 0; a < GameData::achievementCount; ++a)
    s << " " << a << " (reached " << GameData::canGetAchievementIndex[slotOf(a)] << ", collected "
      << GameData::nextAchievementGetIndex[slotOf(a)] << ")";
  s << "\ndaily bonus: day " << GameData::getDailyBonusDay() << ", last collected "
    << GameData::getBonusAlreadyGetCount() << "\n";
  s << "sale: " << (GameData::isOnSale ? "on" : "off") << ", started at " << GameData::startSaleTime << ", "
    << (GameData::hasBuySale ? "bought" : "not bought");
  s << "\nlevels unlocked:";
  for (int n = 1; n <= GameData::countLevel; ++n) {
    if (!GameData::isLevelUnlock[slotOf(n - 1)]) continue;
    const int rank = GameData::levelRank[slotOf(n - 1)];
    s << " " << n << " (best rank ";
    if (rank >= 1 && rank <= 6) {
      s << rank;
    } else {
      s << "none";
    }
    s << ")";
  }
  // The levels' best-results tables, as stored ("t" times in s, "d" distances in m), for the levels raced.
  s << "\nbest results:";
  bool any = false;
  for (int n = 1; n <= GameData::countLevel; ++n) {
    const auto& top = GameData::levelTop3ScoreAndName[slotOf(n - 1)];
    if (std::all_of(top.begin(), top.end(), [](const std::string& e) { return e.ends_with(",N/A"); })) continue;
    any = true;
    s << "\n  level " << n << ":";
    for (std::size_t k = 0; k < top.size(); ++k) s << " " << k + 1 << ". " << top[k];
  }
  if (!any) s << " none";
  s << "\nsettings: sound " << onOff(GameData::isSoundOn) << ", music " << onOff(GameData::isMusicOn)
    << ", notifications " << onOff(GameData::isNotificationOn) << ", tilt steering "
    << onOff(GameData::isGravityControl) << "\n";
  s << "player name: " << GameData::playerName << "\n";
  s << "tutorial steps passed:";
  bool anyStep = false;
  for (int t = 0; t < GameData::tutorialCount; ++t)
    if (GameData::hasPassTutorial[slotOf(t)]) {
      s << " " << t;
      anyStep = true;
    }
  s << (anyStep ? "\n" : " none\n");
  return s.str();
}

nlohmann::json ProgressReport::json() {
  nlohmann::json bikes = nlohmann::json::array();
  for (int i = 0; i < GameData::motoCount; ++i) {
    if (!GameData::isMotoBuy[slotOf(i)]) continue;
    bikes.push_back({{"id", i},
                     {"level", GameData::motoLevel[slotOf(i)]},
                     {"color", GameData::motoColorIndex[slotOf(i)]},
                     {"upgrading", GameData::isMotoUpgrade[slotOf(i)]}});
  }
  // One flag per guided step of the menu, by step index.
  nlohmann::json tutorial = nlohmann::json::array();
  for (int t = 0; t < GameData::tutorialCount; ++t) tutorial.push_back(GameData::hasPassTutorial[slotOf(t)]);
  nlohmann::json motos = nlohmann::json::array();
  for (int i = 0; i < GameData::motoCount; ++i) {
    nlohmann::json upgradeLeft = nullptr;
    if (const std::optional<std::int64_t> left = upgradeSecondsLeft(i)) upgradeLeft = *left;
    motos.push_back({{"id", i},
                     {"owned", GameData::isMotoBuy[slotOf(i)]},
                     {"level", GameData::motoLevel[slotOf(i)]},
                     {"colorsOwned", coloursOwned(i)},
                     {"color", GameData::motoColorIndex[slotOf(i)]},
                     {"upgrading", GameData::isMotoUpgrade[slotOf(i)]},
                     {"upgradeStart", GameData::startUpgradeTime[slotOf(i)]},
                     {"upgradeSecondsLeft", upgradeLeft}});
  }
  nlohmann::json achievements = nlohmann::json::array();
  for (int a = 0; a < GameData::achievementCount; ++a)
    achievements.push_back({{"id", a},
                            {"reached", GameData::canGetAchievementIndex[slotOf(a)]},
                            {"collected", GameData::nextAchievementGetIndex[slotOf(a)]}});
  nlohmann::json levels = nlohmann::json::array();
  for (int n = 1; n <= GameData::countLevel; ++n) {
    const auto& top = GameData::levelTop3ScoreAndName[slotOf(n - 1)];
    levels.push_back({{"level", n},
                      {"unlocked", GameData::isLevelUnlock[slotOf(n - 1)]},
                      {"bestRank", GameData::levelRank[slotOf(n - 1)]},
                      {"top3", nlohmann::json(top)}});
  }
  return {{"money", GameData::currentMoney},
          {"gold", GameData::currentGold},
          {"goldCups", GameData::goldCupNum},
          {"silverCups", GameData::silverCupNum},
          {"bronzeCups", GameData::bronzeCupNum},
          {"bikes", bikes},
          {"motos", motos},
          {"achievements", achievements},
          {"dailyBonus", {{"day", GameData::getDailyBonusDay()}, {"lastCollected", GameData::getBonusAlreadyGetCount()}}},
          {"sale", {{"onSale", GameData::isOnSale}, {"startSaleTime", GameData::startSaleTime}, {"bought", GameData::hasBuySale}}},
          {"levels", levels},
          {"settings",
           {{"sound", GameData::isSoundOn},
            {"music", GameData::isMusicOn},
            {"notification", GameData::isNotificationOn},
            {"gravityControl", GameData::isGravityControl}}},
          {"playerName", GameData::playerName},
          {"hasPassTutorial", tutorial}};
}

}  // namespace rivora
