// The results panel: cups, best rank, unlocks, prize, the level's best-results table, the top three's order and
// labels, the count-up and the buttons, on the real panel resource over a race set up by hand.
#include <gtest/gtest.h>

#include <array>
#include <string>
#include <vector>

#include "UIResultsFixture.h"
#include "core/GameSettings.h"
#include "core/GameState.h"
#include "platform/input/ScriptedInputSource.h"
#include "platform/prefs/PrefsStore.h"
#include "platform/ui/UIButton.h"
#include "platform/ui/UILabel.h"
#include "platform/ui/UITexture.h"
#include "ui/SkipWhenSeen.h"

namespace rivora {
namespace {

using UICompleteTest = test::UIResultsFixture;

const std::array<std::string, 3> EMPTY_TABLE{"d,N/A,N/A", "d,N/A,N/A", "d,N/A,N/A"};

const std::array<std::string, 3>& table(int levelID) {
  return GameData::levelTop3ScoreAndName[static_cast<std::size_t>(levelID - 1)];
}

TEST_F(UICompleteTest, TheFirstRaceOfALevelFillsItsTableInRankOrderAndSavesIt) {
  // Player 2nd; a time of 62.9 s is shown and stored as whole seconds.
  finish({3, 1, 4, 5, 6, 2}, {60.4f, 62.9f, 65.f, 70.f, 71.f, 72.f});
  UIComplete* panel = race();
  ASSERT_NE(panel, nullptr);
  const std::array<std::string, 3> expected{"t,Rider 1,60", "t,Player,62", "t,Rider 0,65"};
  EXPECT_EQ(table(1), expected);
  EXPECT_EQ(panel->rankPlayerName[1]->text, "Player");
  EXPECT_EQ(panel->rankPlayerScrore[0]->text, "00:01:00");
  EXPECT_EQ(panel->rankPlayerScrore[1]->text, "00:01:02");
  EXPECT_EQ(panel->rankPlayerName[1]->color, (rv::Color{1.f, 1.f, 0.f, 1.f})) << "the player in yellow";
  EXPECT_EQ(panel->rankPlayerName[0]->color, rv::Color::white());
  EXPECT_FALSE(shown(&panel->rankPlayerFlag[1]->gameObject())) << "no flag for the player";
  EXPECT_TRUE(shown(&panel->rankPlayerFlag[0]->gameObject()));
  EXPECT_EQ(panel->currentPlayerRank->text, "2nd");

  // What was saved, as a later start-up reads it.
  GameData::reset();
  GameData::open(dir.path());
  GameData::init();
  EXPECT_EQ(table(1), expected);
  EXPECT_EQ(GameData::levelRank[0], 2);
  EXPECT_EQ(GameData::currentMoney, 10000 + 1200);
  EXPECT_EQ(GameData::silverCupNum, 1);
  EXPECT_TRUE(GameData::isLevelUnlock[1]);
  EXPECT_EQ(GameData::completeRaceNum, 1);
}

TEST_F(UICompleteTest, AWinnerThatBeatsTheFirstEntryPushesTheTableDown) {
  GameData::setLevelTopNameAndScore(1, 1, "t,Ace,50");
  GameData::setLevelTopNameAndScore(1, 2, "t,Bee,55");
  GameData::setLevelTopNameAndScore(1, 3, "t,Cid,58");
  finish({2, 3, 4, 5, 6, 1}, {45.f, 70.f, 80.f, 90.f, 91.f, 92.f});
  race();
  EXPECT_EQ(table(1), (std::array<std::string, 3>{"t,Player,45", "t,Ace,50", "t,Bee,55"}));

  // A distance race on another level: a larger distance beats.
  career(2, PlayMethod::KnockOut);
  GameData::setLevelTopNameAndScore(2, 1, "d,Ace,900");
  finish({2, 3, 4, 5, 6, 1}, {900.7f, 950.f, 800.f, 700.f, 600.f, 500.f});
  race();
  // Order repair first: rank 1 (900.7 m) behind rank 2 (950 m) is shown level with it.
  EXPECT_EQ(table(2), (std::array<std::string, 3>{"d,Player,950", "d,Rider 0,950", "d,Ace,900"}));
  // The panel shows distances in metres; the table keeps the bare number.
  EXPECT_EQ(UIComplete::instance->rankPlayerScrore[0]->text, "950m");
  EXPECT_EQ(UIComplete::instance->rankPlayerScrore[1]->text, "950m");
}

TEST_F(UICompleteTest, ResultsThatBeatNothingInAFullTableAreNotEntered) {
  for (int k = 1; k <= 3; ++k) GameData::setLevelTopNameAndScore(1, k, "t,Old" + std::to_string(k) + "," + std::to_string(10 * k));
  const std::array<std::string, 3> before = table(1);
  EXPECT_EQ(UIComplete::enterLevelTable(1, true, "Slow", 31.f), 0);
  EXPECT_EQ(UIComplete::enterLevelTable(1, true, "Same", 30.9f), 0) << "30 s reads as the third entry: no beat";
  EXPECT_EQ(table(1), before);
  EXPECT_EQ(UIComplete::enterLevelTable(1, true, "Quick", 19.f), 2);
  EXPECT_EQ(table(1), (std::array<std::string, 3>{"t,Old1,10", "t,Quick,19", "t,Old2,20"}));
  EXPECT_EQ(UIComplete::enterLevelTable(0, true, "Nowhere", 1.f), 0) << "no table outside levels 1..67";
}

TEST_F(UICompleteTest, CupsCountOnlyWhenTheyImproveTheLevelsBestRank) {
  struct Race {
    int rank;
    UIComplete::Cup shown;
    int gold, silver, bronze;  // totals after the race (a fresh store starts with two gold)
    int best;
  };
  const Race races[] = {{2, UIComplete::Silver, 2, 1, 0, 2},  // 2nd for the first time: one silver
                        {2, UIComplete::Silver, 2, 1, 0, 2},  // 2nd again: none
                        {3, UIComplete::Bronze, 2, 1, 0, 2},  // worse than the best: none
                        {1, UIComplete::Gold, 3, 1, 0, 1},    // then a win: one gold
                        {1, UIComplete::Gold, 3, 1, 0, 1},
                        {5, UIComplete::NoCup, 3, 1, 0, 1}};
  int n = 0;
  for (const Race& r : races) {
    finishAt(r.rank);
    UIComplete* panel = race();
    ASSERT_NE(panel, nullptr);
    ++n;
    EXPECT_EQ(panel->awardedCup, r.shown) << "race " << n;
    EXPECT_EQ(shown(panel->cup), r.shown != UIComplete::NoCup) << "race " << n;
    EXPECT_EQ(shown(panel->loseIcon), r.shown == UIComplete::NoCup) << "race " << n;
    EXPECT_EQ(shown(panel->goldCup), r.shown == UIComplete::Gold) << "race " << n;
    EXPECT_EQ(shown(panel->silverCup), r.shown == UIComplete::Silver) << "race " << n;
    EXPECT_EQ(shown(panel->bronzeCup), r.shown == UIComplete::Bronze) << "race " << n;
    EXPECT_EQ(GameData::goldCupNum, r.gold) << "race " << n;
    EXPECT_EQ(GameData::silverCupNum, r.silver) << "race " << n;
    EXPECT_EQ(GameData::bronzeCupNum, r.bronze) << "race " << n;
    EXPECT_EQ(GameData::levelRank[0], r.best) << "race " << n;
  }
}

TEST_F(UICompleteTest, PrizeUnlockAndLossMarkFollowRankRuleAndLevel) {
  struct Case {
    const char* what;
    int level;
    PlayMethod method;
    int rank;
    bool failed;
    int bestBefore;  // stored best rank of the level before the race
    UIComplete::Cup cup;
    int prize;
    bool unlocks;
  };
  const Case cases[] = {
      {"4th on a fresh level", 5, PlayMethod::Normal, 4, false, 7, UIComplete::NoCup, 700, false},
      {"4th after an earlier top three", 6, PlayMethod::Normal, 4, false, 3, UIComplete::NoCup, 700, true},
      {"a win", 7, PlayMethod::Normal, 1, false, 7, UIComplete::Gold, 1500, true},
      {"knocked out in 3rd", 8, PlayMethod::KnockOut, 3, true, 7, UIComplete::Bronze, 1000, true},
      {"knocked out in 4th", 9, PlayMethod::KnockOut, 4, true, 7, UIComplete::NoCup, 700, false},
      {"time trial out of time, 1st", 10, PlayMethod::TimeTrail, 1, true, 7, UIComplete::NoCup, 1500, false},
      {"time trial out of time after a win", 11, PlayMethod::TimeTrail, 1, true, 1, UIComplete::NoCup, 1500, false},
      {"6th", 12, PlayMethod::Normal, 6, false, 7, UIComplete::NoCup, 300, false},
      {"a win on level 67", 67, PlayMethod::Normal, 1, false, 7, UIComplete::Gold, 1500, false},
  };
  for (const Case& c : cases) {
    career(c.level, c.method);
    GameData::setLevelRank(c.level, c.bestBefore);
    const int money = GameData::currentMoney;
    const int raceMoney = GameData::raceGetMoney;
    const int bronze = GameData::bronzeCupNum;
    finishAt(c.rank, c.failed);
    UIComplete* panel = race();
    ASSERT_NE(panel, nullptr) << c.what;
    EXPECT_EQ(panel->awardedCup, c.cup) << c.what;
    EXPECT_EQ(shown(panel->loseIcon), c.cup == UIComplete::NoCup) << c.what;
    if (c.failed) {
      EXPECT_EQ(panel->winParticles, nullptr) << c.what << ": no win particles in a failed race";
    }
    EXPECT_EQ(panel->wantedRewardMoney, c.prize) << c.what;
    EXPECT_EQ(panel->rewardMoney->text, std::to_string(c.prize)) << c.what;
    EXPECT_EQ(GameData::currentMoney, money + c.prize) << c.what;
    EXPECT_EQ(GameData::raceGetMoney, raceMoney + c.prize) << c.what;
    EXPECT_EQ(panel->unlockedNextLevel, c.unlocks) << c.what;
    if (c.level < GameData::countLevel) {
      EXPECT_EQ(GameData::isLevelUnlock[static_cast<std::size_t>(c.level)], c.unlocks) << c.what;
      EXPECT_EQ(GlobalData::unlockNextLevelSuccess, c.unlocks) << c.what << ": the next level was locked";
    }
    EXPECT_EQ(GameData::bronzeCupNum, bronze + (c.cup == UIComplete::Bronze ? 1 : 0)) << c.what;
    GlobalData::unlockNextLevelSuccess = false;
  }
}

TEST_F(UICompleteTest, WinParticlesCelebrateATopThreeFinishOnAGoodDeviceOnly) {
  struct Case {
    bool goodDevice;
    PlayMethod method;
    int rank;
    bool failed;
    bool particles;
  };
  const Case cases[] = {{true, PlayMethod::Normal, 3, false, true},  {false, PlayMethod::Normal, 1, false, false},
                        {true, PlayMethod::Normal, 4, false, false}, {true, PlayMethod::KnockOut, 2, true, false},
                        {true, PlayMethod::KnockOut, 1, false, true}};
  for (const Case& c : cases) {
    GlobalData::isGoodDevice = c.goodDevice;
    career(1, c.method);
    finishAt(c.rank, c.failed);
    UIComplete* panel = showResults();
    ASSERT_NE(panel, nullptr);
    EXPECT_EQ(panel->winParticles != nullptr, c.particles) << "rank " << c.rank << (c.failed ? " out" : "");
    if (!panel->winParticles) continue;
    EXPECT_EQ(panel->winParticles->transform().parent(), &panel->transform());
    EXPECT_EQ(panel->winParticles->transform().localPosition(), panel->successParticleLocalPos);
  }
}

TEST_F(UICompleteTest, AQuickRaceShowsRankAndTopThreeButPaysAwardsAndRecordsNothing) {
  GlobalData::currentRaceType = RaceType::QuickRace;
  GlobalData::currentLevel = LevelStruct{};  // a quick race has no level record
  const int money = GameData::currentMoney;
  const int gold = GameData::goldCupNum;
  finishAt(1);
  UIComplete* panel = race();
  ASSERT_NE(panel, nullptr);
  EXPECT_EQ(panel->currentPlayerRank->text, "1st");
  EXPECT_EQ(panel->rankPlayerName[0]->text, "Player");
  EXPECT_EQ(panel->rankPlayerScrore[2]->text, "00:01:04");
  EXPECT_EQ(panel->wantedRewardMoney, 0);
  EXPECT_EQ(GameData::currentMoney, money);
  EXPECT_EQ(GameData::goldCupNum, gold);
  EXPECT_EQ(panel->awardedCup, UIComplete::NoCup);
  EXPECT_FALSE(shown(panel->cup));
  EXPECT_FALSE(shown(panel->loseIcon));
  EXPECT_FALSE(shown(panel->rewardMoneyObj)) << "no prize row";
  for (int n = 1; n <= GameData::countLevel; ++n) ASSERT_EQ(table(n), EMPTY_TABLE) << "level " << n;
  EXPECT_EQ(GameData::completeRaceNum, 1) << "it still counts as a race";
}

TEST_F(UICompleteTest, TheTopThreesScoresAreRepairedIntoRankOrder) {
  struct Case {
    std::array<float, 3> dis, time;
    std::array<float, 3> wantDis, wantTime;
  };
  const Case cases[] = {
      {{300, 200, 100}, {10, 20, 30}, {300, 200, 100}, {10, 20, 30}},  // already in order
      {{100, 200, 50}, {10, 20, 30}, {200, 200, 50}, {10, 20, 30}},    // 1st behind 2nd: level with 2nd
      {{0, 0, 0}, {40, 20, 30}, {0, 0, 0}, {40, 46, 46}},              // 1st slower than 2nd: 2nd = 1st + 6, then 3rd
      {{100, 100, 300}, {30, 30, 10}, {300, 300, 300}, {30, 30, 36}},  // equal pairs stay; both repairs chain
      {{85, 84, 85}, {0, 0, 0}, {85, 85, 85}, {0, 0, 0}},             // 2nd lifted to 3rd; 1st stays level
  };
  for (const Case& c : cases) {
    std::array<float, 3> dis = c.dis, time = c.time;
    UIComplete::repairOrder(dis, time);
    EXPECT_EQ(dis, c.wantDis);
    EXPECT_EQ(time, c.wantTime);
  }
}

// The way left is counted to the finish: as many waypoints on as the player, who has finished, has passed.
TEST_F(UICompleteTest, UnfinishedTopThreeRidersGetTheWayToTheFinishAtTerminalSpeed) {
  finishAt(1);
  BikeControl* second = controller->motoCtrl[0];  // rank 2 in finishAt's order
  ASSERT_EQ(controller->rank[0], 2);
  controller->motoCtrl[PLAYER]->progress.hasPassedPoint = 7.f;
  second->hasPassedLaps = 1;                       // of 2
  second->hasPassedTime = 50.f;
  second->progress.mWayPoints = {{0, 0, 0}, {0, 0, 30}, {0, 0, 90}, {0, 0, 150}};
  second->progress.currentTargetCursor = 2;        // 2 waypoints behind the player: 60 m, then 150 m round to 0
  second->progress.hasPassedPoint = 5.f;
  controller->motoCtrl[1]->hasPassedLaps = 1;      // rank 3, no waypoints: nothing to add
  controller->motoCtrl[2]->hasPassedLaps = 1;      // rank 4: not projected
  controller->motoCtrl[2]->progress.mWayPoints = second->progress.mWayPoints;
  const float fourth = controller->motoCtrl[2]->hasPassedTime;
  UIComplete* panel = race();
  ASSERT_NE(panel, nullptr);
  EXPECT_FLOAT_EQ(second->hasPassedTime, 50.f + 210.f / 30.f);
  EXPECT_FLOAT_EQ(controller->motoCtrl[2]->hasPassedTime, fourth);
  // 57 s is faster than the winner's 60 s: the order repair puts it 6 s behind.
  EXPECT_EQ(panel->rankPlayerScrore[1]->text, "00:01:06");
}

// The first career race ends at its nearer finish with no lap counted: the riders who crossed it have finished,
// and their times are their own (an 81.6 s race is 1:21, not the rest of the track later).
TEST_F(UICompleteTest, RidersWhoCrossedTheShortFinishKeepTheirTimes) {
  finishAt(1);
  const std::vector<rv::Vector3> lane{{0, 0, 0}, {0, 0, 300}, {0, 0, 600}, {0, 0, 900}};
  BikeControl* player = controller->motoCtrl[PLAYER];
  BikeControl* second = controller->motoCtrl[0];  // rank 2, over the short finish too
  BikeControl* third = controller->motoCtrl[1];   // rank 3, still riding
  for (BikeControl* bike : {player, second, third}) {
    bike->hasPassedLaps = 0;  // of 1
    bike->progress.mWayPoints = lane;
    bike->progress.currentTargetCursor = 2;
  }
  GlobalData::laps = 1;
  player->hasPassedTime = 81.6f;
  second->hasPassedTime = 83.f;
  second->hasCompleteRace = true;
  third->hasPassedTime = 84.f;
  player->progress.hasPassedPoint = 3.f;
  third->progress.hasPassedPoint = 2.f;  // a waypoint short of the line: 300 m
  UIComplete* panel = race();
  ASSERT_NE(panel, nullptr);
  EXPECT_FLOAT_EQ(player->hasPassedTime, 81.6f);
  EXPECT_FLOAT_EQ(second->hasPassedTime, 83.f);
  EXPECT_FLOAT_EQ(third->hasPassedTime, 84.f + 300.f / 30.f);
  EXPECT_EQ(panel->rankPlayerScrore[0]->text, "00:01:21");
}

TEST_F(UICompleteTest, FiguresCountUpFromZeroAndButtonsWaitForTheEnd) {
  finish({2, 3, 4, 5, 6, 1}, {3725.5f, 3800.f, 3900.f, 4000.f, 4100.f, 4200.f});
  controller->motoCtrl[PLAYER]->distance = 1234.8f;
  ApiAds::clearCalls();
  UIComplete* panel = showResults();
  ASSERT_NE(panel, nullptr);
  EXPECT_EQ(panel->timeValue->text, "00:00:00");
  EXPECT_EQ(panel->distanceValue->text, "0m");
  EXPECT_EQ(panel->rewardMoney->text, "0");
  EXPECT_FALSE(panel->btRetry->isEnabled());
  EXPECT_FALSE(panel->btNextRace->isEnabled());
  frames(0.4f);
  EXPECT_FALSE(panel->isChangeNumValue) << "the count-up waits 0.5 s";
  frames(0.6f);  // 0.5 s into the count-up
  EXPECT_TRUE(panel->isChangeNumValue);
  EXPECT_GT(panel->tempMoney, 0);
  EXPECT_LT(panel->tempMoney, 1500);
  EXPECT_GT(panel->tempTime, 0.f);
  EXPECT_LT(panel->tempTime, 3725.5f);
  EXPECT_NE(panel->distanceValue->text, "1234m");
  EXPECT_FALSE(panel->btRetry->isEnabled());
  frames(0.6f);
  EXPECT_FALSE(panel->isChangeNumValue);
  EXPECT_TRUE(panel->countUpComplete);
  EXPECT_EQ(panel->timeValue->text, "01:02:05") << "exact at the end";
  EXPECT_EQ(panel->distanceValue->text, "1234m");
  EXPECT_EQ(panel->rewardMoney->text, "1500");
  EXPECT_EQ(panel->moneyValue->text, "11500");
  EXPECT_TRUE(panel->btRetry->isEnabled());
  EXPECT_TRUE(panel->btNextRace->isEnabled());
  EXPECT_EQ(ApiAds::countCalls("HideBanner"), 1);
  EXPECT_EQ(ApiAds::countCalls("ShowInterstitialAds"), 1) << "one advert as the count-up ends";
}

TEST_F(UICompleteTest, ATapEndsTheCountUpAtOnceOnlyWhenTheOptionIsOnAndTheCountUpWasSeen) {
  struct Case {
    int option, seen;
    bool cut;
  };
  for (const Case c : {Case{1, 1, true}, Case{1, 0, false}, Case{0, 1, false}}) {
    SCOPED_TRACE(std::to_string(c.option) + " " + std::to_string(c.seen));
    GameData::plainStore()->setInt(GameSettings::SKIP_SEEN, c.option);
    GameData::plainStore()->setInt(SkipWhenSeen::resultsCountUp, c.seen);
    finish({2, 3, 4, 5, 6, 1}, {3725.5f, 3800.f, 3900.f, 4000.f, 4100.f, 4200.f});
    UIComplete* panel = showResults();
    ASSERT_NE(panel, nullptr);
    frames(0.6f);  // 0.1 s into the count-up
    ASSERT_TRUE(panel->isChangeNumValue);
    rv::ScriptedInputSource tap;
    tap.tap(0, {640.f, 360.f});
    app->setInputSource(&tap);
    engine().frame(0.02f);
    app->setInputSource(nullptr);
    EXPECT_EQ(panel->countUpComplete, c.cut);
    EXPECT_EQ(panel->btRetry->isEnabled(), c.cut);
    frames(1.f);
    EXPECT_TRUE(panel->countUpComplete);
    EXPECT_EQ(panel->rewardMoney->text, "1500") << "the same figures either way";
    EXPECT_EQ(GameData::plainStore()->getInt(SkipWhenSeen::resultsCountUp, 0), 1) << "seen now";
    panel->hide();
    frames(0.1f);
  }
}

TEST_F(UICompleteTest, TitleShowsTrackAndPlayMethodAndShowingTwiceScoresOnce) {
  career(3, PlayMethod::TimeTrail);
  GlobalData::currentTrackID = 2;
  finishAt(1);
  UIComplete* panel = showResults();
  ASSERT_NE(panel, nullptr);
  EXPECT_EQ(panel->playMethod->text, "TimeTrail");
  EXPECT_FALSE(panel->trackName->text.empty());
  const int money = GameData::currentMoney;
  panel->show();
  EXPECT_EQ(GameData::currentMoney, money);
  EXPECT_EQ(GameData::completeRaceNum, 1);
}

TEST_F(UICompleteTest, AchievementStagesFollowPlayTimeRacesAndPrizeMoney) {
  struct Case {
    int minutesBefore;
    double secondsPlayed;  // real time since the race scene started
    int racesBefore, raceMoneyBefore, stageBefore;
    int minutesAfter, playStage, raceStage, moneyStage;
  };
  const Case cases[] = {{0, 59.9, 0, 0, -1, 0, -1, -1, -1},        {5, 300.5, 2, 8500, -1, 10, 0, 0, 0},
                        {25, 330.5, 9, 48500, 0, 30, 1, 1, 1},      {59, 60.5, 19, 98500, 1, 60, 2, 2, 2},
                        {90, 600.5, 49, 498500, 2, 100, 3, 3, 3},   {100, 1.5, 99, 998500, 3, 100, 3, 4, 4},
                        {2, 0.0, 1, 0, 3, 2, 3, 3, 3}};  // below every threshold a stage stays as it was
  for (const Case& c : cases) {
    GameData::setGameLength(c.minutesBefore);
    GameData::setCompleteRaceNum(c.racesBefore);
    GameData::setRaceGetMoney(c.raceMoneyBefore);
    for (int a = 2; a <= 4; ++a) GameData::setCanGetAchievementIndex(a, c.stageBefore);
    GameController::startTime = static_cast<float>(engine().time().realtimeSinceStartup - c.secondsPlayed);
    finishAt(1);  // pays 1500
    race();
    EXPECT_EQ(GameData::gameLength, c.minutesAfter) << c.secondsPlayed << " s played";
    EXPECT_EQ(GameData::canGetAchievementIndex[2], c.playStage) << c.minutesAfter << " minutes";
    EXPECT_EQ(GameData::canGetAchievementIndex[3], c.raceStage) << c.racesBefore + 1 << " races";
    EXPECT_EQ(GameData::canGetAchievementIndex[4], c.moneyStage) << c.raceMoneyBefore + 1500 << " won";
  }
}

TEST_F(UICompleteTest, RetryRestartsTheRaceAndNextRaceSavesAllAndLeavesForTheListTheRaceCameFrom) {
  finishAt(2);
  UIComplete* panel = race();
  ASSERT_NE(panel, nullptr);
  controller->hasComplete = true;
  ApiAds::clearCalls();
  panel->retry();
  EXPECT_FALSE(controller->hasComplete) << "the race controller restarted the race";
  EXPECT_EQ(GlobalData::gameState, GameState::Play);
  EXPECT_EQ(ApiAds::countCalls("ShowInterstitialAds"), 1);

  // Leaving asks for the menu scene, which loads at the end of the frame: both kinds are clicked in this one.
  for (const RaceType type : {RaceType::Normal, RaceType::QuickRace}) {
    GlobalData::currentRaceType = type;
    GameData::bestSpeed = type == RaceType::Normal ? 321 : 123;  // in memory only until everything is saved
    panel->nextRace();
    EXPECT_EQ(GlobalData::gameState, type == RaceType::Normal ? GameState::CareerUI : GameState::QuickStart);
    const int saved = GameData::bestSpeed;
    GameData::reset();
    GameData::open(dir.path());
    GameData::init();
    EXPECT_EQ(GameData::bestSpeed, saved);
  }
}

}  // namespace
}  // namespace rivora
