/*
 * Checks the text with which the menu's cards show a best time. Times are entered in a RecordBook
 * under a track number and a rule name; forLevel and forQuickRace choose one table from the
 * level's settings or the track, and turn its fastest entry into a caption, or into an empty
 * string when there is nothing to show. RecordCaption::show then puts the caption on the card's
 * label, or hides the label when the caption is empty. Only the label test needs an engine; the
 * others work on plain data.
 */
#include <gtest/gtest.h>

#include "core/LevelData.h"
#include "core/LevelStruct.h"
#include "core/PlayMethod.h"
#include "core/RecordBook.h"
#include "menu/RecordCaption.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/Transform.h"
#include "platform/ui/UILabel.h"

namespace rivora {
namespace {

TEST(RecordCaption, TimesReadInHundredthsWithMinutesFromOne) {
  struct Case {
    double seconds;
    const char* text;
  };
  // Rounding has to come before the split into minutes: 59.994 stays 59.99, but 59.996 rounds to
  // 60.00 and must carry over to 1:00.00. Times below zero read as 0.00.
  const Case cases[] = {{0.0, "0.00"},     {43.214, "43.21"},   {59.994, "59.99"},     {59.996, "1:00.00"},
                        {83.455, "1:23.46"}, {600.0, "10:00.00"}, {-3.0, "0.00"}};
  for (const Case& c : cases) EXPECT_EQ(RecordCaption::clock(c.seconds), c.text) << c.seconds;
}

TEST(RecordCaption, ACardShowsTheBestTimeOfItsOwnTrackAndRule) {
  RecordBook book;
  RecordTable& twoLaps = book.tableFor(0, "normal-2");
  twoLaps.enterTime({95.5, "Budi", 0, 2, "2027-01-04 10:00:00", "race-000002.rvreplay"});
  // The faster time is entered second, so the caption has to follow the time and not the order of
  // entry: 93.25 s reads 1:33.25.
  twoLaps.enterTime({93.25, "Sari", 3, 2, "2027-01-04 11:00:00", "race-000003.rvreplay"});
  book.tableFor(0, "normal-1").enterTime({50.0, "Ali", 0, 0, "", "r1"});
  book.tableFor(0, "quick").enterTime({51.0, "Ayu", 0, 0, "", "r6"});
  book.tableFor(1, "timetrial-3").enterTime({140.0, "", 0, 0, "", "r2"});
  book.tableFor(0, "normal-short").enterTime({30.0, "Rina", 0, 1, "", "r3"});
  book.tableFor(2, "knockout-20").enterTime({61.0, "Dewi", 0, 0, "", "r4"});
  // This 60.5 s is faster than the 61.0 s in the 20-second table, so a search across all knock-out
  // tables of the track would show Eka where Dewi is expected.
  book.tableFor(2, "knockout-15").enterTime({60.5, "Eka", 0, 0, "", "r5"});
  // Tables of rules this game does not run (another version's file): kept, and shown on no card.
  book.tableFor(3, "normal").enterTime({20.0, "Old", 0, 0, "", "r7"});
  // An empty rule and "quick-1" lie close to the known names, so matching only the start of a name
  // would put these times on track 3's cards.
  book.tableFor(3, "").enterTime({21.0, "Old", 0, 0, "", "r8"});
  book.tableFor(3, "quick-1").enterTime({22.0, "Old", 0, 0, "", "r9"});

  LevelStruct level2;  // track 0, two laps
  level2.levelID = 2;
  level2.trackID = 0;
  level2.raceType = static_cast<int>(PlayMethod::Normal);
  level2.lapsInNormal = 2;
  LevelStruct trial = level2;  // track 1, a three-lap time trial
  trial.trackID = 1;
  trial.raceType = static_cast<int>(PlayMethod::TimeTrail);
  trial.lapsInNormal = 0;
  trial.lapsInTimeTrail = 3;
  LevelStruct knockOut = level2;  // nobody has raced it
  knockOut.raceType = static_cast<int>(PlayMethod::KnockOut);
  knockOut.timePerKnockOut = 20;
  LevelStruct knockOutRaced = knockOut;  // raced: its own interval's table, not the faster one of another
  knockOutRaced.trackID = 2;
  LevelStruct onUnknownRules = level2;
  onUnknownRules.trackID = 3;
  LevelStruct level1 = level2;  // the short finish
  level1.levelID = 1;
  // Track 0 also has a "normal-1" table with 50 s. Level 1 must read "normal-short" with its 30 s
  // instead, although its lap count is 1.
  level1.lapsInNormal = 1;

  struct Case {
    const char* what;
    std::string caption, expected;
  };
  const Case cases[] = {
      {"the fastest of the table", RecordCaption::forLevel(book, level2), "Best 1:33.25 Sari"},
      {"a record without a name", RecordCaption::forLevel(book, trial), "Best 2:20.00"},
      {"a knock-out nobody raced", RecordCaption::forLevel(book, knockOut), ""},
      {"a knock-out's own interval", RecordCaption::forLevel(book, knockOutRaced), "Best 1:01.00 Dewi"},
      {"the short finish is a rule of its own", RecordCaption::forLevel(book, level1), "Best 30.00 Rina"},
      {"a quick race is a rule of its own", RecordCaption::forQuickRace(book, 0), "Best 51.00 Ayu"},
      {"a quick race on a track with none", RecordCaption::forQuickRace(book, 5), ""},
      {"a quick race among unknown rules", RecordCaption::forQuickRace(book, 3), ""},
      {"a level among unknown rules", RecordCaption::forLevel(book, onUnknownRules), ""},
  };
  for (const Case& c : cases) EXPECT_EQ(c.caption, c.expected) << c.what;
}

TEST(RecordCaption, TheLabelShowsACaptionAndHidesWithoutOne) {
  rv::Engine engine;
  rv::GameObject& card = engine.createObject("item01");
  rv::GameObject& label = engine.createObject("record");
  // show() is handed only the card, so the label has to be a child of it to be found.
  label.transform().setParent(&card.transform());
  rv::UILabel* text = label.addComponent<rv::UILabel>();
  RecordCaption::show(card.transform(), "Best 43.21 Budi");
  EXPECT_EQ(text->text, "Best 43.21 Budi");
  EXPECT_TRUE(label.activeSelf());
  RecordCaption::show(card.transform(), "");
  EXPECT_FALSE(label.activeSelf());
}

}  // namespace
}  // namespace rivora
