#include <gtest/gtest.h>

#include "core/LevelData.h"
#include "core/LevelStruct.h"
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
  const Case cases[] = {{0.0, "0.00"},     {43.214, "43.21"},   {59.994, "59.99"},     {59.996, "1:00.00"},
                        {83.455, "1:23.46"}, {600.0, "10:00.00"}, {-3.0, "0.00"}};
  for (const Case& c : cases) EXPECT_EQ(RecordCaption::clock(c.seconds), c.text) << c.seconds;
}

TEST(RecordCaption, ACardShowsTheBestTimeOfItsOwnTrackAndRule) {
  RecordBook book;
  RecordTable& twoLaps = book.tableFor(0, RecordBook::ruleName(PlayMethod::Normal, 2));
  twoLaps.enterTime({95.5, "Budi", 0, 2, "2027-01-04 10:00:00", "race-000002.rvreplay"});
  twoLaps.enterTime({93.25, "Sari", 3, 2, "2027-01-04 11:00:00", "race-000003.rvreplay"});
  book.tableFor(0, RecordBook::ruleName(PlayMethod::Normal, 1)).enterTime({50.0, "Ali", 0, 0, "", "r1"});
  book.tableFor(1, RecordBook::ruleName(PlayMethod::TimeTrail, 3)).enterTime({140.0, "", 0, 0, "", "r2"});
  book.tableFor(0, RecordBook::ruleName(PlayMethod::Normal, 1, true)).enterTime({30.0, "Rina", 0, 1, "", "r3"});
  book.tableFor(2, RecordBook::ruleName(PlayMethod::KnockOut, 2)).enterTime({61.0, "Dewi", 0, 0, "", "r4"});
  book.tableFor(2, RecordBook::ruleName(PlayMethod::KnockOut, 1)).enterTime({60.5, "Eka", 0, 0, "", "r5"});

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
  LevelStruct knockOutRaced = knockOut;  // raced under two lap counts
  knockOutRaced.trackID = 2;
  LevelStruct level1 = level2;  // the short finish
  level1.levelID = 1;
  level1.lapsInNormal = 1;

  EXPECT_EQ(RecordCaption::forLevel(book, level2), "Best 1:33.25 Sari") << "the fastest of the table";
  EXPECT_EQ(RecordCaption::forLevel(book, trial), "Best 2:20.00") << "a record without a name";
  EXPECT_EQ(RecordCaption::forLevel(book, knockOut), "");
  EXPECT_EQ(RecordCaption::forLevel(book, knockOutRaced), "Best 1:00.50 Eka") << "the fastest knock-out of the track";
  EXPECT_EQ(RecordCaption::forLevel(book, level1), "Best 30.00 Rina") << "the short finish is a rule of its own";
  EXPECT_EQ(RecordCaption::forQuickRace(book, 0), "Best 50.00 Ali") << "a quick race is one lap";
  EXPECT_EQ(RecordCaption::forQuickRace(book, 5), "");
}

TEST(RecordCaption, TheLabelShowsACaptionAndHidesWithoutOne) {
  rv::Engine engine;
  rv::GameObject& card = engine.createObject("item01");
  rv::GameObject& label = engine.createObject("record");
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
