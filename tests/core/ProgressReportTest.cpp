#include "CoreTestSupport.h"
#include "core/DataCommands.h"
#include "core/ProgressReport.h"
#include "platform/resources/DefaultLoaders.h"
#include "platform/resources/Resources.h"
#include <nlohmann/json.hpp>

namespace rivora {
namespace {

using namespace coretest;

using ProgressReportTest = DataTest;

TEST_F(ProgressReportTest, StartUpOnAnEmptySaveFolderReportsTheFreshProgress) {
  TempDir save;
  rv::Resources resources({}, shippedContent());
  rv::registerDefaultLoaders(resources);
  initialiseGameData(resources, save.path());

  EXPECT_EQ(LevelData::levels[66].levelID, 67);
  EXPECT_EQ(AchievementData::achievementItems[7].num, 5);
  EXPECT_EQ(GlobalData::currentColorIndex, 0);
  EXPECT_FLOAT_EQ(MotoData::getBaseValue(0, 1), 6.f);

  const nlohmann::json j = ProgressReport::json();
  EXPECT_EQ(j["money"], 10000);
  EXPECT_EQ(j["gold"], 0);
  EXPECT_EQ(j["goldCups"], 2);
  EXPECT_EQ(j["silverCups"], 0);
  EXPECT_EQ(j["bronzeCups"], 0);
  EXPECT_EQ(j["bikes"], nlohmann::json::parse(R"([{"id":0,"level":1,"color":0,"upgrading":false}])"));
  ASSERT_EQ(j["levels"].size(), 67u);
  EXPECT_EQ(j["levels"][0], nlohmann::json::parse(R"({"level":1,"unlocked":true,"bestRank":7,
                                                       "top3":["d,N/A,N/A","d,N/A,N/A","d,N/A,N/A"]})"));
  EXPECT_EQ(j["levels"][66]["unlocked"], false);
  EXPECT_EQ(j["settings"],
            nlohmann::json::parse(R"({"sound":true,"music":true,"notification":true,"gravityControl":true})"));
  EXPECT_EQ(j["playerName"], "Player");
  EXPECT_EQ(j["hasPassTutorial"], nlohmann::json::parse("[false,false,false,false,false,false,false,false]"));
  EXPECT_TRUE(fs::exists(save.path() / "progress.dat")) << "init flushes the sealed store";
}

TEST_F(ProgressReportTest, TextListsOwnedBikesAndUnlockedLevels) {
  GameData::isMotoBuy[4] = true;
  GameData::motoLevel[4] = 3;
  GameData::motoColorIndex[4] = 2;
  GameData::isLevelUnlock[1] = true;
  GameData::levelRank[0] = 2;
  GameData::isMusicOn = false;
  const std::string text = ProgressReport::text();
  EXPECT_NE(text.find("bikes owned: 0 (level 1, colour 0) 4 (level 3, colour 2)\n"), std::string::npos) << text;
  EXPECT_NE(text.find("levels unlocked: 1 (best rank 2) 2 (best rank none)\n"), std::string::npos) << text;
  EXPECT_NE(text.find("music off"), std::string::npos);
  EXPECT_NE(text.find("player name: Player\n"), std::string::npos);
  EXPECT_NE(text.find("tutorial steps passed: none\n"), std::string::npos) << text;
  GameData::hasPassTutorial[0] = GameData::hasPassTutorial[1] = true;
  EXPECT_NE(ProgressReport::text().find("tutorial steps passed: 0 1\n"), std::string::npos);
  EXPECT_EQ(ProgressReport::json()["hasPassTutorial"],
            nlohmann::json::parse("[true,true,false,false,false,false,false,false]"));
  EXPECT_NE(text.find("best results: none\n"), std::string::npos) << "no level raced yet: " << text;
}

TEST_F(ProgressReportTest, TextListsTheBestResultsOfTheLevelsRacedAsStored) {
  GameData::levelTop3ScoreAndName[0] = {"t,Player,62", "t,Bayu Ardana,66", "d,N/A,N/A"};
  GameData::levelTop3ScoreAndName[9] = {"d,Dimas Kusuma,1520", "d,N/A,N/A", "d,N/A,N/A"};
  const std::string text = ProgressReport::text();
  EXPECT_NE(text.find("best results:\n  level 1: 1. t,Player,62 2. t,Bayu Ardana,66 3. d,N/A,N/A\n"
                      "  level 10: 1. d,Dimas Kusuma,1520 2. d,N/A,N/A 3. d,N/A,N/A\nsettings:"),
            std::string::npos)
      << text;
}

TEST_F(ProgressReportTest, BothFormsShowEachBikesColoursAndUpgradeTheAchievementsTheDailyBonusAndTheSale) {
  TempDir save;
  rv::Resources resources({}, shippedContent());
  rv::registerDefaultLoaders(resources);
  ASSERT_TRUE(initialiseGameData(resources, save.path()));
  GameData::setIsMotoBuy(1, true);
  GameData::setMotoLevel(1, 4);
  GameData::SetButSkin(1, 0);
  GameData::SetButSkin(1, 3);
  GameData::setMotoColorIndex(1, 3);
  GameData::setIsMotoUpgrade(1, true);
  GameData::setStartUpgradeTime(1, 63900000000);
  GameData::setCanGetAchievementIndex(5, 1);
  GameData::setNextAchievementGetIndex(5, 1);
  GameData::setDailyBonusDay(4);
  GameData::setBonusAlreadyGetCount(3);
  GameData::setIsOnSale(true);
  GameData::setStartSaleTime(63800000000);
  ProgressReport::upgradeClock = [](int id, std::int64_t start) { return id == 1 ? 63900000300 - start : -1; };

  const nlohmann::json j = ProgressReport::json();
  ASSERT_EQ(j["motos"].size(), 15u);
  EXPECT_EQ(j["motos"][1], nlohmann::json::parse(R"({"id":1,"owned":true,"level":4,"colorsOwned":[0,3],"color":3,
      "upgrading":true,"upgradeStart":63900000000,"upgradeSecondsLeft":300})"));
  EXPECT_EQ(j["motos"][2]["owned"], false);
  EXPECT_TRUE(j["motos"][2]["upgradeSecondsLeft"].is_null()) << "no upgrade runs";
  EXPECT_EQ(j["achievements"][5], nlohmann::json::parse(R"({"id":5,"reached":1,"collected":1})"));
  EXPECT_EQ(j["achievements"][0], nlohmann::json::parse(R"({"id":0,"reached":-1,"collected":0})"));
  EXPECT_EQ(j["dailyBonus"], nlohmann::json::parse(R"({"day":4,"lastCollected":3})"));
  EXPECT_EQ(j["sale"], nlohmann::json::parse(R"({"onSale":true,"startSaleTime":63800000000,"bought":false})"));

  const std::string text = ProgressReport::text();
  EXPECT_NE(text.find("  bike 1: owned, level 4, colours owned 0 3, colour chosen 3, upgrade started at 63900000000 "
                      "(300 s left)\n"),
            std::string::npos)
      << text;
  EXPECT_NE(text.find("  bike 2: not owned, level 1, colours owned none, colour chosen"), std::string::npos) << text;
  EXPECT_NE(text.find(" 5 (reached 1, collected 1)"), std::string::npos) << text;
  EXPECT_NE(text.find("daily bonus: day 4, last collected 3\n"), std::string::npos) << text;
  EXPECT_NE(text.find("sale: on, started at 63800000000, not bought"), std::string::npos) << text;

  // A clock that says the upgrade is long over shows 0 left, never less.
  ProgressReport::upgradeClock = [](int, std::int64_t) { return std::int64_t{-50}; };
  EXPECT_EQ(ProgressReport::json()["motos"][1]["upgradeSecondsLeft"], 0);
  ProgressReport::upgradeClock = nullptr;
  EXPECT_TRUE(ProgressReport::json()["motos"][1]["upgradeSecondsLeft"].is_null()) << "no clock, no seconds";
}

}  // namespace
}  // namespace rivora
