#include <sys/stat.h>

#include <fstream>

#include "CoreTestSupport.h"
#include "GameModule.h"
#include "core/PanelCheck.h"
#include "platform/app/BuildInfo.h"
#include "platform/app/EngineModule.h"
#include "platform/resources/ComponentRegistry.h"
#include "platform/resources/Resources.h"

namespace rivora {
namespace {

using namespace coretest;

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
TEST(PanelCheckTest, EachMissingPieceOfAPanelIsNamedByItsWidget) {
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
TEST(PanelCheckTest, TheShippedPanelsFindTheirArt) {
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

/// Damage that once crashed, hung or overflowed the check: each is one problem of its panel now.
TEST(PanelCheckTest, DamagedPanelsAreProblemsNotCrashes) {
  TempDir dir;
  fs::create_directories(dir.path() / "UI");
  std::string deep;
  for (int i = 0; i < 100000; ++i) deep += '[';
  deep += "{\"asset\": \"UI/atlases/Gone\"}";
  for (int i = 0; i < 100000; ++i) deep += ']';
  const struct {
    const char* what;
    std::string text;
    const char* expected;
  } cases[] = {
      {"a component type that is not a string",
       R"({"name": "P", "components": [{"type": 5}]})", "P: component 0 has a \"type\" that is not a name"},
      {"a name prefix that is not a string",
       R"({"name": "P", "components": [{"type": "UISpriteAnimation", "namePrefix": 3}]})",
       "P: UISpriteAnimation: no UISprite with an atlas on the same node"},
      {"a clip name that is not a string",
       R"({"name": "P", "components": [{"type": "UIAnimation", "clips": [{"name": [], "tracks": [{"path": "No"}]}]}]})",
       "P: UIAnimation clip \"\": no node \"No\" below this one"},
      {"an asset a hundred thousand arrays deep", R"({"name": "P", "components": [{"type": "UITexture", "texture": )" +
       deep + "}]}", "P: UITexture /texture: the texture \"UI/atlases/Gone\" does not exist"},
  };
  rv::Resources store({}, dir.path());
  rv::ComponentRegistry types;
  rv::registerEngine(store, types);
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    const fs::path file = dir.path() / "UI/P.panel.json";
    std::ofstream(file, std::ios::binary) << c.text;
    const ContentReport r = PanelCheck::checkPanel(file, store);
    ASSERT_EQ(r.problems.size(), 1u) << r.describe();
    EXPECT_EQ(r.problems[0].what, c.expected);
  }
}

/// A FIFO would block the read for ever and a loop of links threw out of the folder walk: both are skipped, said.
TEST(PanelCheckTest, EntriesThatAreNotFilesAreSkippedWithAMessage) {
  TempDir dir;
  fs::create_directories(dir.path() / "UI");
  std::ofstream(dir.path() / "UI/Good.panel.json", std::ios::binary) << R"({"name": "Good"})";
  ASSERT_EQ(::mkfifo((dir.path() / "UI/Fifo.panel.json").c_str(), 0600), 0);
  fs::create_symlink("Loop.panel.json", dir.path() / "UI/Loop.panel.json");
  fs::create_directory_symlink("..", dir.path() / "UI/up");  // a folder loop: not walked into
  const std::vector<ContentReport> reports = PanelCheck::checkPanels({}, dir.path());
  std::string all;
  for (const ContentReport& r : reports) all += r.describe();
  ASSERT_EQ(reports.size(), 3u) << all;
  EXPECT_TRUE(reports[0].ok()) << all;
  EXPECT_NE(all.find("Fifo.panel.json: is not a regular file"), std::string::npos) << all;
  EXPECT_NE(all.find("Loop.panel.json: is a loop of symbolic links; skipped"), std::string::npos) << all;
  EXPECT_EQ(PanelCheck::panelsVerdict(reports), "panels: 2 of 3 with problems");
}

}  // namespace
}  // namespace rivora
