// The garage from its shipped panel in the menu scene: selecting, buying, painting, upgrading on the wall clock,
// the rewarded video and the start, with the saved progress read back from the save folder.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "core/GameData.h"
#include "core/GameState.h"
#include "core/GlobalData.h"
#include "core/MotoData.h"
#include "core/MotoShop.h"
#include "loading/Loading.h"
#include "menu/MotoShowManager.h"
#include "menu/MotoShowPart.h"
#include "menu/MotoShowPlatform.h"
#include "menu/UISelectMoto.h"
#include "platform/core/GameObject.h"
#include "platform/core/Transform.h"
#include "platform/prefs/EncryptedPrefs.h"
#include "platform/ui/UIButton.h"
#include "platform/ui/UILabel.h"
#include "platform/ui/UISprite.h"
#include "MenuFixture.h"

namespace rivora {
namespace {

// Seeds GameData, opens the garage and works it through clicks or direct calls, then compares the
// widgets, the values in memory and the files in the save folder. openGarage() fills the garage
// pointer, which is good only until leaveGarage() or a relaunch, so tests that cross either open
// the garage again. Upgrades run on the fixture's clock: a test moves the clock and then runs a
// frame or selects a bike so that the garage takes note.
class UISelectMotoTest : public test::MenuFixture {
 protected:
  void SetUp() override {
    MenuFixture::SetUp();
    ASSERT_NO_FATAL_FAILURE(launch());
  }
  /// The garage opened from the career map, as a card does.
  void openGarage() {
    menu().setState(GameState::SelectMoto);
    frames(2);
    garage = UISelectMoto::instance;
    ASSERT_NE(garage, nullptr);
  }
  void leaveGarage() {
    menu().setState(GameState::CareerUI);
    frames(2);
    // Cleared so that no test goes on using the closed panel by accident.
    garage = nullptr;
  }
  // Looks at the whole chain of parents, so a widget inside a hidden group counts as hidden. A
  // null counts as hidden too.
  static bool shown(const rv::Component* c) { return c && c->gameObject().activeInHierarchy(); }
  static bool shown(const rv::GameObject* o) { return o && o->activeInHierarchy(); }
  // A missing label reads as a word that no expected text equals, so the comparison fails instead
  // of crashing.
  static std::string text(const rv::UILabel* l) { return l ? l->text : "<none>"; }
  std::string hint() const {
    auto* l = garage->hintUpgradePrevious ? garage->hintUpgradePrevious->getComponentInChildren<rv::UILabel>(true) : nullptr;
    return l ? l->text : "<none>";
  }
  /// What the save folder holds now, read by a fresh store as the next launch would.
  struct Saved {
    // The order of these fields is relied on: savedIn fills them by position.
    int money, gold, level, owned, upgrading, colour;
  };
  // A missing number reads as -1, which keeps it apart from a saved 0. Ownership differs: bike 0
  // counts as owned with nothing saved, the others do not. The folder is a parameter so that a
  // copied backup can be read the same way.
  Saved savedIn(const std::filesystem::path& dir, int bike) const {
    rv::EncryptedPrefs s(dir);
    return {s.getInt(GameData::MONEY, -1), s.getInt(GameData::GOLD, -1),
            s.getInt(GameData::MOTO_LEVEL[static_cast<std::size_t>(bike)], -1),
            s.getInt(GameData::IS_MOTO_BUY[static_cast<std::size_t>(bike)], bike == 0 ? 1 : 0),
            s.getInt(GameData::IS_MOTO_UPGRADE[static_cast<std::size_t>(bike)], -1),
            s.getInt(GameData::MOTO_COLOR_INDEX[static_cast<std::size_t>(bike)], -1)};
  }
  Saved saved(int bike) const { return savedIn(save.path(), bike); }

  UISelectMoto* garage = nullptr;
};

TEST_F(UISelectMotoTest, BuyButtonFollowsTheConditionOfEitherGroup) {
  struct Case {
    int bike;
    int setLevelOf, level;  // bike levels set before
    int unlock;             // career level unlocked before (0: none)
    bool canBuy;
    const char* price;
    const char* hint;
  };
  // Each pair of rows straddles one limit: bike 2 needs bike 1 at level 6, bike 12 needs career
  // level 20. The order matters, because the rows share one game state and a refused row must come
  // before the one that meets its condition.
  const Case cases[] = {
      {2, 1, 5, 0, false, "15000", "Upgrade previous moto to top level"},
      {2, 1, 6, 0, true, "15000", ""},
      {12, 0, 6, 19, false, "30000", "This moto enable on Level 20"},
      {12, 0, 6, 20, true, "30000", ""},
  };
  ASSERT_NO_FATAL_FAILURE(openGarage());
  for (const Case& c : cases) {
    // Gives each row its own number: 205 and 206 for bike 2, 1225 and 1226 for bike 12.
    SCOPED_TRACE(c.bike * 100 + c.level + c.unlock);
    GameData::setMotoLevel(c.setLevelOf, c.level);
    if (c.unlock) GameData::setIsLevelUnlock(c.unlock, true);
    // Selecting comes after the levels are written, so that the buttons are worked out from the
    // new values.
    garage->selectMoto(c.bike);
    EXPECT_EQ(text(garage->motoName), MotoShop::motoNameStr[static_cast<std::size_t>(c.bike)]);
    EXPECT_TRUE(shown(garage->btBuy));
    EXPECT_FALSE(shown(garage->btStart));
    // The button stays visible in both cases; the condition only decides whether it can be
    // pressed.
    EXPECT_EQ(garage->btBuy->isEnabled(), c.canBuy);
    EXPECT_EQ(text(garage->motoBuyValue), c.price);
    EXPECT_EQ(shown(garage->hintUpgradePrevious), !c.canBuy);
    if (!c.canBuy) {
      EXPECT_EQ(hint(), c.hint);
    }
  }
}

TEST_F(UISelectMotoTest, BuyingTakesTheMoneyKeepsTheCurrentBikeAndAShortfallChangesNothing) {
  // Bike 1 is on sale only once bike 0 is at the top level; otherwise the refusal below could have
  // another cause than money.
  GameData::setMotoLevel(0, 6);
  // One short of the price of 10000.
  GameData::setMoney(9999);
  GameData::saveData();
  ASSERT_NO_FATAL_FAILURE(openGarage());
  click(garage->btNext);
  ASSERT_EQ(GlobalData::currentPlayerMotoID, 1);
  click(garage->btBuy);
  EXPECT_FALSE(GameData::readIsMotoBuy(1));
  EXPECT_EQ(GameData::currentMoney, 9999);
  EXPECT_TRUE(panels().isShowPopWindow) << "the shortfall asks about the money screen";
  EXPECT_FALSE(garage->btNext->isEnabled()) << "held under the pop-up";
  panels().onBackKey();
  frames(1);
  EXPECT_FALSE(panels().isShowPopWindow);
  EXPECT_TRUE(garage->btNext->isEnabled()) << "the closed pop-up gives the garage back";

  // 500 above the price, so the exact remainder shows that the price was taken once.
  GameData::setMoney(10500);
  click(garage->btBuy);
  EXPECT_TRUE(GameData::readIsMotoBuy(1));
  EXPECT_EQ(GameData::currentMoney, 500);
  // The bike owned from the start counts as well, so the first purchase makes two.
  EXPECT_EQ(GameData::hasMotoNum, 2);
  EXPECT_EQ(GameData::readCanGetAchievementIndex(5), 0);
  EXPECT_EQ(GameData::currentPlayerMoto, 0) << "buying does not make it the current bike";
  EXPECT_FALSE(garage->btNext->isEnabled()) << "the purchase animation holds the controls";
  EXPECT_TRUE(shown(garage->unlockGlare));
  // Long enough for the purchase animation to end and hand the controls back.
  run(2.f);
  EXPECT_FALSE(shown(garage->unlockGlare));
  EXPECT_TRUE(garage->btNext->isEnabled());
  EXPECT_TRUE(shown(garage->btStart));
  EXPECT_TRUE(shown(garage->btUpgrade));
  EXPECT_FALSE(shown(garage->btBuy));
  // Read through a second store, so the values must be in the files and not just in memory.
  const Saved s = saved(1);
  EXPECT_EQ(s.money, 500);
  EXPECT_EQ(s.owned, 1);
}

TEST_F(UISelectMotoTest, APurchaseReachesTheSaveFolderInOneSave) {
  // The store keeps its last three files as backups, one per save: the file before the newest save must hold the
  // old state whole, so a kill between two saves could never have left money spent without the bike.
  GameData::setMotoLevel(0, 6);
  GameData::setMoney(30000);
  GameData::setGold(50);
  GameData::saveData();
  ASSERT_NO_FATAL_FAILURE(openGarage());
  garage->selectMoto(1);
  GameData::setMoney(30001);  // a change the garage did not make, so that the save before the purchase is seen
  GameData::saveData();
  click(garage->btBuy);
  // The backup is copied under the store's own file name with the key file beside it, so that a
  // new store opens it as its current file.
  rv::test::TempDir before{"rivora-before"};
  const std::filesystem::path file = GameData::store()->filePath();
  std::filesystem::copy_file(file.string() + ".bak1", before / file.filename().string());
  std::filesystem::copy_file(file.string() + ".key", before / (file.filename().string() + ".key"));
  const Saved b = savedIn(before.path(), 1);
  // Together these two show a single save. Had the money and the bike been saved one after the
  // other, this backup would hold one of the two changes already.
  EXPECT_EQ(b.money, 30001);
  EXPECT_EQ(b.owned, 0);
  const Saved a = saved(1);
  EXPECT_EQ(a.money, 20001);
  EXPECT_EQ(a.owned, 1);
}

TEST_F(UISelectMotoTest, ColoursCostTwentyDiamondsAndAnOwnedOneIsChosenForFree) {
  // One diamond short of the price of 20.
  GameData::setGold(19);
  GameData::saveData();
  ASSERT_NO_FATAL_FAILURE(openGarage());
  EXPECT_TRUE(GameData::IsBuySkin(0, 0)) << "showing an owned bike records colour 0 as bought";
  garage->changeColor(2);
  EXPECT_TRUE(shown(garage->btBuyColorVideo));
  EXPECT_FALSE(garage->btStart->isEnabled()) << "a colour not bought cannot race";
  ApiAds::clearCalls();
  click(garage->btBuyColorVideo);
  // A shortfall answers twice, with a toast and then with the pop-up, and must leave the diamonds,
  // the ownership and the count of bought colours untouched.
  EXPECT_EQ(ApiAds::countCalls("ShowToast Not Enough Diamond."), 1);
  EXPECT_EQ(GameData::currentGold, 19);
  EXPECT_FALSE(GameData::IsBuySkin(0, 2));
  EXPECT_EQ(GameData::buyColorNum, 0);
  EXPECT_TRUE(panels().isShowPopWindow) << "then the missing-diamonds question";
  panels().onBackKey();
  frames(1);

  GameData::setGold(45);
  // 45 - 20 = 25, enough left for a second charge, so a repeated payment further down would be
  // visible.
  click(garage->btBuyColorVideo);
  EXPECT_EQ(GameData::currentGold, 25);
  EXPECT_TRUE(GameData::IsBuySkin(0, 2));
  EXPECT_EQ(GameData::readMotoColorIndex(0), 2);
  EXPECT_EQ(GameData::buyColorNum, 1);
  EXPECT_EQ(GameData::readCanGetAchievementIndex(6), 0);
  EXPECT_FALSE(shown(garage->btBuyColorVideo));
  EXPECT_TRUE(garage->btStart->isEnabled());
  EXPECT_EQ(saved(0).colour, 2);

  // Back to colour 0, owned: chosen without a charge; buying again costs nothing either.
  garage->changeColor(0);
  EXPECT_EQ(GameData::readMotoColorIndex(0), 0);
  garage->changeColor(2);
  // Called directly because the buy button is hidden for an owned colour; the method itself has to
  // refuse the charge.
  garage->buyColor();
  EXPECT_EQ(GameData::currentGold, 25);
  EXPECT_EQ(GameData::buyColorNum, 1);
}

TEST_F(UISelectMotoTest, AnUpgradeCountsDownOnTheWallClockWhileTheGarageIsOpen) {
  // The first upgrade of bike 0 that lasts over a minute.
  int level = 1;
  while (level < 5 && MotoData::getUpGradeTime(0, level + 1) <= 61) ++level;
  // Price and time are looked up by the level being reached, not the one the bike has.
  const int price = MotoData::getUpGradePrice(0, level + 1);
  const int duration = MotoData::getUpGradeTime(0, level + 1);
  // The first step below needs 61 seconds still to go. This also stops the test when the search
  // ends at level 5 without finding a long enough upgrade.
  ASSERT_GT(duration, 61);
  GameData::setMotoLevel(0, level);
  GameData::setMoney(100000);
  GameData::saveData();
  ASSERT_NO_FATAL_FAILURE(openGarage());
  click(garage->btUpgrade);
  EXPECT_EQ(GameData::currentMoney, 100000 - price);
  EXPECT_TRUE(GameData::readIsMotoUpgrade(0));
  EXPECT_EQ(GameData::readStartUpgradeTime(0), clock.seconds());
  EXPECT_EQ(GameData::upgradeNum, 1);
  EXPECT_TRUE(shown(garage->btFinish));
  EXPECT_FALSE(shown(garage->btUpgrade));
  EXPECT_EQ(saved(0).upgrading, 1);

  struct Step {
    long long left;
    const char* text;
    int cost;
  };
  // The two times sit on either side of a price step: one second over the minute costs 4 diamonds,
  // the full minute 3. They also show the carry from seconds into minutes.
  for (const Step s : {Step{61, "00:01:01", 4}, Step{60, "00:01:00", 3}}) {
    // Places the clock by what is left: with left at 61 it stands 61 seconds before start plus
    // duration.
    clock.t = rv::LocalDateTime::fromSecondsSinceYearOne(GameData::readStartUpgradeTime(0) + duration - s.left);
    frames(1);
    EXPECT_EQ(text(garage->upgradeTime), s.text);
    EXPECT_EQ(text(garage->finishCostTXT), std::to_string(s.cost));
    EXPECT_EQ(garage->motoFinishUpCost, s.cost);
  }
  // The last step left exactly 60 seconds, so this lands on zero, and the upgrade must complete
  // there and not a second later.
  clock.advance(60);
  frames(1);
  EXPECT_FALSE(GameData::readIsMotoUpgrade(0));
  EXPECT_EQ(GameData::readMotoLevel(0), level + 1);
  // The items trail the level by two: going from level 1 to 2 lights item 0 and leaves item 1
  // dark.
  EXPECT_TRUE(shown(garage->showLevelItem[static_cast<std::size_t>(level - 1)]));
  // At level 6 there is neither a next item nor another upgrade to offer.
  if (level + 1 < 6) {
    EXPECT_FALSE(shown(garage->showLevelItem[static_cast<std::size_t>(level)]));
    EXPECT_TRUE(shown(garage->btUpgrade));
  }
  EXPECT_EQ(saved(0).level, level + 1);
}

TEST_F(UISelectMotoTest, AnUpgradeThatEndedWhileTheGarageWasClosedCompletesWhenTheBikeIsShown) {
  GameData::setMoney(100000);
  GameData::setMotoLevel(0, 3);
  GameData::setMotoLevel(1, 1);
  GameData::setIsMotoBuy(1, true);
  GameData::saveData();
  ASSERT_NO_FATAL_FAILURE(openGarage());
  click(garage->btUpgrade);
  garage->selectMoto(1);
  click(garage->btUpgrade);
  // Back on bike 0, so that this is the bike the garage shows when it opens again.
  garage->selectMoto(0);
  leaveGarage();
  // Far longer than either wait, so both upgrades are overdue at the next launch.
  clock.advance(10 * test::DAY);
  ASSERT_NO_FATAL_FAILURE(relaunch());
  EXPECT_TRUE(GameData::readIsMotoUpgrade(0)) << "only the garage completes an upgrade";
  ASSERT_NO_FATAL_FAILURE(openGarage());
  EXPECT_EQ(GameData::readMotoLevel(0), 4);
  EXPECT_FALSE(GameData::readIsMotoUpgrade(0));
  EXPECT_TRUE(GameData::readIsMotoUpgrade(1)) << "the bike not shown waits for its own showing";
  garage->selectMoto(1);
  EXPECT_EQ(GameData::readMotoLevel(1), 2);
  EXPECT_FALSE(GameData::readIsMotoUpgrade(1));
}

TEST_F(UISelectMotoTest, AClockSetBackNeitherFinishesAnUpgradeNorRaisesItsPrice) {
  GameData::setMoney(100000);
  GameData::setGold(1000);
  GameData::saveData();
  ASSERT_NO_FATAL_FAILURE(openGarage());
  const int duration = MotoData::getUpGradeTime(0, 2);
  click(garage->btUpgrade);
  clock.advance(40);
  frames(1);
  const long long left = garage->upgradeSecondsLeft();
  ASSERT_EQ(left, duration - 40);
  const int cost = garage->motoFinishUpCost;
  // Three hours back puts the clock before the start of the upgrade. A plain difference would make
  // the wait longer than the full duration and raise the price with it.
  clock.t = rv::LocalDateTime::fromSecondsSinceYearOne(clock.seconds() - 3 * 3600);
  frames(1);
  EXPECT_EQ(garage->upgradeSecondsLeft(), left);
  EXPECT_EQ(garage->motoFinishUpCost, cost);
  EXPECT_TRUE(GameData::readIsMotoUpgrade(0));
  // Time counted from the set-back clock must still be credited, although it reads earlier than
  // the recorded start.
  clock.advance(20);
  frames(1);
  EXPECT_EQ(garage->upgradeSecondsLeft(), left - 20) << "the wait goes on from where it was";
  click(garage->btFinish);
  // 40 and 20 seconds have been served, so the price is that of the full duration less 60.
  EXPECT_EQ(GameData::currentGold, 1000 - MotoShop::finishCost(left - 20));
  EXPECT_EQ(GameData::readMotoLevel(0), 2);

  // A bike not on show keeps its served wait too.
  const int duration2 = MotoData::getUpGradeTime(0, 3);
  click(garage->btUpgrade);
  clock.advance(30);
  frames(1);
  // Leaves bike 0 after 30 served seconds, so the clock jumps back while another bike is on show.
  garage->selectMoto(2);
  clock.t = rv::LocalDateTime::fromSecondsSinceYearOne(clock.seconds() - 600);
  frames(1);
  garage->selectMoto(0);
  // Neither the jump of 600 seconds nor the change of bike may alter the wait.
  EXPECT_EQ(garage->upgradeSecondsLeft(), duration2 - 30);
}

TEST_F(UISelectMotoTest, FinishingNeedsTheDiamondsAndLevelSixIsTheLast) {
  GameData::setMoney(100000);
  GameData::setGold(1);
  GameData::setMotoLevel(0, 5);
  GameData::saveData();
  ASSERT_NO_FATAL_FAILURE(openGarage());
  click(garage->btUpgrade);
  ASSERT_TRUE(GameData::readIsMotoUpgrade(0));
  // Makes sure that the single diamond really falls short; at a cost of 1 the click below would
  // finish the upgrade.
  ASSERT_GT(garage->motoFinishUpCost, 1);
  click(garage->btFinish);
  EXPECT_TRUE(GameData::readIsMotoUpgrade(0));
  EXPECT_EQ(GameData::currentGold, 1);
  EXPECT_TRUE(panels().isShowPopWindow) << "the missing-diamonds question";
  panels().onBackKey();
  frames(1);
  // Exactly the cost: an equal amount is enough and leaves 0.
  GameData::setGold(garage->motoFinishUpCost);
  click(garage->btFinish);
  EXPECT_EQ(GameData::currentGold, 0);
  EXPECT_EQ(GameData::readMotoLevel(0), 6);
  EXPECT_FALSE(shown(garage->btUpgrade));
  EXPECT_FALSE(shown(garage->btFinish));
  EXPECT_FALSE(shown(garage->upgradeTime));
  for (int i = 0; i < UISelectMoto::pipCount; ++i) EXPECT_TRUE(shown(garage->showLevelItem[static_cast<std::size_t>(i)]));
  const int money = GameData::currentMoney;
  // The button is gone at level 6, so the method is called directly and must neither charge nor
  // start anything, though there is money to spend.
  garage->upgrade();
  EXPECT_EQ(GameData::currentMoney, money);
  EXPECT_EQ(GameData::readMotoLevel(0), 6);
  EXPECT_FALSE(GameData::readIsMotoUpgrade(0));
}

TEST_F(UISelectMotoTest, StartSavesTheShownBikeAndLoadsTheRaceOrTheFreeRide) {
  struct Case {
    bool freePlay;
    const char* scene;
  };
  for (const Case c : {Case{false, "Racing"}, Case{true, "FreePlayScene"}}) {
    SCOPED_TRACE(c.scene);
    GameData::setIsMotoBuy(1, true);
    // Starts from bike 0, so that the change to bike 1 is seen to come from the selection.
    GameData::setCurrentPlayerMotoID(0);
    ASSERT_NO_FATAL_FAILURE(openGarage());
    panels().isFreePlay = c.freePlay;
    garage->selectMoto(2);  // not owned: the saved bike stays
    EXPECT_EQ(GameData::currentPlayerMoto, 0);
    garage->selectMoto(1);
    EXPECT_EQ(GameData::currentPlayerMoto, 1);
    Loading::nextLevelName.clear();
    ApiAds::clearCalls();
    click(garage->btStart);
    EXPECT_EQ(Loading::nextLevelName, c.scene);
    EXPECT_EQ(ApiAds::countCalls("ShowInterstitialAds"), 1);
    EXPECT_EQ(GameData::readCurrentPlayerMotoID(), 1);
    // Cleared before the relaunch, so that the scene asked for in this row does not carry over.
    Loading::nextLevelName.clear();
    ASSERT_NO_FATAL_FAILURE(relaunch());
  }
}

TEST_F(UISelectMotoTest, TheFirstVisitOfALaunchOffersTheVideoAndItPaysOnlyWhenWatched) {
  // This flag has to be up before the garage opens for the video to be offered.
  GlobalData::canPressVedioReward = true;
  ASSERT_NO_FATAL_FAILURE(openGarage());
  EXPECT_TRUE(shown(garage->btRewardVideo));
  ApiAds::desktopRewardReady = false;
  ApiAds::clearCalls();
  click(garage->btRewardVideo);
  EXPECT_EQ(ApiAds::countCalls("ShowToast Reward ads not ready!!"), 1);
  ApiAds::desktopRewardReady = true;
  const int money = GameData::currentMoney, gold = GameData::currentGold;
  ApiAds::desktopRewardGranted = false;
  click(garage->btRewardVideo);
  // Time for the dummy video to close and for its answer to reach the garage.
  run(30.f);
  EXPECT_EQ(ApiAds::countCalls("ShowToast Reward ads not complete!!"), 1);
  EXPECT_EQ(GameData::currentMoney, money);
  EXPECT_EQ(GameData::currentGold, gold);
  ApiAds::desktopRewardGranted = true;
  click(garage->btRewardVideo);
  run(30.f);
  EXPECT_EQ(GameData::currentMoney, money + 600) << "paid once for the one video watched";
  EXPECT_EQ(GameData::currentGold, gold + 8);
  // All three presses are counted, the refused and the unfinished one included, while only the
  // last one paid.
  EXPECT_EQ(GameData::rewardVideoCount, 3);
  leaveGarage();
  ASSERT_NO_FATAL_FAILURE(openGarage());
  EXPECT_FALSE(shown(garage->btRewardVideo)) << "later visits of the launch do not offer it";
}

TEST_F(UISelectMotoTest, TheArrowsWalkTheBikesAndTheTabsJumpToEachGroup) {
  ASSERT_NO_FATAL_FAILURE(openGarage());
  EXPECT_FALSE(shown(garage->btPrevious));
  EXPECT_TRUE(shown(garage->btNext));
  click(garage->btnSpesial);
  EXPECT_EQ(GlobalData::currentPlayerMotoID, 10);
  EXPECT_FLOAT_EQ(garage->btnSpesial->transform().localScale().x, 1.f);
  EXPECT_FLOAT_EQ(garage->btnNormal->transform().localScale().x, 0.8f);
  // Six steps from bike 10 would lead to 16, so the walk has to stop at 14, the last bike, without
  // wrapping. Called directly, since the next arrow disappears there.
  for (int i = 0; i < 6; ++i) garage->changeMoto(true);
  EXPECT_EQ(GlobalData::currentPlayerMotoID, 14);
  EXPECT_FALSE(shown(garage->btNext));
  click(garage->btPrevious);
  EXPECT_EQ(GlobalData::currentPlayerMotoID, 13);
  click(garage->btnNormal);
  EXPECT_EQ(GlobalData::currentPlayerMotoID, 0);
  EXPECT_FLOAT_EQ(garage->btnNormal->transform().localScale().x, 1.f);
}

TEST_F(UISelectMotoTest, TheTurntableShowsTheCookedModelOfTheBikeInItsChosenColour) {
  GameData::setMotoColorIndex(0, 0);
  ASSERT_NO_FATAL_FAILURE(openGarage());
  MotoShowManager* show = MotoShowManager::instance;
  ASSERT_NE(show, nullptr);
  ASSERT_NE(show->currentMoto, nullptr);
  // Model names count from one: bike 0 is motoShow1 and bike 6 is motoShow7.
  EXPECT_EQ(show->currentMoto->name(), "motoShow1");
  EXPECT_EQ(show->currentShowMotoID, 0);
  rv::Transform* platform = MotoShowManager::platform();
  ASSERT_NE(platform, nullptr);
  EXPECT_EQ(show->currentMoto->transform().parent(), platform);
  const rv::Transform* stand = platform->find(MotoShowManager::standName);
  ASSERT_NE(stand, nullptr);
  EXPECT_FALSE(stand->gameObject().activeSelf()) << "one bike on the table";
  ASSERT_NE(show->motoPart, nullptr);
  // Goes up and down among the colours, so that each change must switch off the previous variant,
  // whichever side it lies on.
  for (int c : {3, 1, 4}) {
    SCOPED_TRACE(c);
    garage->changeColor(c);
    EXPECT_EQ(show->motoPart->shownColor(), c);
    int active = 0;
    for (const rv::GameObject* v : show->motoPart->colors) active += v->activeSelf() ? 1 : 0;
    EXPECT_EQ(active, 1);
  }
  garage->selectMoto(6);
  // A frame passes so that the old model has left the platform before its children are counted.
  frames(1);
  ASSERT_NE(show->currentMoto, nullptr);
  EXPECT_EQ(show->currentMoto->name(), "motoShow7");
  EXPECT_EQ(platform->childCount(), 3) << "the old model went: the shadow, the stand and the shown bike";
  const float yaw = platform->localEulerAngles().y;
  frames(5);
  EXPECT_NE(platform->localEulerAngles().y, yaw) << "the table turns in the garage";
  leaveGarage();
  // Leaving reverses the exchange: the stand is switched on again and the garage's model is let
  // go.
  EXPECT_TRUE(stand->gameObject().activeSelf());
  EXPECT_EQ(show->currentMoto, nullptr);
}

TEST_F(UISelectMotoTest, TheTutorialHintsAskForBikeZeroAtTheTopAndBikeOneNotOwned) {
  struct Case {
    int shown, level0;
    bool owns1;
    bool next, buySecond;
  };
  ASSERT_NO_FATAL_FAILURE(openGarage());
  // Both hints need bike 0 at level 6 and bike 1 not owned, and the bike on show decides which one
  // appears. Level 5 or owning bike 1 silences both.
  for (const Case c : {Case{0, 6, false, true, false}, Case{1, 6, false, false, true}, Case{0, 5, false, false, false},
                       Case{1, 5, false, false, false}, Case{0, 6, true, false, false}, Case{1, 6, true, false, false}}) {
    // Packs the row into one number: bike 1 on show, level 6 and bike 1 owned give 161.
    SCOPED_TRACE(c.shown * 100 + c.level0 * 10 + c.owns1);
    GameData::setMotoLevel(0, c.level0);
    GameData::setIsMotoBuy(1, c.owns1);
    garage->selectMoto(c.shown);
    EXPECT_EQ(garage->hintNextMoto(), c.next);
    EXPECT_EQ(garage->hintBuySecondMoto(), c.buySecond);
  }
}

TEST_F(UISelectMotoTest, TheBackKeyOnAShortfallPopUpGivesTheGarageItsControlsBack) {
  ASSERT_NO_FATAL_FAILURE(openGarage());
  // What a shortfall does once the pop-up is in the build.
  panels().isShowPopWindow = true;
  panels().isShowMoneyNotEnoughPop = true;
  garage->disableControl();
  // Without this, controls that were never switched off would pass the checks after the back key.
  ASSERT_FALSE(garage->btNext->isEnabled());
  // No frame runs before the checks, so the key press itself has to enable the controls.
  panels().onBackKey();
  EXPECT_FALSE(panels().isShowPopWindow);
  EXPECT_TRUE(garage->btNext->isEnabled());
  EXPECT_TRUE(garage->btUpgrade->isEnabled());
}

TEST_F(UISelectMotoTest, TheTurntableTurnsSteadilyOrSpinsFromAFingerAndEasesToRest) {
  // A turntable of its own, stepped by hand through turn(), so the time and the finger movement
  // are exact.
  rv::GameObject& table = engine().createObject("table");
  MotoShowPlatform& p = *table.addComponent<MotoShowPlatform>();
  p.thisTransform = &table.transform();
  p.touchInput = false;
  // Half a second at 50 degrees a second makes 25; the drag of 100 must not count while touch
  // input is off.
  p.turn(0.5f, true, 100.f);
  EXPECT_NEAR(table.transform().localEulerAngles().y, 25.f, 1e-3f) << "50 degrees a second, fingers ignored";
  p.touchInput = true;
  p.speedKWithTouch = 2.f;
  p.speedReduceSpeed = 2.f;
  // No time passes here, so only the speed changes: a drag of 30 times the factor 2 gives -60,
  // against the finger's direction.
  p.turn(0.f, true, 30.f);
  EXPECT_FLOAT_EQ(p.rotateSpeed, -60.f);
  p.turn(0.f, true, 10.f);
  EXPECT_FLOAT_EQ(p.rotateSpeed, -60.f) << "a slower finger does not slow the spin";
  // The limit of 1000 steps, 20 seconds in all, keeps a spin that never settles from hanging the
  // test. The speed must reach exactly 0, not merely come close.
  for (int i = 0; i < 1000 && p.rotateSpeed != 0.f; ++i) p.turn(0.02f, false, 0.f);
  EXPECT_EQ(p.rotateSpeed, 0.f);
}

}  // namespace
}  // namespace rivora
