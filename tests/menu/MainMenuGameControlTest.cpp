// The menu's start-up over several launches of the game on one save folder: the day check, the first play, the
// sale window, the first date and the second-day report; and which panel the first one is.
#include <gtest/gtest.h>

#include <optional>

#include "bike/PlayerControlInMenu.h"
#include "core/GameData.h"
#include "core/GameState.h"
#include "core/GlobalData.h"
#include "menu/MainMenuGameControl.h"
#include "menu/UICareerMode.h"
#include "menu/UIHomePage.h"
#include "menu/UIPublic.h"
#include "menu/UIQuickStart.h"
#include "platform/core/Log.h"
#include "platform/device/DeviceMemory.h"
#include "platform/core/Time.h"
#include "platform/core/Transform.h"
#include "platform/render/Camera.h"
#include "services/ApiAds.h"
#include "sound/AudioController.h"
#include "MenuFixture.h"

namespace rivora {
namespace {

using test::MenuFixture;
using test::DAY;


// Plays the life of one save folder through the menu's start-up: launch(), relaunch() and
// backFromRace() bring the menu up, the test's clock moves the date, and the results are read back
// from GameData, GlobalData and the panels' instance pointers. What was saved by one launch is the
// input of the next, so the order of launches and clock steps inside a test matters. Tests plant a
// value, start the menu again and look at what the start-up kept or changed. The last few leave
// the save alone and check the device verdict, the rider, the music and the camera.
class MainMenuGameControlTest : public MenuFixture {};

TEST_F(MainMenuGameControlTest, DateNumbersJoinTheDigitsWithoutLeadingZerosSoSomeDaysShareOne) {
  struct Case {
    rv::LocalDateTime date;
    int number;
  };
  // 2024-1-11 and 2024-11-1 both join to 2024111, while 2024-1-5 gives the shorter 202415. The
  // number can therefore tell a changed date in ordinary use but cannot be turned back into a date
  // or sorted by time.
  for (const Case c : {Case{{2024, 1, 5}, 202415}, Case{{2024, 1, 11}, 2024111}, Case{{2024, 11, 1}, 2024111},
                       Case{{2027, 12, 31}, 20271231}}) {
    SCOPED_TRACE(c.number);
    EXPECT_EQ(MainMenuGameControl::dateNumber(c.date), c.number);
  }
}

TEST_F(MainMenuGameControlTest, TheFirstLaunchStartsTheSaleAtOnceAndCountsNoOpenDay) {
  // A fatal failure inside the helper would only leave the helper; this wrapper ends the test as
  // well, before menu objects that never came up are used.
  ASSERT_NO_FATAL_FAILURE(launch());
  EXPECT_EQ(GameData::readCurrentDate(), MainMenuGameControl::dateNumber(clock.t)) << "the day is stored";
  EXPECT_EQ(GameData::getDailyBonusDay(), 1) << "the daily-bonus day of the new day";
  // The day check and the first-play step both act on this launch; the count ends at 0, so the
  // first play has the last word.
  EXPECT_EQ(GameData::GetAppOpenDay(), 0) << "the first play starts the open-day count again";
  EXPECT_FALSE(GameData::readIsFirstPlay());
  EXPECT_EQ(GameData::readStartSaleTime(), clock.seconds()) << "the sale counts from the launch moment";
  EXPECT_TRUE(GameData::readIsOnSale()) << "on by its default, so the window step is skipped";
  EXPECT_TRUE(GameData::readHasSetFirstDate());
  EXPECT_EQ(GameData::readFirstDate(), MainMenuGameControl::dateNumber(clock.t));
  EXPECT_EQ(GlobalData::gameState, GameState::HomePage);
  EXPECT_NE(UIHomePage::instance, nullptr);
  EXPECT_GE(ApiAds::countCalls("ShowBanner"), 1) << "the home page of a fresh start brings the banner";
}

TEST_F(MainMenuGameControlTest, ASecondLaunchOnTheSameDayChangesNothingOfTheDayCheck) {
  ASSERT_NO_FATAL_FAILURE(launch());
  // The planted values differ from what a new day would leave, such as 0 videos and bonus day 1,
  // so a reset run by mistake would show.
  GameData::setRewardVideoCount(3);
  GameData::SetAppOpenDay(4);
  GameData::setDailyBonusDay(-1);
  GameData::setHasGetDailyBonus(true);
  const std::int64_t saleStart = GameData::readStartSaleTime();
  // One hour on, which has to stay within the same date for the day check to find nothing new.
  clock.advance(3600);
  ASSERT_NO_FATAL_FAILURE(relaunch());
  EXPECT_FALSE(menu().foundNewDay());
  EXPECT_EQ(GameData::readRewardVideoCount(), 3);
  EXPECT_EQ(GameData::GetAppOpenDay(), 4);
  EXPECT_EQ(GameData::getDailyBonusDay(), -1);
  EXPECT_TRUE(GameData::readHasGetDailyBonus());
  EXPECT_TRUE(GameData::readIsOnSale()) << "the first launch's sale runs on";
  EXPECT_EQ(GameData::readStartSaleTime(), saleStart);
}

TEST_F(MainMenuGameControlTest, ANewDayResetsTheAllowancesAndCountsAnOpenDay) {
  ASSERT_NO_FATAL_FAILURE(launch());
  GameData::setRewardVideoCount(3);
  GameData::setHasGetDailyBonus(true);
  // One full day moves the date on by one, whatever the hour of the first launch.
  clock.advance(DAY);
  ASSERT_NO_FATAL_FAILURE(relaunch());
  EXPECT_TRUE(menu().foundNewDay());
  EXPECT_EQ(GameData::readRewardVideoCount(), 0);
  EXPECT_FALSE(GameData::readHasGetDailyBonus());
  // The first launch left the count at 0, so this is the first day counted.
  EXPECT_EQ(GameData::GetAppOpenDay(), 1);
  EXPECT_EQ(GameData::getDailyBonusDay(), 1);
}

TEST_F(MainMenuGameControlTest, TheSaleWindowOpensOnlyInTheFirstDayOfEachTwoDaySlot) {
  ASSERT_NO_FATAL_FAILURE(launch());
  const std::int64_t first = clock.seconds();
  struct Case {
    const char* what;
    std::int64_t at;     // s from the first launch
    std::int64_t start;  // the saved start afterwards, s from the first launch
    bool onSale;
  };
  // One save over a week; each sale that opens is ended by hand before the next launch.
  for (const Case c : {Case{"day 2: the first window missed, the next slot waits", DAY + 3600, 2 * DAY, false},
                       Case{"day 3: inside the second slot's window", 2 * DAY + 3600, 2 * DAY, true},
                       Case{"day 6: two slots on, the start waits ahead", 5 * DAY + 7200, 6 * DAY, false},
                       Case{"day 7 at noon: inside that window", 6 * DAY + 43200, 6 * DAY, true},
                       Case{"day 8, just past the window", 7 * DAY + 1, 8 * DAY, false}}) {
    SCOPED_TRACE(c.what);
    // A sale that is still on makes the start-up skip the window step, so it has to be off before
    // each launch.
    GameData::setIsOnSale(false);
    // Turns a time counted from the first launch into a step from now: going from the first case
    // to the second advances exactly one day. The cases must stay in rising order, as the clock is
    // meant to move forward.
    clock.advance(first + c.at - clock.seconds());
    ASSERT_NO_FATAL_FAILURE(relaunch());
    EXPECT_EQ(GameData::readStartSaleTime() - first, c.start);
    EXPECT_EQ(GameData::readIsOnSale(), c.onSale);
  }
}

TEST_F(MainMenuGameControlTest, ABoughtSaleNeverComesBack) {
  ASSERT_NO_FATAL_FAILURE(launch());
  GameData::setHasBuySale(true);
  GameData::setIsOnSale(false);
  // Four days and an hour lie inside the third slot's window, where an unbought sale would open;
  // only the purchase keeps it off.
  clock.advance(4 * DAY + 3600);
  ASSERT_NO_FATAL_FAILURE(relaunch());
  EXPECT_FALSE(GameData::readIsOnSale());
}

TEST_F(MainMenuGameControlTest, TheSecondDayReportIsSentOnceWithTheLastOpenLevelAndBike) {
  ASSERT_NO_FATAL_FAILURE(launch());
  // Levels 1 to 5 form an unbroken run and 6 stays locked, so the search ends there. The report
  // then carries 4, one below the last level of the run.
  for (int level = 1; level <= 5; ++level) GameData::setIsLevelUnlock(level, true);
  GameData::setIsLevelUnlock(7, true);  // past the gap: not counted
  GameData::setIsMotoBuy(1, true);
  GameData::setMotoLevel(1, 3);
  // One capture spans all the relaunches below, so its counts add up: 0 on the first day, 1 on the
  // second and still 1 on the third.
  rv::LogCapture log;
  ASSERT_NO_FATAL_FAILURE(relaunch());
  EXPECT_EQ(log.countContaining("flurryEvent_onLogLevelSecondDay"), 0) << "the first day has no report";
  clock.advance(DAY);
  ASSERT_NO_FATAL_FAILURE(relaunch());
  EXPECT_EQ(log.countContaining("flurryEvent_onLogLevelSecondDay levelID=4"), 1) << log.text();
  EXPECT_EQ(log.countContaining("flurryEvent_onLogMotoLevel motoID=1 motoLevel=3"), 1) << log.text();
  EXPECT_TRUE(GameData::readHasLogSecondDayData());
  // The saved flag, not the date, must hold the report back now, since this is a new day again.
  clock.advance(DAY);
  ASSERT_NO_FATAL_FAILURE(relaunch());
  EXPECT_EQ(log.countContaining("flurryEvent_onLogLevelSecondDay"), 1) << "once only";
}

TEST_F(MainMenuGameControlTest, TheMenuComesBackOnTheStateTheRaceLeft) {
  ASSERT_NO_FATAL_FAILURE(launch());
  struct Case {
    GameState left;
    bool career, quick, home;
  };
  for (const Case c : {Case{GameState::CareerUI, true, false, false}, Case{GameState::QuickStart, false, true, false},
                       Case{GameState::HomePage, false, false, true}}) {
    SCOPED_TRACE(static_cast<int>(c.left));
    // Set to a known value so that a start-up which shifts the current state into the previous one
    // would be caught at the end of the round.
    GlobalData::previousState = GameState::Null;
    ASSERT_NO_FATAL_FAILURE(backFromRace(c.left));
    EXPECT_EQ(GlobalData::gameState, c.left);
    // Each panel's instance pointer is null while the panel is closed, so together these checks
    // show that the wanted panel is open and the other two are not.
    EXPECT_EQ(UICareerMode::instance != nullptr, c.career);
    EXPECT_EQ(UIQuickStart::instance != nullptr, c.quick);
    EXPECT_EQ(UIHomePage::instance != nullptr, c.home);
    EXPECT_EQ(UIPublic::instance != nullptr, !c.home) << "the top bar over every screen but the home page";
    EXPECT_EQ(GlobalData::previousState, GameState::Null) << "re-opening a state does not move the previous one";
  }
}

TEST_F(MainMenuGameControlTest, TheFirstMenuJudgesTheDeviceByItsMemoryOncePerProcess) {
  struct Case {
    int system;
    std::optional<int> graphics;
    bool good;
  };
  // The limits are 500 for system and 120 for graphics memory, both inclusive: 500 with 120 is
  // good, while 499 or 119 alone makes the device a bad one. An unknown graphics size does not
  // count against it.
  for (const Case c : {Case{2048, 512, true}, Case{499, 512, false}, Case{2048, 119, false}, Case{500, 120, true},
                       Case{2048, std::nullopt, true}}) {
    SCOPED_TRACE(c.system);
    // The queries are kept beyond this statement, so they capture the numbers by value.
    rv::DeviceMemory::setSystemQuery([s = c.system] { return s; });
    rv::DeviceMemory::setGraphicsQuery([g = c.graphics] { return g; });
    // Stands for a new process, so the verdict is formed afresh for each case.
    ASSERT_NO_FATAL_FAILURE(relaunch());
    EXPECT_EQ(GlobalData::isGoodDevice, c.good);
    // Later menus of the same process keep the first answer.
    rv::DeviceMemory::setSystemQuery([good = c.good] { return good ? 100 : 4096; });
    ASSERT_NO_FATAL_FAILURE(backFromRace(GameState::HomePage));
    EXPECT_EQ(GlobalData::isGoodDevice, c.good);
  }
  // Takes the fake queries out again, as they are set through static functions and would stay in
  // place for the tests that follow.
  rv::DeviceMemory::setSystemQuery({});
  rv::DeviceMemory::setGraphicsQuery({});
}

TEST_F(MainMenuGameControlTest, TheRiderOnTheStandWearsTheCurrentBikesColour) {
  ASSERT_NO_FATAL_FAILURE(launch());
  // Changed after the menu is up, so the menu is started again to dress the rider from the saved
  // colour.
  GameData::setMotoColorIndex(GameData::currentPlayerMoto, 3);
  ASSERT_NO_FATAL_FAILURE(relaunch());
  ASSERT_NE(PlayerControlInMenu::instance, nullptr);
  EXPECT_EQ(PlayerControlInMenu::instance->currentID, 3);
  EXPECT_TRUE(PlayerControlInMenu::instance->gameObject().activeInHierarchy());
}

TEST_F(MainMenuGameControlTest, TheMenuMusicPlaysOnceThePanelIsOpen) {
  ASSERT_NO_FATAL_FAILURE(launch());
  ASSERT_NE(AudioController::instance, nullptr);
  EXPECT_TRUE(AudioController::instance->isPlaying(AudioType::Menu));
}

TEST_F(MainMenuGameControlTest, TheCameraGlidesToTheChosenPlaceAndStops) {
  ASSERT_NO_FATAL_FAILURE(launch());
  rv::Camera* cam = menu().mainCamera;
  ASSERT_NE(cam, nullptr) << "the scene's main camera is taken at start";
  // The two places must lie well apart, or the 0.1 tolerance used below could not tell arrival
  // from never having moved.
  ASSERT_GT(rv::Vector3::distance(menu().cameraRefitPos, menu().cameraNormalPos), 0.5f);
  // The glide runs on timeFactor, which goes from 0 to 1; starting at 0 makes the first frame's
  // move zero.
  menu().timeFactor = 0.f;
  menu().motoToCenter = true;
  frames(1);
  EXPECT_EQ(cam->transform().position(), menu().cameraNormalPos) << "the first frame eases in from no speed";
  // Two seconds are enough for the glide to finish; the flag then drops by itself, which is how
  // the end of the move is seen.
  run(2.f);
  EXPECT_FALSE(menu().motoToCenter) << "arrived";
  EXPECT_LT(rv::Vector3::distance(cam->transform().position(), menu().cameraRefitPos), 0.1f);
  EXPECT_FLOAT_EQ(menu().timeFactor, 1.f);
  // The way back is started by its flag alone, with timeFactor still at 1 from the first glide.
  menu().motoToLeft = true;
  run(2.f);
  EXPECT_FALSE(menu().motoToLeft);
  EXPECT_LT(rv::Vector3::distance(cam->transform().position(), menu().cameraNormalPos), 0.1f);
}

}  // namespace
}  // namespace rivora
