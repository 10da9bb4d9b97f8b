// The home page from its shipped panel: where each button leads, the quick race button's rule before the second
// bike is owned, and the sale's countdown and end.
#include <gtest/gtest.h>

#include <string>

#include "core/GameData.h"
#include "core/GameState.h"
#include "core/GlobalData.h"
#include "core/RaceType.h"
#include "menu/UIControlInMainMenu.h"
#include "menu/UIHomePage.h"
#include "platform/core/GameObject.h"
#include "platform/ui/UIButton.h"
#include "platform/ui/UILabel.h"
#include "services/ApiAds.h"
#include "MenuFixture.h"

namespace rivora {
namespace {

// Launches the menu onto the home page and works its buttons, then checks the global race
// settings, the state reached and the calls recorded by the advert bridge. The sale tests move a
// fake clock and let a frame pass, as the page refreshes its countdown while frames run. The page
// object does not outlive a switch to another screen, so tests that leave the home page fetch the
// instance again on return.
class UIHomePageTest : public test::MenuFixture {
 protected:
  void SetUp() override {
    MenuFixture::SetUp();
    ASSERT_NO_FATAL_FAILURE(launch());
    page = UIHomePage::instance;
    ASSERT_NE(page, nullptr);
    // Checked once here, so the tests can use these widgets without null checks of their own.
    ASSERT_TRUE(page->btCareer && page->btQuickGame && page->btMoreGame && page->btSetting && page->btDailyBonus &&
                page->btVRMode && page->btSale && page->saleTimeLabel)
        << "every widget of the panel is wired";
  }
  // Valid only while this home page is up; after a state switch away and back it has to be read
  // again from UIHomePage::instance.
  UIHomePage* page = nullptr;
};

TEST_F(UIHomePageTest, EachRaceButtonSetsTheRaceTypeAndTheFreeRideFlagAndOpensItsScreen) {
  struct Case {
    rv::UIButton* UIHomePage::*button;
    RaceType raceType;
    bool freePlayBefore, freePlayAfter;
    GameState state;
  };
  // The career button clears the free ride flag and the VR button sets it. The quick race button
  // leaves it as it finds it, which is why that button appears twice, once with each starting
  // value.
  for (const Case c : {Case{&UIHomePage::btCareer, RaceType::Normal, true, false, GameState::CareerUI},
                       Case{&UIHomePage::btQuickGame, RaceType::QuickRace, true, true, GameState::QuickStart},
                       Case{&UIHomePage::btQuickGame, RaceType::QuickRace, false, false, GameState::QuickStart},
                       Case{&UIHomePage::btVRMode, RaceType::Normal, false, true, GameState::SelectMoto}}) {
    SCOPED_TRACE(static_cast<int>(c.state));
    menu().setState(GameState::HomePage);
    frames(1);
    page = UIHomePage::instance;
    ASSERT_NE(page, nullptr);
    // Starts from the opposite race type, so a button that forgets to set it cannot pass by luck.
    GlobalData::currentRaceType = c.raceType == RaceType::Normal ? RaceType::QuickRace : RaceType::Normal;
    panels().isFreePlay = c.freePlayBefore;
    // Drops the calls made on the way back to the home page, so the one advert counted is the
    // click's.
    ApiAds::clearCalls();
    click(page->*c.button);
    EXPECT_EQ(GlobalData::currentRaceType, c.raceType);
    EXPECT_EQ(panels().isFreePlay, c.freePlayAfter);
    EXPECT_EQ(GlobalData::gameState, c.state);
    EXPECT_EQ(ApiAds::countCalls("ShowInterstitialAds"), 1);
  }
}

TEST_F(UIHomePageTest, BeforeTheSecondBikeIsOwnedTheQuickRaceButtonIsOnlyOnUntilADialogCloses) {
  for (const bool secondBike : {false, true}) {
    SCOPED_TRACE(secondBike);
    GameData::setIsMotoBuy(1, secondBike);
    // Leaving and coming back brings up a new page, whose buttons are in their opening state under
    // the ownership just set.
    menu().setState(GameState::CareerUI);
    menu().setState(GameState::HomePage);
    frames(1);
    page = UIHomePage::instance;
    EXPECT_TRUE(page->btQuickGame->isEnabled()) << "on when the page comes up";
    page->disableControl();  // a dialog opens over the page ...
    EXPECT_FALSE(page->btQuickGame->isEnabled());
    EXPECT_FALSE(page->btCareer->isEnabled());
    // No settings dialog was opened; hiding it is used for what it does to the page, which is to
    // give the controls back. The quick race button returns only if bike 1 is owned, while the
    // career button returns either way.
    panels().hideSetting();  // ... and closes
    EXPECT_EQ(page->btQuickGame->isEnabled(), secondBike);
    EXPECT_TRUE(page->btCareer->isEnabled());
  }
}

TEST_F(UIHomePageTest, TheSaleButtonCountsDownWhileTheSaleRunsAndTheSaleEndsWhenItsTimeIsUp) {
  ASSERT_TRUE(GameData::isOnSale) << "a first launch starts the sale";
  // Puts the start far enough back that the sale has run for all but 3 seconds of its saleHour
  // hours, which leaves "00:00:03".
  GameData::setStartSaleTime(clock.seconds() - (page->saleHour * 3600 - 3));
  frames(1);
  EXPECT_TRUE(page->btSale->gameObject().activeSelf());
  EXPECT_EQ(page->saleTimeLabel->text, "00:00:03");
  EXPECT_EQ(page->timeLeft, 3);
  clock.advance(2);
  frames(1);
  EXPECT_EQ(page->saleTimeLabel->text, "00:00:01");
  // The third second uses up the rest: 3 - 2 - 1 = 0. At zero the sale is over, and the next frame
  // clears the flag and hides button and label.
  clock.advance(1);
  frames(1);
  EXPECT_FALSE(GameData::isOnSale);
  EXPECT_FALSE(GameData::readIsOnSale()) << "stored";
  EXPECT_FALSE(page->btSale->gameObject().activeSelf());
  EXPECT_FALSE(page->saleTimeLabel->gameObject().activeSelf());
}

TEST_F(UIHomePageTest, TheCountdownReadsHoursMinutesAndSeconds) {
  struct Case {
    std::int64_t seconds;
    const char* text;
  };
  // One string serves all the cases, so formatTimeLeft has to replace its contents and not append
  // to them.
  std::string out;
  // 3600 + 61 seconds is one hour, one minute and one second. Hours do not roll over into days, so
  // two days read 48, and a negative rest is shown as zero.
  for (const Case c : {Case{0, "00:00:00"}, Case{59, "00:00:59"}, Case{3600 + 61, "01:01:01"},
                       Case{48 * 3600, "48:00:00"}, Case{-5, "00:00:00"}}) {
    UIHomePage::formatTimeLeft(c.seconds, out);
    EXPECT_EQ(out, c.text);
  }
}

TEST_F(UIHomePageTest, ABoughtSaleShowsNoSaleButton) {
  GameData::setHasBuySale(true);
  // The sale is still running here, so it is the purchase alone that takes the button away.
  frames(1);
  EXPECT_FALSE(page->btSale->gameObject().activeSelf());
  EXPECT_TRUE(GameData::isOnSale) << "the flag is left as it was";
}

TEST_F(UIHomePageTest, ThePageAsksForFiftyFramesASecond) {
  EXPECT_EQ(engine().screen().targetFrameRate, 50);
}

TEST_F(UIHomePageTest, TheStoreLinkGoesToTheAdvertBridge) {
  ApiAds::clearCalls();
  click(page->btMoreGame);
  EXPECT_EQ(ApiAds::countCalls("MoreAppOnApplicationPlayStore"), 1);
  EXPECT_EQ(GlobalData::gameState, GameState::HomePage);
}

TEST_F(UIHomePageTest, TheConnectionHintShowsForThreeSecondsAndTheStoreAndSettingsButtonsTakeItAway) {
  page->hintNet();
  ASSERT_NE(page->uiHintConnection, nullptr);
  EXPECT_EQ(page->uiHintConnection->transform().parent(), &page->transform());
  // 2.9 seconds and then 0.2 more straddle the three-second limit: the hint must still be there at
  // 2.9 and gone at 3.1.
  run(2.9f);
  EXPECT_NE(page->uiHintConnection, nullptr);
  run(0.2f);
  EXPECT_EQ(page->uiHintConnection, nullptr);
  // The page's pointer is cleared at once, but the object itself is looked up only after a frame,
  // when destroyed objects are gone.
  frames(1);
  EXPECT_EQ(engine().find("UIHomePage/UIHintConnection"), nullptr);
  for (rv::UIButton* UIHomePage::*b : {&UIHomePage::btMoreGame, &UIHomePage::btSetting}) {
    page->hintNet();
    page->hintNet();  // a second call keeps the one hint
    ASSERT_NE(page->uiHintConnection, nullptr);
    click(page->*b);
    EXPECT_EQ(page->uiHintConnection, nullptr);
    frames(1);
    // Searching the page by name would also find a second hint that the repeated call had left
    // behind, which the pointer alone could not show.
    EXPECT_EQ(page->transform().findDescendant("UIHintConnection"), nullptr);
  }
}

TEST_F(UIHomePageTest, TheShareTakesTheDrawnFrameAndAHeadlessRunSaysThereIsNoPicture) {
  ApiAds::clearCalls();
  // On this page it is btDailyBonus that starts the share. The click only asks for a capture; the
  // picture is dealt with once the frame has run.
  click(page->btDailyBonus);
  EXPECT_TRUE(engine().screenCaptureRequested()) << "the frame being drawn is kept";
  frames(1);
  EXPECT_FALSE(engine().screenCaptureRequested());
  // A headless run draws nothing, so the request ends in a single toast and does not stay pending.
  EXPECT_EQ(ApiAds::countCalls("ShowToast Nothing to share: no picture was drawn"), 1);
}

}  // namespace
}  // namespace rivora
