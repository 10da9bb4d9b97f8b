#include <sstream>

#include "CoreTestSupport.h"
#include "GameModule.h"
#include "core/ContentCheck.h"
#include "core/PanelCheck.h"
#include "core/DataCommands.h"
#include "core/Util.h"
#include "platform/app/BuildInfo.h"
#include "platform/app/EngineModule.h"
#include "platform/resources/ComponentRegistry.h"
#include "platform/resources/Resources.h"

namespace rivora {
namespace {

using namespace coretest;

int countOf(const std::string& text, const std::string& needle) {
  int n = 0;
  for (std::size_t at = text.find(needle); at != std::string::npos; at = text.find(needle, at + 1)) ++n;
  return n;
}

TEST(ContentCheckTest, TheShippedContentPasses) {
  std::ostringstream out;
  EXPECT_EQ(checkContent(shippedContent(), out), 0) << out.str();
  EXPECT_NE(out.str().find("levelData.txt: 67 levels, ok"), std::string::npos) << out.str();
  EXPECT_NE(out.str().find("motoData.txt: 90 bike level rows, ok"), std::string::npos);
  EXPECT_NE(out.str().find("achievementData.txt: 8 achievements, ok"), std::string::npos);
}

TEST(ContentCheckTest, OneBrokenRowPerFileIsNamedByItsLine) {
  std::ostringstream out;
  EXPECT_EQ(checkContent(fixtures() / "gamedata/broken", out), 1);
  const std::string text = out.str();
  for (const char* where : {"gameData/levelData.txt:13: field 2 (raceType) is 4", "gameData/motoData.txt:20: bike 3",
                            "gameData/achievementData.txt:6: thresholds", "AIWayPoints/MWayPoints.txt:4: "}) {
    EXPECT_EQ(countOf(text, where), 1) << where << "\n" << text;
  }
  EXPECT_EQ(countOf(text, ", 1 problem\n"), 4) << text;
}

/// Shipped tables with one row replaced must give exactly one problem, on that row.
TEST(ContentCheckTest, EachRuleOfTheTables) {
  const std::string levels = readText(shippedContent() / "gameData/levelData.txt");
  const std::string motos = readText(shippedContent() / "gameData/motoData.txt");
  const std::string achievements = readText(shippedContent() / "gameData/achievementData.txt");
  const struct {
    const std::string* table;
    ContentReport (*check)(const std::string&, std::string);
    int line;
    const char* row;
    const char* expected;
  } cases[] = {
      {&levels, ContentCheck::checkLevelData, 2, "1,18,1,1,0,0,500,1", "(trackID) is 18"},
      {&levels, ContentCheck::checkLevelData, 2, "1,0,1,10,0,0,500,1", "(lapsInNormal) is 10"},
      {&levels, ContentCheck::checkLevelData, 2, "1,0,3,0,0,0,500,1", "(lapsInTimeTrail) is 0"},
      {&levels, ContentCheck::checkLevelData, 2, "1,0,2,0,x,0,500,1", "(timePerKnockOut) 'x'"},
      {&levels, ContentCheck::checkLevelData, 2, "1,0,1,1,0,0,500,4", "(difficulty) is 4"},
      {&levels, ContentCheck::checkLevelData, 2, "1,0,1,1,0,0, 500,1", "(rewardMoney) ' 500'"},
      {&levels, ContentCheck::checkLevelData, 2, "1,0,1,1,0,0,500", "8 fields needed"},
      {&motos, ContentCheck::checkMotoData, 2, "moto1,1,,6,65,0,0", "speed is empty"},
      {&motos, ContentCheck::checkMotoData, 2, "moto1,1,100,2.5,65,0,0", "speed time 2.5 is outside 3..6"},
      {&motos, ContentCheck::checkMotoData, 3, "moto1,2,101,5.97,70,400,60", "brake distance 70 is outside"},
      {&motos, ContentCheck::checkMotoData, 3, "moto1,2,101,5.97,64.4,,60", "upgrade price '' is not"},
      {&motos, ContentCheck::checkMotoData, 3, "moto1,2,101,5.97,64.4,400", "7 fields needed"},
      {&achievements, ContentCheck::checkAchievementData, 2, "1,3,3-7-15,Daily (,bonus (,5-10-20",
       "more than 5 fields"},
      {&achievements, ContentCheck::checkAchievementData, 2, "1,3,3-7-15,Daily bonus,5-10-20", "exactly one '('"},
      {&achievements, ContentCheck::checkAchievementData, 2, "1,3,3-7-15,Daily ( (,5-10-20", "has 2"},
      {&achievements, ContentCheck::checkAchievementData, 2, "1,3,3-7-15,Daily (,5-10", "2 rewards for 3"},
      {&achievements, ContentCheck::checkAchievementData, 2, "1,3,3-7-7,Daily (,5-10-20", "not ascending"},
      {&achievements, ContentCheck::checkAchievementData, 2, "1,4,3-7-15,Daily (,5-10-20-30", "num is 4 but 3"},
      {&achievements, ContentCheck::checkAchievementData, 2, "1,1,3-7,Daily (,5", "is not a whole number"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.row);
    std::vector<std::string> lines = Util::split(*c.table, '\n');
    lines[static_cast<std::size_t>(c.line - 1)] = c.row;
    std::string text;
    for (const std::string& l : lines) text += l + "\n";
    const ContentReport report = c.check(text, "t");
    ASSERT_EQ(report.problems.size(), 1u) << report.describe();
    EXPECT_EQ(report.problems[0].line, c.line);
    EXPECT_NE(report.problems[0].what.find(c.expected), std::string::npos) << report.problems[0].what;
  }
}

TEST(ContentCheckTest, RowCountsAreChecked) {
  const ContentReport missing = ContentCheck::checkLevelData("header\n1,0,1,1,0,0,500,1\n", "t");
  ASSERT_EQ(missing.problems.size(), 1u);
  EXPECT_EQ(missing.problems[0].line, 0);
  EXPECT_EQ(missing.describe(), "t: 1 level rows, 67 needed\nt: 1 levels, 1 problem\n");

  const std::string extra = readText(shippedContent() / "gameData/achievementData.txt") + "\n9,1,5,Extra (,1\n";
  const ContentReport extraRow = ContentCheck::checkAchievementData(extra, "t");
  ASSERT_EQ(extraRow.problems.size(), 1u);
  EXPECT_EQ(extraRow.problems[0].line, 11);
  EXPECT_FALSE(ContentCheck::checkMotoData("", "t").ok());
}

/// The component types of the engine, and with `game` the game's too, as the rivora executable registers them.
std::unique_ptr<rv::ComponentRegistry> componentTypes(bool game) {
  auto registry = std::make_unique<rv::ComponentRegistry>();
  rv::Resources store({}, {});
  rv::registerEngine(store, *registry);
  if (game) registerGameComponents(*registry);
  return registry;
}

/// tests/fixtures/panels: a good panel, one with a different fault on each widget, one cut short, and one whose
/// only fault is a field its component does not have.
TEST(ContentCheckTest, EachMissingPieceOfAPanelIsNamedByItsWidget) {
  const auto registry = componentTypes(false);
  const std::vector<ContentReport> reports = PanelCheck::checkPanels({}, fixtures() / "panels", registry.get());
  ASSERT_EQ(reports.size(), 4u);
  const ContentReport& broken = reports[0];
  EXPECT_NE(broken.file.find("UI/Broken.panel.json"), std::string::npos);
  EXPECT_TRUE(reports[1].ok()) << reports[1].describe();
  EXPECT_EQ(reports[1].summary, "7 widgets, 4 sprites");
  ASSERT_EQ(reports[2].problems.size(), 1u) << reports[2].describe();
  EXPECT_NE(reports[2].problems[0].what.find("not JSON"), std::string::npos);
  ASSERT_EQ(reports[3].problems.size(), 1u) << reports[3].describe();
  EXPECT_NE(reports[3].problems[0].what.find("does not load in the game: "), std::string::npos);
  EXPECT_NE(reports[3].problems[0].what.find("/mainTexture: unknown field of UITexture"), std::string::npos);

  const struct {
    const char* widget;
    const char* what;
  } cases[] = {
      {"Broken/NoAtlas", "the atlas \"UI/atlases/Gone\" does not exist"},
      {"Broken/Row/NoSprite", "the atlas \"UI/atlases/Tiny\" has no sprite \"star\""},
      {"Broken/NoFrames", "no sprite of \"UI/atlases/Tiny\" starts with \"wrongway_\""},
      {"Broken/NoTexture", "the texture \"UITexture/Missing\" does not exist"},
      {"Broken/NoFont", "the font \"fonts/Missing\" does not exist"},
      {"Broken/NoPressed", "/pressedSprite: the atlas \"UI/atlases/Shapes\" has no sprite \"round_down\""},
      {"Broken/NoTrack", "no node \"Gone\" below this one"},
      {"Broken/NoNode", "no node \"Bar/Fill\" in the panel"},
      {"Broken/NoPrefab", "the nested prefab \"UI/Missing\" does not exist"},
      {"Broken/NoType", "unknown component type \"UISpriteThing\""},
  };
  // Each fault once, and the game's own build of the panel fails as well.
  EXPECT_EQ(broken.problems.size(), std::size(cases) + 1) << broken.describe();
  EXPECT_EQ(std::count_if(broken.problems.begin(), broken.problems.end(),
                          [](const ContentProblem& p) { return p.what.rfind("does not load in the game: ", 0) == 0; }),
            1);
  for (const auto& c : cases) {
    const std::string expected = std::string(c.widget) + ": ";
    const auto hits = std::count_if(broken.problems.begin(), broken.problems.end(), [&](const ContentProblem& p) {
      return p.what.rfind(expected, 0) == 0 && p.what.find(c.what) != std::string::npos;
    });
    EXPECT_EQ(hits, 1) << c.widget << ": " << c.what << "\n" << broken.describe();
  }
  // Without a registry neither the component types nor the build are checked; everything else is the same.
  const std::vector<ContentReport> bare = PanelCheck::checkPanels({}, fixtures() / "panels");
  EXPECT_EQ(bare[0].problems.size(), std::size(cases) - 1);
  EXPECT_TRUE(bare[3].ok());
  EXPECT_EQ(PanelCheck::panelsVerdict(reports), "panels: 3 of 4 with problems");
}

/// The shipped panels and the cooked ones (the win celebration) against the cooked art and the game's types.
TEST(ContentCheckTest, TheShippedPanelsFindTheirArt) {
  const auto registry = componentTypes(true);
  const std::vector<ContentReport> reports =
      PanelCheck::checkPanels(rv::BuildInfo::cookedContentDir(), shippedContent(), registry.get());
  bool hud = false, win = false;
  for (const ContentReport& r : reports) {
    EXPECT_TRUE(r.ok()) << r.describe();
    hud = hud || r.file.find("UI/UIPlay.panel.json") != std::string::npos;
    win = win || r.file.find("gameResources/Particle_win.panel.json") != std::string::npos;
  }
  EXPECT_TRUE(hud);
  EXPECT_TRUE(win) << "not in " << rv::BuildInfo::cookedContentDir() << ": build the target cook_ui";
}

}  // namespace
}  // namespace rivora
