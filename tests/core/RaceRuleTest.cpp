// One rule key per race, whoever asks (the records, the ghosts, the cards) and whatever an earlier race left behind.
#include <gtest/gtest.h>

#include "core/GlobalData.h"
#include "core/RaceRule.h"
#include "core/ReplayHeader.h"

namespace rivora {
namespace {

LevelStruct levelOf(int id, PlayMethod method, int lapsInNormal, int lapsInTimeTrail, int timePerKnockOut) {
  LevelStruct l;
  l.levelID = id;
  l.trackID = 4;
  l.raceType = static_cast<int>(method);
  l.lapsInNormal = lapsInNormal;
  l.lapsInTimeTrail = lapsInTimeTrail;
  l.timePerKnockOut = timePerKnockOut;
  return l;
}

// Each race as the menus set it up, with the laps an earlier race left in GlobalData::laps (the race controller
// copies a career level's laps there only as the race starts).
TEST(RaceRule, EveryAskerGetsTheRuleOfTheRaceAsSetUpNotOfTheLapsLeftOver) {
  struct Case {
    const char* what;
    RaceType type;
    LevelStruct level;
    int lapsLeftOver;
    const char* rule;
    int laps;
  };
  const Case cases[] = {
      {"a quick race", RaceType::QuickRace, levelOf(7, PlayMethod::Normal, 3, 0, 0), 1, "quick", 1},
      {"level 2 after a 3-lap race", RaceType::Normal, levelOf(2, PlayMethod::Normal, 2, 0, 0), 3, "normal-2", 2},
      {"a 3-lap level after a quick race", RaceType::Normal, levelOf(9, PlayMethod::Normal, 3, 0, 0), 1, "normal-3", 3},
      {"the first level's short finish", RaceType::Normal, levelOf(1, PlayMethod::Normal, 1, 0, 0), 3, "normal-short",
       1},
      {"a time trial", RaceType::Normal, levelOf(12, PlayMethod::TimeTrail, 0, 2, 0), 3, "timetrial-2", 2},
      {"a knock-out after a 3-lap race", RaceType::Normal, levelOf(4, PlayMethod::KnockOut, 0, 0, 20), 3,
       "knockout-20", 3},
      {"the same knock-out after a quick race", RaceType::Normal, levelOf(4, PlayMethod::KnockOut, 0, 0, 20), 1,
       "knockout-20", 1},
      {"a headless race's level of its own", RaceType::Normal, levelOf(0, PlayMethod::Normal, 5, 5, 0), 3, "normal-5",
       5},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    GlobalData::reset();
    if (c.type == RaceType::QuickRace)
      GlobalData::chooseQuickRace(c.level.trackID);
    else
      GlobalData::chooseLevel(c.level);
    GlobalData::laps = c.lapsLeftOver;
    EXPECT_EQ(RaceRule::current(), c.rule);
    EXPECT_EQ(RaceRule::currentLaps(), c.laps);
    if (c.type == RaceType::Normal) {
      EXPECT_EQ(RaceRule::ofLevel(c.level), c.rule) << "the card's rule";
    }
    // A kept race's header, as it is written at the race's load, names the same rule.
    ReplayHeader h;
    h.quickRace = c.type == RaceType::QuickRace;
    h.level = h.quickRace ? 0 : c.level.levelID;
    h.customLevel = !h.quickRace && h.level == 0;
    h.method = c.level.raceType;
    h.laps = RaceRule::currentLaps();
    h.knockOutInterval = static_cast<float>(c.level.timePerKnockOut);
    EXPECT_EQ(RaceRule::of(h), c.rule) << "the records' rule";
  }
  GlobalData::reset();
}

}  // namespace
}  // namespace rivora
