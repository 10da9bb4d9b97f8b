#include <functional>

#include "CoreTestSupport.h"
#include "platform/core/Log.h"
#include "platform/prefs/EncryptedPrefs.h"
#include "platform/prefs/PlainPrefs.h"

namespace rivora {
namespace {

using namespace coretest;

/// GameData over stores the test can look into.
class GameDataTest : public DataTest {
 protected:
  void SetUp() override {
    DataTest::SetUp();
    GameData::attach(&store, &plain);
  }
  TempDir dir;
  rv::EncryptedPrefs store{dir.path()};
  rv::PlainPrefs plain{dir.path()};
};

TEST_F(GameDataTest, FreshStoreGivesTheStartingProgress) {
  GameData::init();
  EXPECT_EQ(GameData::currentMoney, 10000);
  EXPECT_EQ(GameData::currentGold, 0);
  EXPECT_EQ(GameData::goldCupNum, 2);
  EXPECT_EQ(GameData::silverCupNum, 0);
  EXPECT_EQ(GameData::bronzeCupNum, 0);
  EXPECT_EQ(GameData::currentDate, 20141210);
  EXPECT_EQ(GameData::firstDate, 0);
  EXPECT_EQ(GameData::startSaleTime, 0);
  EXPECT_EQ(GameData::hasMotoNum, 1);
  EXPECT_EQ(GameData::playerName, "Player");
  EXPECT_TRUE(GameData::isSoundOn);
  EXPECT_TRUE(GameData::isMusicOn);
  EXPECT_TRUE(GameData::isNotificationOn);
  EXPECT_TRUE(GameData::isGravityControl);
  EXPECT_TRUE(GameData::isFirstPlay);
  EXPECT_TRUE(GameData::isOnSale);
  EXPECT_FALSE(GameData::hasGetDailyBonus);
  EXPECT_EQ(GameData::getDailyBonusDay(), -1);
  for (int i = 0; i < GameData::motoCount; ++i) {
    SCOPED_TRACE(i);
    EXPECT_EQ(GameData::isMotoBuy[i], i == 0);
    EXPECT_EQ(GameData::motoLevel[i], 1);
    EXPECT_EQ(GameData::motoColorIndex[i], 0);
    EXPECT_FALSE(GameData::isMotoUpgrade[i]);
  }
  for (int n = 1; n <= GameData::countLevel; ++n) {
    SCOPED_TRACE(n);
    EXPECT_EQ(GameData::isLevelUnlock[n - 1], n == 1);
    EXPECT_EQ(GameData::levelRank[n - 1], 7);
    for (const std::string& slot : GameData::levelTop3ScoreAndName[n - 1]) EXPECT_EQ(slot, "d,N/A,N/A");
  }
  for (int a = 0; a < GameData::achievementCount; ++a) {
    EXPECT_EQ(GameData::nextAchievementGetIndex[a], 0);
    EXPECT_EQ(GameData::canGetAchievementIndex[a], -1);
  }
  // Colour 0 is written as bought at every start.
  EXPECT_TRUE(GameData::isMotoColorBuy[0]);
  EXPECT_EQ(store.getInt("ismoto0colorbuy", -1), 1);
  EXPECT_FALSE(GameData::isMotoColorBuy[1]);
}

TEST_F(GameDataTest, MusicDefaultsOffOnAWeakDevice) {
  GlobalData::isGoodDevice = false;
  GameData::init();
  EXPECT_FALSE(GameData::isMusicOn);
  EXPECT_EQ(GameData::musicSwitch, 0);
  EXPECT_TRUE(GameData::isSoundOn);
}

TEST_F(GameDataTest, BeforeInitTheValuesAreTheDefaultsExceptMoneyCupsAndDates) {
  // A played store read in, then reset on a weak device: nothing read survives, and music is on regardless.
  store.setInt("ismotobuy3", 1);
  store.setInt("motolevel0", 4);
  store.setInt("isfirstplay", 0);
  store.setInt("ismusicon", 0);
  store.setString("playername", "Rider");
  GameData::init();
  GlobalData::isGoodDevice = false;
  GameData::rewardVideoCountSelectMoto = 3;
  GameData::reset();
  EXPECT_TRUE(GameData::isMusicOn);
  EXPECT_EQ(GameData::musicSwitch, 1);
  EXPECT_TRUE(GameData::isFirstPlay);
  EXPECT_FALSE(GameData::isMotoBuy[3]);
  EXPECT_EQ(GameData::motoLevel[0], 1);
  EXPECT_FALSE(GameData::isMotoColorBuy[0]);
  EXPECT_EQ(GameData::rewardVideoCountSelectMoto, 0);
  EXPECT_EQ(GameData::currentMoney, 0);
  EXPECT_EQ(GameData::goldCupNum, 0);
  EXPECT_EQ(GameData::currentDate, 20160425);
  EXPECT_EQ(GameData::firstDate, 20160820);
  EXPECT_EQ(GameData::hasMotoNum, 1);
  EXPECT_TRUE(GameData::isMotoBuy[0]);
  EXPECT_FALSE(GameData::isMotoBuy[1]);
  EXPECT_TRUE(GameData::isLevelUnlock[0]);
  EXPECT_EQ(GameData::levelRank[66], 7);
  EXPECT_EQ(GameData::levelTop3ScoreAndName[66][2], "d,N/A,N/A");
  EXPECT_EQ(GameData::canGetAchievementIndex[7], -1);
  EXPECT_EQ(GameData::playerName, "Player");
  EXPECT_EQ(GameData::store(), nullptr);
}

/// An int or flag item: `write` stores `written` through the game's setter, `read` loads it back.
struct IntKey {
  const char* key;
  std::function<void(int)> write;
  std::function<int()> read;
  int written;  // 1 for flags
};

int flag(bool b) { return b ? 1 : 0; }

TEST_F(GameDataTest, EveryItemUsesItsExactKeyString) {
  using G = GameData;
  const IntKey cases[] = {
      {"isGravity", [](int v) { G::setGravity(v == 1); }, [] { return flag(G::readIsGravity()); }, 1},
      {"currentPlayerMoto", G::setCurrentPlayerMotoID, G::readCurrentPlayerMotoID, 7},
      {"currentTrack", G::setCurrentTrackID, G::readCurrentTrackID, 5},
      {"rewardvideo", G::setRewardVideoCount, G::readRewardVideoCount, 37},
      {"haslogsecondday", [](int v) { G::setHasLogSecondDayData(v == 1); },
       [] { return flag(G::readHasLogSecondDayData()); }, 1},
      {"hasbuysale", [](int v) { G::setHasBuySale(v == 1); }, [] { return flag(G::readHasBuySale()); }, 1},
      {"haseetfirstdate", [](int v) { G::setHasSetFirstDate(v == 1); }, [] { return flag(G::readHasSetFirstDate()); },
       1},
      {"currentDate", G::setCurrentDate, G::readCurrentDate, 2016425},
      {"money", G::setMoney, G::readMoney, 12345},
      {"gold", G::setGold, G::readGold, 77},
      {"hasrate", [](int v) { G::setHasRate(v == 1); }, [] { return flag(G::readHasRate()); }, 1},
      {"hasgetbonus", [](int v) { G::setHasGetDailyBonus(v == 1); }, [] { return flag(G::readHasGetDailyBonus()); },
       1},
      {"upgradenum", G::setUpgradeNum, G::readUpgradeNum, 12},
      {"bronzeCupNum", G::setBronzeCupNum, G::readBronzeCupNum, 3},
      {"silverCupNum", G::setSilverCupNum, G::readSilverCupNum, 4},
      {"hasshowmoregame", [](int v) { G::setHasShowMoreGame(v == 1); }, [] { return flag(G::readHasShowMoreGame()); },
       1},
      {"goldCupnum", G::setGoldCupNum, G::readGoldCupNum, 9},
      {"isfirstplay", [](int v) { G::setIsFirstPlay(v == 1); }, [] { return flag(G::readIsFirstPlay()); }, 1},
      {"isonsale", [](int v) { G::setIsOnSale(v == 1); }, [] { return flag(G::readIsOnSale()); }, 1},
      {"gamelength", G::setGameLength, G::readGameLength, 61},
      {"completeraceNum", G::setCompleteRaceNum, G::readCompleteRaceNum, 21},
      {"hascreatename", [](int v) { G::setHasCreateName(v == 1); }, [] { return flag(G::readHasCrateName()); }, 1},
      {"buycolornum", G::setBuyColorNum, G::readBuyColorNum, 2},
      {"firstdate", G::setFirstDate, G::readFirstDate, 2017101},
      {"issoundon", [](int v) { G::setIsSoundOn(v == 1); }, [] { return flag(G::readIsSoundOn()); }, 1},
      {"ismusicon", [](int v) { G::setIsMusicOn(v == 1); }, [] { return flag(G::readIsMusicOn()); }, 1},
      {"hasmotonum", G::setHasMotoNum, G::readHasMotoNum, 6},
      {"isnotification", [](int v) { G::setIsNotificationOn(v == 1); },
       [] { return flag(G::readIsNotificationOn()); }, 1},
      {"raceGetmoney", G::setRaceGetMoney, G::readRaceGetMoney, 50500},
      {"bestspeed", G::setBestSpeed, G::readBestSpeed, 201},
      {"bestScore", G::setBestScore, G::readBestScore, 999},
      {"getBonusAlreadyGetCount", G::setBonusAlreadyGetCount, G::getBonusAlreadyGetCount, 5},
      {"getDailyBonusDay", G::setDailyBonusDay, G::getDailyBonusDay, 3},
      {"GetAppOpenDay", G::SetAppOpenDay, G::GetAppOpenDay, 8},
      {"BuySkin3_2", [](int) { G::SetButSkin(3, 2); }, [] { return flag(G::IsBuySkin(3, 2)); }, 1},
      {"ismoto3upgrade", [](int v) { G::setIsMotoUpgrade(3, v == 1); }, [] { return flag(G::readIsMotoUpgrade(3)); },
       1},
      {"ismotobuy14", [](int v) { G::setIsMotoBuy(14, v == 1); }, [] { return flag(G::readIsMotoBuy(14)); }, 1},
      {"motocolorindex4", [](int v) { G::setMotoColorIndex(4, v); }, [] { return G::readMotoColorIndex(4); }, 3},
      {"motolevel9", [](int v) { G::setMotoLevel(9, v); }, [] { return G::readMotoLevel(9); }, 5},
      {"ismoto2colorbuy", [](int v) { G::setIsMotoColorBuy(2, v == 1); },
       [] { return flag(G::readIsMotoColorBuy(2)); }, 1},
      {"levelrank1", [](int v) { G::setLevelRank(1, v); }, [] { return G::readLevelRank(1); }, 2},
      {"levelrank67", [](int v) { G::setLevelRank(67, v); }, [] { return G::readLevelRank(67); }, 3},
      {"islevelunlock0", [](int v) { G::setIsLevelUnlock(1, v == 1); }, [] { return flag(G::readIsLevelUnlock(1)); },
       1},
      {"islevelunlock66", [](int v) { G::setIsLevelUnlock(67, v == 1); },
       [] { return flag(G::readIsLevelUnlock(67)); }, 1},
      {"haspasstutorial7", [](int v) { G::setHasPassTutorial(7, v == 1); },
       [] { return flag(G::readHadPassTutorial(7)); }, 1},
      {"nextachievementget0", [](int v) { G::setNextAchievementGetIndex(0, v); },
       [] { return G::readNextAchievementGetIndex(0); }, 2},
      {"cangetachievement7", [](int v) { G::setCanGetAchievementIndex(7, v); },
       [] { return G::readCanGetAchievementIndex(7); }, 4},
  };
  for (const IntKey& c : cases) {
    SCOPED_TRACE(c.key);
    c.write(c.written);
    EXPECT_EQ(store.getInt(c.key, -99), c.written) << "the setter writes through under this key";
    const int other = c.written == 1 ? 0 : c.written + 1;
    store.setInt(c.key, other);
    EXPECT_EQ(c.read(), other) << "the read operation loads this key";
  }
}

TEST_F(GameDataTest, StringItemsUseTheirExactKeys) {
  struct StringKey {
    const char* key;
    std::function<void()> write;
    std::string written;
    std::function<std::string()> read;
  };
  const StringKey cases[] = {
      {"startSaleTime", [] { GameData::setStartSaleTime(63597168000); }, "63597168000",
       [] { return std::to_string(GameData::readStartSaleTime()); }},
      {"moto4startUpgradeTime", [] { GameData::setStartUpgradeTime(4, 12); }, "12",
       [] { return std::to_string(GameData::readStartUpgradeTime(4)); }},
      {"playername", [] { GameData::setPlayerName("Rider"); }, "Rider", [] { return GameData::readPlayerName(); }},
      {"level0topScore0", [] { GameData::setLevelTopNameAndScore(1, 1, "t,Ann,75"); }, "t,Ann,75",
       [] { return GameData::readLevelTopNameAndScore(1, 1); }},
      {"level66topScore2", [] { GameData::setLevelTopNameAndScore(67, 3, "d,Bo,1200"); }, "d,Bo,1200",
       [] { return GameData::readLevelTopNameAndScore(67, 3); }},
  };
  for (const StringKey& c : cases) {
    SCOPED_TRACE(c.key);
    c.write();
    EXPECT_EQ(store.getString(c.key, "absent"), c.written);
    store.setString(c.key, "42");
    EXPECT_EQ(c.read(), "42");
  }
}

TEST_F(GameDataTest, RangeRulesIgnoreOutOfRangeArguments) {
  GameData::init();
  const struct {
    const char* what;
    std::function<void()> act;
    const char* untouchedKey;
  } ignored[] = {
      {"track 12", [] { GameData::setCurrentTrackID(12); }, "currentTrack"},
      {"track -1", [] { GameData::setCurrentTrackID(-1); }, "currentTrack"},
      {"bike 15", [] { GameData::setCurrentPlayerMotoID(15); }, "currentPlayerMoto"},
      {"bike -1", [] { GameData::setCurrentPlayerMotoID(-1); }, "currentPlayerMoto"},
      {"colour 5", [] { GameData::setMotoColorIndex(0, 5); }, "motocolorindex0"},
      {"colour of bike 15", [] { GameData::setMotoColorIndex(15, 1); }, "motocolorindex15"},
      {"colour flag 5", [] { GameData::setIsMotoColorBuy(5, true); }, "ismoto5colorbuy"},
      {"upgrade of bike 15", [] { GameData::setIsMotoUpgrade(15, true); }, "ismoto15upgrade"},
      {"rank of level 68", [] { GameData::setLevelRank(68, 1); }, "levelrank68"},
      {"rank of level 0", [] { GameData::setLevelRank(0, 1); }, "levelrank0"},
      {"unlock of level 68", [] { GameData::setIsLevelUnlock(68, true); }, "islevelunlock67"},
      {"top score rank 4", [] { GameData::setLevelTopNameAndScore(1, 4, "t,X,1"); }, "level0topScore3"},
  };
  for (const auto& c : ignored) {
    SCOPED_TRACE(c.what);
    const int track = GameData::currentTrack, bike = GameData::currentPlayerMoto, colour = GameData::motoColorIndex[0];
    c.act();
    EXPECT_FALSE(store.hasKey(c.untouchedKey));
    EXPECT_EQ(GameData::currentTrack, track);
    EXPECT_EQ(GameData::currentPlayerMoto, bike);
    EXPECT_EQ(GameData::motoColorIndex[0], colour);
  }
  GameData::setCurrentTrackID(8);
  EXPECT_EQ(GameData::currentTrack, 8);

  store.setInt("ismoto5colorbuy", 1);
  store.setInt("levelrank68", 1);
  EXPECT_FALSE(GameData::readIsMotoColorBuy(5));
  EXPECT_FALSE(GameData::readIsMotoUpgrade(15));
  EXPECT_EQ(GameData::readMotoColorIndex(15), 0);
  EXPECT_EQ(GameData::readLevelRank(68), 7);
  EXPECT_EQ(GameData::readLevelRank(0), 7);
  EXPECT_FALSE(GameData::readIsLevelUnlock(68));
  EXPECT_EQ(GameData::readLevelTopNameAndScore(0, 1), "");
  EXPECT_EQ(GameData::readLevelTopNameAndScore(1, 0), "");
  EXPECT_EQ(GameData::readLevelTopNameAndScore(1, 4), "");
}

TEST_F(GameDataTest, CollectingTheDailyBonusClearsTheDayButUncollectingDoesNotRestoreIt) {
  GameData::setDailyBonusDay(3);
  GameData::setHasGetDailyBonus(true);
  EXPECT_EQ(GameData::getDailyBonusDay(), -1);
  GameData::setHasGetDailyBonus(false);
  EXPECT_EQ(GameData::getDailyBonusDay(), -1);
  GameData::setDailyBonusDay(4);
  GameData::setHasGetDailyBonus(false);
  EXPECT_EQ(GameData::getDailyBonusDay(), 4);
}

TEST_F(GameDataTest, OnlyAStoredOneReadsAsTrue) {
  for (int stored : {2, -1, 0}) {
    store.setInt("isonsale", stored);
    EXPECT_FALSE(GameData::readIsOnSale()) << stored;
    EXPECT_EQ(GameData::onsaleSwitch, stored);
  }
  store.setInt("isonsale", 1);
  EXPECT_TRUE(GameData::readIsOnSale());
}

TEST_F(GameDataTest, SkinPurchasesArePerBikeAndColour) {
  GameData::SetButSkin(3, 2);
  for (int bike = 0; bike < GameData::motoCount; ++bike)
    for (int colour = 0; colour < GameData::colorCount; ++colour)
      EXPECT_EQ(GameData::IsBuySkin(bike, colour), bike == 3 && colour == 2) << bike << "," << colour;
}

TEST_F(GameDataTest, ABadMomentReadsAsZero) {
  store.setString("startSaleTime", "soon");
  rv::LogCapture log;
  EXPECT_EQ(GameData::readStartSaleTime(), 0);
  EXPECT_EQ(log.count(rv::LogLevel::Error), 1);
  EXPECT_EQ(log.countContaining("soon"), 0) << "stored text stays out of the log";
}

TEST_F(GameDataTest, SaveAllDataKeepsValuesChangedOnlyInMemory) {
  GameData::init();
  GameData::bestSpeed = 188;
  GameData::currentMoney = 4321;
  GameData::isMotoColorBuy[3] = true;
  GameData::motoLevel[2] = 4;
  GameData::isLevelUnlock[9] = true;
  GameData::startUpgradeTime[1] = 63597168000;
  GameData::canGetAchievementIndex[5] = 1;
  GameData::isSoundOn = false;
  GameData::saveAllData();

  GameData::attach(&store, &plain);  // back to the start state, then read the store again
  EXPECT_EQ(GameData::currentMoney, 0);
  GameData::init();
  EXPECT_EQ(GameData::bestSpeed, 188);
  EXPECT_EQ(GameData::currentMoney, 4321);
  EXPECT_TRUE(GameData::isMotoColorBuy[3]);
  EXPECT_EQ(GameData::motoLevel[2], 4);
  EXPECT_TRUE(GameData::isLevelUnlock[9]);
  EXPECT_EQ(GameData::startUpgradeTime[1], 63597168000);
  EXPECT_EQ(GameData::canGetAchievementIndex[5], 1);
  EXPECT_FALSE(GameData::isSoundOn);
}

TEST_F(GameDataTest, PlainCountersLiveInThePlainStoreOnly) {
  GameData::setAppShowGameOpen(3);
  GameData::setShowRateUsDialog(1);
  GameData::setAppOpenOpen(5);
  EXPECT_EQ(plain.getInt("AppShowGameOpen"), 3);
  EXPECT_EQ(plain.getInt("ShowRateUsDialog"), 1);
  EXPECT_EQ(plain.getInt("App_OpenOpen"), 5);
  EXPECT_FALSE(store.hasKey("AppShowGameOpen"));
  EXPECT_EQ(GameData::readAppOpenOpen(), 5);
}

TEST_F(DataTest, OpenedProgressIsSealedOnDiskAndSurvivesAReopen) {
  TempDir dir;
  GameData::open(dir.path());
  GameData::init();
  GameData::setPlayerName("Zanzibar");
  GameData::setMoney(777);
  GameData::saveData();

  GameData::open(dir.path());
  GameData::init();
  EXPECT_EQ(GameData::playerName, "Zanzibar");
  EXPECT_EQ(GameData::currentMoney, 777);
  for (const auto& entry : fs::directory_iterator(dir.path())) {
    const std::string bytes = readText(entry.path());
    EXPECT_EQ(bytes.find("Zanzibar"), std::string::npos) << entry.path();
    EXPECT_EQ(bytes.find("playername"), std::string::npos) << entry.path();
  }
}

TEST_F(DataTest, WithNoStoreReadsGiveDefaultsAndWritesStayInMemory) {
  GameData::setMoney(55);
  EXPECT_EQ(GameData::currentMoney, 55);
  EXPECT_EQ(GameData::readMoney(), 10000);
  EXPECT_EQ(GameData::getDailyBonusDay(), -1);
  GameData::init();
  EXPECT_EQ(GameData::goldCupNum, 2);
}

}  // namespace
}  // namespace rivora
