/*
 * Checks how stored settings and the settings command treat good, bad and missing values. The
 * first tests ask the settings table directly, either over a preferences store opened on a
 * temporary folder or with a null store, which yields the defaults. The command tests go through
 * runSettings, which opens a store for one run and hands back the exit code and both output
 * streams as text. Saved values pass from one run to the next only through the folder, so a test
 * opens a new store there to see what was kept.
 */
#include <gtest/gtest.h>

#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "CoreTestSupport.h"
#include "core/ControlBindings.h"
#include "core/GameSettings.h"
#include "core/SettingsCommand.h"
#include "platform/core/Log.h"
#include "platform/prefs/PlainPrefs.h"

namespace rivora {
namespace {

using coretest::TempDir;

TEST(GameSettings, AHalfBrokenFileKeepsItsGoodKeysAndDefaultsOnlyTheBadOnes) {
  TempDir dir;
  // The stream is a temporary, closed at the end of this statement, so the text is on disk before
  // the store opens the folder.
  std::ofstream(dir / "settings.json") << R"({"format": 1, "values": {
    "storeHost": "https://example.org",
    "masterVolume": 40,
    "musicVolume": 0.5,
    "effectsVolume": 250,
    "windowMode": 2,
    "resolution": "1280x720",
    "quality": "ultra",
    "hudScale": 120,
    "palette": 7,
    "renderScale": -3,
    "ghosts": 0,
    "vrFlatView": true,
    "keys.Vertical+": "t",
    "keys.Jump": "escape"}})";
  rv::LogCapture quiet;
  rv::PlainPrefs store(dir.path());
  struct Case {
    const char* key;
    std::string shown;
  };
  // Good values come back as stored, with numbered choices shown as words: windowMode 2 reads
  // fullscreen and ghosts 0 reads off. A value out of range falls back alone, so effectsVolume 250
  // shows 100 while masterVolume keeps its 40.
  const Case cases[] = {
      {"masterVolume", "40"},    {"musicVolume", "100"},  {"effectsVolume", "100"}, {"windowMode", "fullscreen"},
      {"resolution", "1280x720"}, {"quality", "auto"},    {"hudScale", "120"},      {"palette", "standard"},
      {"renderScale", "100"},    {"ghosts", "off"},       {"vrFlatView", "off"},
  };
  for (const Case& c : cases) EXPECT_EQ(GameSettings::describe(&store, *GameSettings::key(c.key)), c.shown) << c.key;
  std::vector<std::string> damaged = GameSettings::damagedKeys(store);
  // Sorted so that the comparison does not depend on the order in which damaged keys are reported.
  std::sort(damaged.begin(), damaged.end());
  // (musicVolume 0.5 and vrFlatView true were dropped by the store as values it cannot hold: they are missing.)
  EXPECT_EQ(damaged, (std::vector<std::string>{"effectsVolume", "keys.Jump", "palette", "quality", "renderScale"}));
  EXPECT_EQ(store.getString("storeHost"), "https://example.org");  // not a setting of this table, and kept
  ControlBindings b;
  (void)b.load(store);
  // A saved binding replaces the control's default keys instead of adding to them: only T is left.
  // Escape is refused for Jump, which keeps Space.
  EXPECT_EQ(b.binding("Vertical+").keys, (std::vector<rv::Key>{rv::Key::T}));
  EXPECT_EQ(b.binding("Jump").keys, (std::vector<rv::Key>{rv::Key::Space}));
}

TEST(GameSettings, EveryDefaultIsAValueItsKeyTakes) {
  for (const GameSettings::Key& k : GameSettings::keys()) {
    SCOPED_TRACE(k.name);
    int n = 0;
    std::string text, error;
    // A default that is not text is typed as digits, so parseValue has to take a Choice by its
    // number as well.
    const std::string typed = k.kind == GameSettings::Kind::Text ? k.defaultText : std::to_string(k.defaultValue);
    EXPECT_TRUE(GameSettings::parseValue(k, typed, n, text, error)) << error;
    EXPECT_EQ(GameSettings::getInt(nullptr, k.name), k.defaultValue);
    if (k.kind == GameSettings::Kind::Choice) {
      // Choice values run up to max and index the list of words, so a word added without raising
      // max fails here.
      EXPECT_EQ(static_cast<int>(k.choices.size()), k.max + 1);
    }
  }
  // The keys other features read by name are listed.
  EXPECT_NE(GameSettings::key("ghosts"), nullptr);
  EXPECT_NE(GameSettings::key("vrFlatView"), nullptr);
  EXPECT_EQ(GameSettings::getInt(nullptr, "ghosts"), 1);
  EXPECT_EQ(GameSettings::getInt(nullptr, "vrFlatView"), 0);
}

// Both numbers need plain digits around a lowercase x, and size limits apply: 320x240 passes while
// 100x100 and 99999x1080 do not. Empty text is valid and gives 0 by 0.
TEST(GameSettings, ResolutionsAreWidthByHeightOrEmpty) {
  struct Case {
    const char* text;
    bool ok;
    int w, h;
  };
  const Case cases[] = {{"", true, 0, 0},          {"1920x1080", true, 1920, 1080}, {"320x240", true, 320, 240},
                        {"100x100", false, 0, 0},  {"1920", false, 0, 0},         {"1920x", false, 0, 0},
                        {"x1080", false, 0, 0},    {"1920X1080", false, 0, 0},    {"19a0x1080", false, 0, 0},
                        {"99999x1080", false, 0, 0}, {"-1920x1080", false, 0, 0}};
  for (const Case& c : cases) {
    // Starting from -1 proves that the parser itself writes the zeros for empty text.
    int w = -1, h = -1;
    EXPECT_EQ(GameSettings::parseResolution(c.text, w, h), c.ok) << c.text;
    if (c.ok) {
      EXPECT_EQ(std::make_pair(w, h), std::make_pair(c.w, c.h)) << c.text;
    }
  }
}

// The streams are kept apart because the JSON report in out must parse by itself, while notes such
// as a moved button go to err.
struct CommandRun {
  int exit;
  std::string out, err;
};

// The store lives only for this call, so a later run starts from what the folder holds.
CommandRun runSettings(const std::filesystem::path& dir, std::vector<std::string> args) {
  rv::PlainPrefs store(dir);
  std::ostringstream out, err;
  const int exit = SettingsCommand::run(store, args, out, err).exitCode;
  return {exit, out.str(), err.str()};
}

TEST(SettingsCommand, SetWritesEverySettingByNameAndSurvivesAReopen) {
  TempDir dir;
  const CommandRun r = runSettings(dir.path(), {"--set", "masterVolume=30", "quality=low", "windowMode=borderless",
                                                "resolution=1600x900", "keys.Vertical+=t,w", "pad.Jump=y", "--json"});
  // Stops the test here on failure, since parsing an output that is not JSON would throw.
  ASSERT_EQ(r.exit, 0) << r.err;
  const nlohmann::json j = nlohmann::json::parse(r.out);
  EXPECT_EQ(j["settings"]["masterVolume"], 30);
  EXPECT_EQ(j["settings"]["quality"], "low");
  EXPECT_EQ(j["settings"]["windowMode"], "borderless");
  EXPECT_EQ(j["settings"]["resolution"], "1600x900");
  EXPECT_EQ(j["bindings"]["Vertical+"]["keys"], (std::vector<std::string>{"t", "w"}));
  // Y was the race camera's button: it moved, and the run says so.
  EXPECT_EQ(j["bindings"]["Jump"]["pad"], (std::vector<std::string>{"y"}));
  // Camera stays in the report with an empty list once its only button has gone to Jump.
  EXPECT_EQ(j["bindings"]["Camera"]["pad"], std::vector<std::string>{});
  EXPECT_NE(r.err.find("y moved from Camera to Jump"), std::string::npos) << r.err;
  rv::PlainPrefs reopened(dir.path());
  EXPECT_EQ(GameSettings::getInt(&reopened, "masterVolume"), 30);
  EXPECT_EQ(GameSettings::getInt(&reopened, "quality"), GameSettings::Low);
  // --reset brings the defaults back.
  ASSERT_EQ(runSettings(dir.path(), {"--reset"}).exit, 0);
  rv::PlainPrefs reset(dir.path());
  EXPECT_EQ(GameSettings::getInt(&reset, "masterVolume"), 100);
  // A reset removes the saved binding altogether; it does not write the default keys in its place.
  EXPECT_FALSE(reset.hasKey("keys.Vertical+"));
}

// Every word is checked before anything is stored: masterVolume=30 is fine by itself, yet with
// nosuchkey=1 behind it no file appears. Naming one key twice is refused too, even with both
// values in range.
TEST(SettingsCommand, ABadWordRefusesTheWholeLineAndWritesNothing) {
  const std::vector<std::vector<std::string>> lines = {
      {"--set", "masterVolume=30", "masterVolume=40"},
      {"--set", "masterVolume=30", "nosuchkey=1"},
      {"--set", "masterVolume=101"},
      {"--set", "quality=ultra"},
      {"--set", "resolution=big"},
      {"--set", "keys.Jump=escape"},
      {"--set", "pad.Jump=leftx-"},
      {"--set", "keys.Nitro=n"},
      {"--set", "masterVolume"},
      {"--set"},
      {"--frobnicate"},
  };
  for (const std::vector<std::string>& line : lines) {
    SCOPED_TRACE(testing::PrintToString(line));
    // A new folder for each line, so a settings file found below could only come from that line.
    TempDir dir;
    const CommandRun r = runSettings(dir.path(), line);
    EXPECT_EQ(r.exit, 2);
    EXPECT_NE(r.err.find("rivora settings: "), std::string::npos);
    EXPECT_FALSE(std::filesystem::exists(dir / "settings.json"));
  }
}

TEST(SettingsCommand, TheTextReportNamesEveryKeyAndBinding) {
  TempDir dir;
  const CommandRun r = runSettings(dir.path(), {});
  ASSERT_EQ(r.exit, 0);
  // The leading spaces and the equals sign keep a name from matching inside a longer one.
  for (const GameSettings::Key& k : GameSettings::keys())
    EXPECT_NE(r.out.find("  " + k.name + " = "), std::string::npos) << k.name;
  for (const ControlBindings::Control& c : ControlBindings::controls())
    EXPECT_NE(r.out.find("  " + c.name + " ("), std::string::npos) << c.name;
  EXPECT_NE(r.out.find("Vertical+ (Throttle): up,w | lefty+,righttrigger"), std::string::npos) << r.out;
}

}  // namespace
}  // namespace rivora
