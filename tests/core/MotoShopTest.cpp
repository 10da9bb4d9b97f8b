// The garage's price table and rules: purchase conditions of both groups, the finish price per started 20 s, the
// countdown text and the achievement steps.
#include <gtest/gtest.h>

#include "core/GameData.h"
#include "core/MotoShop.h"
#include "support/TempDir.h"

namespace rivora {
namespace {

// Gives each test a store in a temporary folder, so the levels and unlocks set by one do not
// decide the purchases of the next.
class MotoShopTest : public testing::Test {
 protected:
  // The rules read the saved progress, so the store is bound to a folder of its own.
  void SetUp() override { GameData::open(save.path()); }
  // Runs before the member save is destroyed, so the store lets go of the folder first.
  void TearDown() override { GameData::reset(); }
  rv::test::TempDir save{"rivora-shop"};
};

TEST_F(MotoShopTest, TheNormalGroupWaitsForThePreviousBikeAtTheTopLevel) {
  struct Case {
    int bike, previousLevel;
    bool canBuy;
  };
  // The cases share one store, but each sets the level of the bike before its own, the one level
  // its answer hangs on. The hint is the same whether or not the condition is met.
  for (const Case c : {Case{1, 5, false}, Case{1, 6, true}, Case{2, 5, false}, Case{2, 6, true}, Case{9, 6, true},
                       Case{9, 1, false}}) {
    SCOPED_TRACE(c.bike * 10 + c.previousLevel);
    GameData::setMotoLevel(c.bike - 1, c.previousLevel);
    EXPECT_EQ(MotoShop::canBuy(c.bike), c.canBuy);
    EXPECT_EQ(MotoShop::conditionHint(c.bike), "Upgrade previous moto to top level");
  }
}

TEST_F(MotoShopTest, TheSpecialGroupWaitsForItsCareerLevelAndIgnoresBikeLevels) {
  // With all normal bikes at the top level, a special bike that is still refused shows that bike
  // levels do not open it.
  for (int b = 0; b < MotoShop::firstSpecial; ++b) GameData::setMotoLevel(b, 6);
  struct Case {
    int bike, level, price;
  };
  // The level needed is 10 + 5 × (bike - 10), so bike 12 waits for level 20. Unlocks pile up from
  // case to case: by bike 11 the numbers 9, 10 and 14 are open, and it still waits for 15.
  for (const Case c : {Case{10, 10, 20000}, Case{11, 15, 35000}, Case{12, 20, 30000}, Case{13, 25, 35000},
                       Case{14, 30, 40000}}) {
    SCOPED_TRACE(c.bike);
    EXPECT_TRUE(MotoShop::isSpecial(c.bike));
    EXPECT_EQ(MotoShop::motoValue[static_cast<std::size_t>(c.bike)], c.price);
    EXPECT_EQ(MotoShop::conditionHint(c.bike), "This moto enable on Level " + std::to_string(c.level));
    GameData::setIsLevelUnlock(c.level - 1, true);
    EXPECT_FALSE(MotoShop::canBuy(c.bike)) << "the level before is not enough";
    GameData::setIsLevelUnlock(c.level, true);
    EXPECT_TRUE(MotoShop::canBuy(c.bike));
  }
  // Bike 0 has no bike before it and is open from the start, 9 is the last of the normal group,
  // and numbers outside 0 to 14 are refused rather than looked up.
  EXPECT_TRUE(MotoShop::canBuy(0));
  EXPECT_FALSE(MotoShop::isSpecial(9));
  EXPECT_FALSE(MotoShop::canBuy(15));
  EXPECT_FALSE(MotoShop::canBuy(-1));
}

TEST_F(MotoShopTest, FinishingCostsOneDiamondPerStartedTwentySeconds) {
  struct Case {
    long long left;
    int cost;
    const char* text;
  };
  // The cost is the time left divided by 20 and rounded up: 60 s cost 3, 61 s cost 4, and 26 h 59
  // s, 93659 s, cost 4683. Time already past costs nothing and shows as zero, and hours run on
  // beyond 24 instead of turning into days.
  for (const Case c : {Case{61, 4, "00:01:01"}, Case{60, 3, "00:01:00"}, Case{1, 1, "00:00:01"}, Case{0, 0, "00:00:00"},
                       Case{-5, 0, "00:00:00"}, Case{3600 * 26 + 59, 4683, "26:00:59"}}) {
    SCOPED_TRACE(c.left);
    EXPECT_EQ(MotoShop::finishCost(c.left), c.cost);
    EXPECT_EQ(MotoShop::formatTimeLeft(c.left), c.text);
  }
}

TEST_F(MotoShopTest, AchievementStepsFollowTheCounts) {
  struct Case {
    int count, bikes, colours, upgrades;
  };
  // A step is an index from 0, with -1 for none reached. Bikes reach steps at 2, 5 and 10 owned,
  // upgrades at 5, 10, 20, 40 and 50; colours stand at one less than the count up to step 3. Past
  // its last threshold a step stays put.
  for (const Case c : {Case{0, -1, -1, 7}, Case{1, -1, 0, 7}, Case{2, 0, 1, 7}, Case{4, 0, 3, 7}, Case{5, 1, 3, 0},
                       Case{9, 1, 3, 0}, Case{10, 2, 3, 1}, Case{19, 2, 3, 1}, Case{20, 2, 3, 2}, Case{40, 2, 3, 3},
                       Case{50, 2, 3, 4}}) {
    SCOPED_TRACE(c.count);
    EXPECT_EQ(MotoShop::bikesOwnedStep(c.count), c.bikes);
    EXPECT_EQ(MotoShop::coloursBoughtStep(c.count), c.colours);
    // Below five upgrades the stored step stays as it was (7 stands for "whatever it was").
    EXPECT_EQ(MotoShop::upgradesStep(c.count, 7), c.upgrades);
  }
}

}  // namespace
}  // namespace rivora
