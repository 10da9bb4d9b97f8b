// The daily bonus dialog from its shipped panel: what each day index shows, what a claim pays and records, and
// achievement 0's steps.
#include <gtest/gtest.h>

#include <string>

#include "core/GameData.h"
#include "core/GameState.h"
#include "menu/UIControlInMainMenu.h"
#include "menu/UIDailyBonus.h"
#include "platform/core/GameObject.h"
#include "platform/ui/UIButton.h"
#include "platform/ui/UILabel.h"
#include "services/ApiAds.h"
#include "MenuFixture.h"

namespace rivora {
namespace {

// Sets a stored day and a last collection, opens the dialog on them and reads the seven tiles back
// as one line of text. Two numbers drive everything: the day index that can be collected, with -1
// for none, and the index last collected. Both run on past the first week and are folded onto the
// tiles, so day 11 lands on tile 4. Claims go through a tile's button or straight through
// getBonus, and are checked in the wallet, the stored indices and the achievement's step. Loops
// close the dialog and let a frame pass before opening the next one.
class UIDailyBonusTest : public test::MenuFixture {
 protected:
  void SetUp() override {
    MenuFixture::SetUp();
    ASSERT_NO_FATAL_FAILURE(launch());
  }
  /// The dialog opened as the home page opens it, with the stored day and last collection given.
  UIDailyBonus& open(int day, int lastCollected) {
    // Both values must be stored before the dialog is shown, since it takes what its tiles show
    // from them.
    GameData::setDailyBonusDay(day);
    GameData::setBonusAlreadyGetCount(lastCollected);
    panels().showDailyBonus();
    frames(2);
    // An ASSERT_ macro returns without a value, which a function returning a reference cannot do,
    // hence EXPECT_ here.
    EXPECT_NE(UIDailyBonus::instance, nullptr);
    return *UIDailyBonus::instance;
  }
  /// Each tile as "M" (collected mark), "C" (caption "claim", the enabled button) or the caption's text.
  static std::string view(const UIDailyBonus& d) {
    std::string out;
    for (int i = 0; i < UIDailyBonus::tileCount; ++i) {
      const auto k = static_cast<std::size_t>(i);
      const bool marked = d.getIcon[k]->activeSelf();
      const bool captioned = d.daysIcon[k]->gameObject().activeSelf();
      EXPECT_NE(marked, captioned) << "tile " << i << " shows exactly one of mark and caption";
      // A tile can be pressed only while its caption reads "claim"; a marked tile or one captioned
      // with a later day must have its button off.
      EXPECT_EQ(d.btGet[k]->isEnabled(), captioned && d.daysIcon[k]->text == "claim") << "tile " << i;
      out += (i ? " " : "") + (marked ? std::string("M") : d.daysIcon[k]->text == "claim" ? "C" : d.daysIcon[k]->text);
    }
    return out;
  }
};

TEST_F(UIDailyBonusTest, EveryTileOfThePanelIsWiredAndShowsItsAmount) {
  UIDailyBonus& d = open(0, -1);
  // In tile order. The claims tested below show that tiles 2 and 4 pay money while tiles 0, 3 and
  // 6 pay gold, though the texts look alike.
  const char* amounts[] = {"x5", "x10", "x3000", "x15", "x4000", "x5000", "x30"};
  for (int i = 0; i < UIDailyBonus::tileCount; ++i) {
    const auto k = static_cast<std::size_t>(i);
    ASSERT_TRUE(d.btGet[k] && d.bonusValueTXT[k] && d.daysIcon[k] && d.getIcon[k]) << "tile " << i;
    EXPECT_EQ(d.bonusValueTXT[k]->text, amounts[i]);
  }
  ASSERT_NE(d.btClose, nullptr);
}

TEST_F(UIDailyBonusTest, TheStoredDayAndLastCollectionDecideWhatTheTilesShow) {
  struct Case {
    int day, lastCollected;
    const char* shown;
  };
  // For day 3 with 2 last collected, tiles 0 to 2 are marked, tile 3 can be claimed and the rest
  // name their day. In the second week 9 - 7 = 2 makes tile 2 claimable, and 10 - 7 = 3 marks
  // tiles 0 to 3. With day -1 the marks still follow the last collection, but nothing can be
  // claimed.
  for (const Case c : {Case{3, 2, "M M M C day5 day6 day7"},
                       Case{0, -1, "C day2 day3 day4 day5 day6 day7"},
                       Case{6, 5, "M M M M M M C"},
                       Case{-1, -1, "day1 day2 day3 day4 day5 day6 day7"},
                       Case{-1, 3, "M M M M day5 day6 day7"},
                       Case{-1, 6, "M M M M M M M"},
                       // Past the calendar: the week repeats.
                       Case{9, 8, "M M C day4 day5 day6 day7"},
                       Case{-1, 10, "M M M M day5 day6 day7"},
                       // A damaged save's negative day is nothing to collect.
                       Case{-5, -1, "day1 day2 day3 day4 day5 day6 day7"}}) {
    SCOPED_TRACE("day " + std::to_string(c.day) + ", last collected " + std::to_string(c.lastCollected));
    UIDailyBonus& d = open(c.day, c.lastCollected);
    EXPECT_EQ(view(d), c.shown);
    panels().hideDailyBonus();
    frames(1);
  }
}

TEST_F(UIDailyBonusTest, AClaimPaysItsTileOnceAndSwitchesToTheCollectedView) {
  struct Case {
    int day;
    int money, gold;  // paid
    const char* after;
  };
  for (const Case c : {Case{0, 0, 5, "M day2 day3 day4 day5 day6 day7"},
                       Case{2, 3000, 0, "M M M day4 day5 day6 day7"},
                       Case{3, 0, 15, "M M M M day5 day6 day7"},
                       Case{4, 4000, 0, "M M M M M day6 day7"},
                       Case{6, 0, 30, "M M M M M M M"},
                       // Day 11 is tile 4 of the second week.
                       Case{11, 4000, 0, "M M M M M day6 day7"}}) {
    SCOPED_TRACE("day " + std::to_string(c.day));
    // The wallet starts from the same non-zero sums in each case, so a payment that replaced the
    // balance instead of adding to it would show.
    GameData::setMoney(1000);
    GameData::setGold(1);
    UIDailyBonus& d = open(c.day, c.day - 1);
    // tileOf folds the day onto the tile index: day 11 presses button 4, and the money goes from
    // 1000 to 5000.
    click(d.btGet[static_cast<std::size_t>(UIDailyBonus::tileOf(c.day))]);
    EXPECT_EQ(GameData::currentMoney, 1000 + c.money);
    EXPECT_EQ(GameData::currentGold, 1 + c.gold);
    EXPECT_EQ(view(d), c.after);
    EXPECT_EQ(d.currentDay, -1);
    EXPECT_EQ(GameData::getDailyBonusDay(), -1) << "nothing more to collect today";
    EXPECT_EQ(GameData::getBonusAlreadyGetCount(), c.day) << "the day index is what is recorded";
    // The buttons are off now; a click that still arrives pays nothing.
    d.getBonus();
    EXPECT_EQ(GameData::currentMoney, 1000 + c.money);
    EXPECT_EQ(GameData::currentGold, 1 + c.gold);
    panels().hideDailyBonus();
    frames(1);
  }
}

// The steps lie at counts of 3, 7 and 15, and one collection moves up by one step at most. Last
// collected 6 gives a count of 7: from step 0 it reaches 1, but from -1 only 0. Last collected 13
// gives 14, one short of 15, so step 1 stays.
TEST_F(UIDailyBonusTest, ACollectionMovesAchievementZeroOnByOneStepAtThreeSevenAndFifteen) {
  struct Case {
    int lastCollected, reachedBefore, reachedAfter;
  };
  // The count is taken before this collection is recorded: the last collected index + 1.
  for (const Case c : {Case{0, -1, -1}, Case{1, -1, -1}, Case{2, -1, 0}, Case{5, -1, 0}, Case{6, 0, 1},
                       Case{6, -1, 0}, Case{13, 1, 1}, Case{14, 1, 2}, Case{20, 2, 2}, Case{14, 0, 1}}) {
    SCOPED_TRACE("last collected " + std::to_string(c.lastCollected) + ", reached " + std::to_string(c.reachedBefore));
    GameData::setCanGetAchievementIndex(0, c.reachedBefore);
    // The day is one past the last collection, so there is a bonus due and getBonus has something
    // to collect.
    UIDailyBonus& d = open(c.lastCollected + 1, c.lastCollected);
    d.getBonus();
    EXPECT_EQ(GameData::canGetAchievementIndex[0], c.reachedAfter);
    EXPECT_EQ(GameData::readCanGetAchievementIndex(0), c.reachedAfter) << "stored";
    panels().hideDailyBonus();
    frames(1);
  }
}

TEST_F(UIDailyBonusTest, TheDialogHidesTheBannerWhileUpAndCloseBringsItBack) {
  // Cleared before opening, so calls made during the launch are not counted as the dialog's.
  ApiAds::clearCalls();
  UIDailyBonus& d = open(1, 0);
  EXPECT_EQ(ApiAds::countCalls("HideBanner"), 1);
  click(d.btClose);
  frames(1);
  EXPECT_FALSE(panels().isOpen(UIControlInMainMenu::dailyBonusResource));
  EXPECT_EQ(UIDailyBonus::instance, nullptr);
  EXPECT_EQ(ApiAds::countCalls("ShowBanner"), 1);
}

}  // namespace
}  // namespace rivora
