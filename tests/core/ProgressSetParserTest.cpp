/*
 * Checks how command-line words that change saved progress are read before anything is stored.
 * ProgressKeys::rule gives a key's range, ProgressSetParser::parseAssignment judges one KEY=VALUE
 * word by its key, and ProgressSetParser::parse takes the whole argument list with its --json and
 * --set switches. The last test ties the rules to the key names in GameData and to the achievement
 * table, so it has to start the game data up first; the others need only the words themselves.
 */
#include "CoreTestSupport.h"
#include "core/DataCommands.h"
#include "core/ProgressKeys.h"
#include "core/ProgressSetParser.h"
#include "platform/resources/DefaultLoaders.h"
#include "platform/resources/Resources.h"

namespace rivora {
namespace {

using namespace coretest;

using ProgressSetParserTest = DataTest;

TEST_F(ProgressSetParserTest, EachWordIsCheckedAgainstItsKeysKindAndRange) {
  struct Case {
    const char* word;
    bool ok;
    std::int64_t number;
    const char* text;
    const char* says;  // part of the error
  };
  // A number must be digits with an optional minus, so a space, an exponent or nothing at all is
  // refused. 2147483648 is read and then found out of range, while the 23-digit value does not
  // even fit 64 bits and is called not a whole number. Start times such as 63900000000 need more
  // than 32 bits. Keys are matched with their case, and a name is cut off at the first "=", so
  // "a=b" stays whole; it may be empty but not hold a line break.
  for (const Case c : {Case{"money=50000", true, 50000, "", ""},
                       Case{"money=0", true, 0, "", ""},
                       Case{"money=-1", false, 0, "", "outside 0..2147483647"},
                       Case{"money=2147483647", true, 2147483647, "", ""},
                       Case{"money=2147483648", false, 0, "", "outside"},
                       Case{"money=99999999999999999999999", false, 0, "", "not a whole number"},
                       Case{"money=1e3", false, 0, "", "not a whole number"},
                       Case{"money= 5", false, 0, "", "not a whole number"},
                       Case{"money=", false, 0, "", "not a whole number"},
                       Case{"gold=120", true, 120, "", ""},
                       Case{"motolevel0=6", true, 6, "", ""},
                       Case{"motolevel14=1", true, 1, "", ""},
                       Case{"motolevel0=0", false, 0, "", "outside 1..6"},
                       Case{"motolevel15=3", false, 0, "", "unknown key"},
                       Case{"motocolorindex3=4", true, 4, "", ""},
                       Case{"motocolorindex3=5", false, 0, "", "outside 0..4"},
                       Case{"ismotobuy1=1", true, 1, "", ""},
                       Case{"ismotobuy1=2", false, 0, "", "outside 0..1"},
                       Case{"BuySkin1_4=1", true, 1, "", ""},
                       Case{"getDailyBonusDay=-1", true, -1, "", ""},
                       Case{"getDailyBonusDay=-2", false, 0, "", "outside"},
                       Case{"moto3startUpgradeTime=63900000000", true, 63900000000, "", ""},
                       Case{"levelrank67=7", true, 7, "", ""},
                       Case{"levelrank68=1", false, 0, "", "unknown key"},
                       Case{"playername=Budi", true, 0, "Budi", ""},
                       Case{"playername=", true, 0, "", ""},
                       Case{"playername=a=b", true, 0, "a=b", ""},
                       Case{"playername=line\nbreak", false, 0, "", "one line"},
                       Case{"AppShowGameOpen=3", true, 3, "", ""},
                       Case{"Money=5", false, 0, "", "unknown key"},
                       Case{"=5", false, 0, "", "not KEY=VALUE"},
                       Case{"money", false, 0, "", "not KEY=VALUE"}}) {
    SCOPED_TRACE(c.word);
    // Made anew for each word, so nothing is left over from the one before.
    ProgressSetParser::Assignment a;
    std::string error;
    EXPECT_EQ(ProgressSetParser::parseAssignment(c.word, a, error), c.ok) << error;
    // A number leaves the text empty and a name leaves the number at 0, so both fields are
    // compared for either kind.
    if (c.ok) {
      EXPECT_EQ(a.number, c.number);
      EXPECT_EQ(a.text, c.text);
    } else {
      // For a refused word only the message counts; the number and text in its case are fillers.
      EXPECT_NE(error.find(c.says), std::string::npos) << error;
    }
  }
}

TEST_F(ProgressSetParserTest, AnyRefusedWordRefusesTheWholeLine) {
  struct Case {
    std::vector<std::string> args;
    bool ok, json, set;
    std::size_t assignments;
  };
  // No arguments at all is a plain report and is accepted. Assignments need --set before them,
  // --set needs at least one, and --json may also come after them. A key given twice is refused
  // instead of the last one winning.
  for (const Case& c : {Case{{}, true, false, false, 0}, Case{{"--json"}, true, true, false, 0},
                        Case{{"--set", "money=1", "gold=2"}, true, false, true, 2},
                        Case{{"--set", "money=1", "--json"}, true, true, true, 1},
                        Case{{"--set"}, false, false, true, 0},
                        Case{{"money=1"}, false, false, false, 0},
                        Case{{"--set", "money=1", "money=2"}, false, false, true, 1},
                        Case{{"--set", "money=1", "nosuch=2"}, false, false, true, 1},
                        Case{{"--json", "money=1"}, false, true, false, 0}}) {
    std::string line;
    for (const std::string& w : c.args) line += w + " ";
    SCOPED_TRACE(line);
    const ProgressSetParser::Result r = ProgressSetParser::parse(c.args);
    // The switches and the assignments accepted so far stay in a refused result: "money=1
    // nosuch=2" still holds one. A caller has to ask ok() before it applies them.
    EXPECT_EQ(r.ok(), c.ok);
    EXPECT_EQ(r.json, c.json);
    EXPECT_EQ(r.set, c.set);
    EXPECT_EQ(r.assignments.size(), c.assignments);
  }
}

TEST_F(ProgressSetParserTest, EveryKeyTheGameKeepsCanBeSetAndAchievementStepsFollowTheTable) {
  TempDir save;
  rv::Resources resources({}, shippedContent());
  rv::registerDefaultLoaders(resources);
  // The step counts used for the achievement limits come from the table loaded here, so this runs
  // before the rules are asked for.
  ASSERT_TRUE(initialiseGameData(resources, save.path()));
  // The names are gathered from GameData's own arrays and constants rather than typed out, so a
  // key added to one of those arrays without a rule fails here by name.
  std::vector<std::string> kept;
  for (int i = 0; i < GameData::motoCount; ++i)
    for (const auto* keys : {&GameData::IS_MOTO_UPGRADE, &GameData::START_UPGRADE_TIME, &GameData::IS_MOTO_BUY,
                             &GameData::MOTO_COLOR_INDEX, &GameData::MOTO_LEVEL})
      kept.push_back((*keys)[static_cast<std::size_t>(i)]);
  for (const std::string& k : GameData::IS_MOTO_COLOR_BUY) kept.push_back(k);
  // Each level has a rank key, an unlock key and one key for each place of its top three.
  for (int n = 0; n < GameData::countLevel; ++n) {
    kept.push_back(GameData::LEVEL_RANK[static_cast<std::size_t>(n)]);
    kept.push_back(GameData::IS_LEVEL_UNLOCK[static_cast<std::size_t>(n)]);
    for (const std::string& k : GameData::LEVEL_SCORE_AND_NAME[static_cast<std::size_t>(n)]) kept.push_back(k);
  }
  for (const std::string& k : GameData::HAS_PASS_TUTORIAL) kept.push_back(k);
  for (const std::string& k : GameData::NEXT_ACHIEVEMENT_INDEX) kept.push_back(k);
  for (const std::string& k : GameData::CAN_GET_ACHIEVEMENT_INDEX) kept.push_back(k);
  for (const char* k : {GameData::MONEY, GameData::GOLD, GameData::PLAYER_NAME, GameData::START_SALE_TIME,
                        GameData::GET_DAILY_BONUS_DAY, GameData::GET_BONUS_ALREADY_GET_COUNT, GameData::IS_ON_SALE})
    kept.push_back(k);
  // An expectation rather than an assertion, so one run lists all the keys that lack a rule.
  for (const std::string& k : kept) EXPECT_TRUE(ProgressKeys::rule(k)) << k;

  for (int a = 0; a < GameData::achievementCount; ++a) {
    const int steps = AchievementData::achievementItems[static_cast<std::size_t>(a)].num;
    // With 0 steps the limits below would shrink to 0 and -1 and say nothing about the table.
    ASSERT_GT(steps, 0);
    const std::string next = GameData::NEXT_ACHIEVEMENT_INDEX[static_cast<std::size_t>(a)];
    const std::string reached = GameData::CAN_GET_ACHIEVEMENT_INDEX[static_cast<std::size_t>(a)];
    // The two limits differ by one because the next index moves past the last step once that is
    // collected. With 5 steps, next goes up to 5 and reached from -1 to 4.
    EXPECT_EQ(ProgressKeys::rule(next)->max, steps) << next << ": up to every step collected";
    EXPECT_EQ(ProgressKeys::rule(reached)->max, steps - 1) << reached;
    EXPECT_EQ(ProgressKeys::rule(reached)->min, -1) << reached << ": none reached";
  }
}

}  // namespace
}  // namespace rivora
