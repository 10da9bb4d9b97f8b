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

}  // namespace
}  // namespace rivora
