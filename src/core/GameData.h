#pragma once
#include <array>
#include <cstdint>
#include <filesystem>
#include <string>

namespace rv {
class PrefsStore;
}

namespace rivora {

/// The player's saved progress: an in-memory copy that the rest of the game reads and writes directly, mirrored to
/// the encrypted preference store. Every `set…` writes through to the store at once (without flushing);
/// `saveData` flushes; `read…` loads one item with its default, keeps it in memory and returns it.
///
/// Flags are stored as 0/1 ints: a flag's raw int stays in its `…Switch` field and only a stored 1 reads as true.
/// Moments (`startSaleTime`, `startUpgradeTime`) are decimal strings of whole seconds since 0001-01-01 00:00 local
/// time (the Timer's scale). Dates are the digits of year, month and day joined without leading zeros.
///
/// The class is static, as the rest of the game expects, but owns nothing it cannot give back: `open` or `attach`
/// binds it to a store, and `reset` detaches it and restores every value to its process-start state. With no store
/// bound, reads answer their defaults and writes stay in memory.
class GameData {
 public:
  GameData() = delete;

  static constexpr int motoCount = 15;
  static constexpr int colorCount = 5;
  static constexpr int countLevel = 67;
  static constexpr int topScoreCount = 3;
  static constexpr int tutorialCount = 8;
  static constexpr int achievementCount = 8;

  // --- binding to the stores ---
  /// Resets, then opens the encrypted progress store and the plain settings store in `saveDir` (created when
  /// needed), owned here until the next `reset`, `open` or `attach`. `init` then reads the progress. With
  /// `readOnly` nothing on disk changes (init then saves nothing). False when a store cannot be used (an
  /// unreadable key, a folder that cannot be made; the log says which): the game must not run on it, since
  /// nothing it wins could be kept.
  static bool open(const std::filesystem::path& saveDir, bool readOnly = false);
  /// Resets, then uses stores owned by the caller, who keeps them alive until the next `reset`, `open` or
  /// `attach`. Either may be null: its items then read their defaults and are not kept.
  static void attach(rv::PrefsStore* encrypted, rv::PrefsStore* plain);
  /// Detaches the stores (closing owned ones without saving) and restores every value to its process-start state.
  static void reset();
  static rv::PrefsStore* store() { return store_; }
  static rv::PrefsStore* plainStore() { return plainStore_; }

  // --- single keys ---
  static constexpr const char* IS_GRAVITY = "isGravity";
  static constexpr const char* CURRENT_PLAYERMOTO = "currentPlayerMoto";
  static constexpr const char* CURRENT_TRACK = "currentTrack";
  static constexpr const char* REWARDVIDEO_COUNT = "rewardvideo";
  static constexpr const char* HAS_LOG_SECOND_DAY_DATA = "haslogsecondday";
  static constexpr const char* HAS_BUY_SALE = "hasbuysale";
  static constexpr const char* HAS_SET_FIRST_DATE = "haseetfirstdate";
  static constexpr const char* CURRENT_DATE = "currentDate";
  static constexpr const char* MONEY = "money";
  static constexpr const char* GOLD = "gold";
  static constexpr const char* HAS_RATE = "hasrate";
  static constexpr const char* HAS_GET_TODAY_BONUS = "hasgetbonus";
  static constexpr const char* UPGRADE_NUM = "upgradenum";
  static constexpr const char* BRONZE_CUP_NUM = "bronzeCupNum";
  static constexpr const char* SILVER_CUP_NUM = "silverCupNum";
  static constexpr const char* HAS_SHOW_MORE_GAME = "hasshowmoregame";
  static constexpr const char* GOLD_CUP_NUM = "goldCupnum";
  static constexpr const char* IS_FIRST_PLAY = "isfirstplay";
  static constexpr const char* IS_ON_SALE = "isonsale";
  static constexpr const char* START_SALE_TIME = "startSaleTime";
  static constexpr const char* GAME_LENGTH = "gamelength";
  static constexpr const char* COMPLETE_RACE_NUM = "completeraceNum";
  static constexpr const char* HAS_CREATE_NAME = "hascreatename";
  static constexpr const char* PLAYER_NAME = "playername";
  static constexpr const char* BUY_MOTO_COLOR_NUM = "buycolornum";
  static constexpr const char* FIRST_DATE = "firstdate";
  static constexpr const char* IS_SOUND_ON = "issoundon";
  static constexpr const char* IS_MUSIC_ON = "ismusicon";
  static constexpr const char* HAS_MOTO_NUM = "hasmotonum";
  static constexpr const char* IS_NOTIFICATION_ON = "isnotification";
  static constexpr const char* RACE_GET_MONEY = "raceGetmoney";
  static constexpr const char* BEST_SPEED = "bestspeed";
  static constexpr const char* BEST_SCORE = "bestScore";

  // Keys used by name, with no in-memory copy.
  static constexpr const char* GET_BONUS_ALREADY_GET_COUNT = "getBonusAlreadyGetCount";
  static constexpr const char* GET_DAILY_BONUS_DAY = "getDailyBonusDay";
  static constexpr const char* GET_APP_OPEN_DAY = "GetAppOpenDay";

  // Keys of the plain store, kept by the start and loading scenes.
  static constexpr const char* APP_SHOW_GAME_OPEN = "AppShowGameOpen";
  static constexpr const char* SHOW_RATE_US_DIALOG = "ShowRateUsDialog";
  static constexpr const char* APP_OPEN_OPEN = "App_OpenOpen";

  // --- per-index keys, built by init (and ready before it) ---
  static std::array<std::string, motoCount> IS_MOTO_UPGRADE;      ///< "ismoto<i>upgrade"
  static std::array<std::string, motoCount> START_UPGRADE_TIME;   ///< "moto<i>startUpgradeTime"
  static std::array<std::string, motoCount> IS_MOTO_BUY;          ///< "ismotobuy<i>"
  static std::array<std::string, motoCount> MOTO_COLOR_INDEX;     ///< "motocolorindex<i>"
  static std::array<std::string, motoCount> MOTO_LEVEL;           ///< "motolevel<i>"
  static std::array<std::string, colorCount> IS_MOTO_COLOR_BUY;   ///< "ismoto<colour>colorbuy"
  static std::array<std::string, countLevel> LEVEL_RANK;          ///< "levelrank<n>", n = 1..67
  static std::array<std::string, countLevel> IS_LEVEL_UNLOCK;     ///< "islevelunlock<n-1>"
  /// "level<n-1>topScore<r-1>"
  static std::array<std::array<std::string, topScoreCount>, countLevel> LEVEL_SCORE_AND_NAME;
  static std::array<std::string, tutorialCount> HAS_PASS_TUTORIAL;             ///< "haspasstutorial<t>"
  static std::array<std::string, achievementCount> NEXT_ACHIEVEMENT_INDEX;     ///< "nextachievementget<a>"
  static std::array<std::string, achievementCount> CAN_GET_ACHIEVEMENT_INDEX;  ///< "cangetachievement<a>"

  // --- in-memory values; their process-start values (before init) are the ones reset sets ---
  static int gravitySwitch;
  static bool isGravityControl;
  static int currentPlayerMoto;
  static int currentTrack;
  static int rewardVideoCount;
  static int logSecondDaySwitch;
  static bool hasLogSecondDayData;
  static int buySaleSwitch;
  static bool hasBuySale;
  static int setFirstDateSwitch;
  static bool hasSetFirstDate;
  static int currentDate;
  static int currentMoney;
  static int currentGold;  ///< diamonds
  static int rateSwitch;
  static bool hasRate;
  static int getBonusSwitch;
  static bool hasGetDailyBonus;
  static int upgradeNum;
  static int bronzeCupNum;
  static int silverCupNum;
  static int showMoreGameSwitch;
  static bool hasShowMoreGame;
  static int goldCupNum;
  static int firstPlaySwitch;
  static bool isFirstPlay;
  static int onsaleSwitch;
  static bool isOnSale;
  static std::int64_t startSaleTime;
  static int gameLength;  ///< minutes played
  static int completeRaceNum;
  static int createNameSwitch;
  static bool hasCreateName;
  static std::string playerName;
  static int buyColorNum;
  static int firstDate;
  static int soundSwitch;
  static bool isSoundOn;
  static int musicSwitch;
  static bool isMusicOn;
  static int hasMotoNum;
  static int notificationSwitch;
  static bool isNotificationOn;
  static int raceGetMoney;
  static int bestSpeed;
  static int bestScore;

  static std::array<int, motoCount> motoUpgradeSwitch;
  static std::array<bool, motoCount> isMotoUpgrade;
  static std::array<std::int64_t, motoCount> startUpgradeTime;
  static std::array<int, motoCount> motoBuySwitch;
  static std::array<bool, motoCount> isMotoBuy;
  static std::array<int, motoCount> motoColorIndex;
  static std::array<int, motoCount> motoLevel;  ///< 1..6
  static std::array<int, colorCount> motoColorBuySwitch;
  static std::array<bool, colorCount> isMotoColorBuy;
  /// Best finishing rank of each level (index = level number - 1), 1..6; 7 = never finished.
  static std::array<int, countLevel> levelRank;
  static std::array<int, countLevel> levelUnlockSwitch;
  static std::array<bool, countLevel> isLevelUnlock;
  /// "kind,name,score" per level and rank slot: kind "t" (time, s) or "d" (distance, m); "N/A" marks an empty slot.
  static std::array<std::array<std::string, topScoreCount>, countLevel> levelTop3ScoreAndName;
  static std::array<int, tutorialCount> hasPassTutorialSwitch;
  static std::array<bool, tutorialCount> hasPassTutorial;
  /// Next step of each achievement whose reward has not been collected.
  static std::array<int, achievementCount> nextAchievementGetIndex;
  /// Highest step of each achievement reached so far; -1 = none.
  static std::array<int, achievementCount> canGetAchievementIndex;

  /// Garage visits since launch; never stored.
  static int rewardVideoCountSelectMoto;

  // --- whole-store operations ---
  /// Builds the per-index keys and reads every item, then flushes.
  static void init();
  static void saveData();
  /// True while the last save of the progress failed: what the game shows is not what is on disk.
  static bool saveFailing();
  /// Writes every in-memory value through its setter, then flushes. Top-score strings and the keys used by name
  /// are not part of it: they are written when they change.
  static void saveAllData();

  // --- single items ---
  static bool readIsGravity();
  static void setGravity(bool value);
  static int readCurrentPlayerMotoID();
  /// Ignores ids outside 0..14.
  static void setCurrentPlayerMotoID(int value);
  static int readCurrentTrackID();
  /// Ignores ids outside 0..8: only those tracks are ever saved as current.
  static void setCurrentTrackID(int value);
  static int readRewardVideoCount();
  static void setRewardVideoCount(int value);
  static bool readHasLogSecondDayData();
  static void setHasLogSecondDayData(bool value);
  static bool readHasBuySale();
  static void setHasBuySale(bool value);
  static bool readHasSetFirstDate();
  static void setHasSetFirstDate(bool value);
  static int readCurrentDate();
  static void setCurrentDate(int value);
  static int readMoney();
  static void setMoney(int value);
  static int readGold();
  static void setGold(int value);
  static bool readHasRate();
  static void setHasRate(bool value);
  static bool readHasGetDailyBonus();
  /// With true also stores -1 under "getDailyBonusDay" (nothing left to collect today); false leaves that key.
  static void setHasGetDailyBonus(bool value);
  static int readUpgradeNum();
  static void setUpgradeNum(int value);
  static int readBronzeCupNum();
  static void setBronzeCupNum(int value);
  static int readSilverCupNum();
  static void setSilverCupNum(int value);
  static bool readHasShowMoreGame();
  static void setHasShowMoreGame(bool value);
  static int readGoldCupNum();
  static void setGoldCupNum(int value);
  static bool readIsFirstPlay();
  static void setIsFirstPlay(bool value);
  static bool readIsOnSale();
  static void setIsOnSale(bool value);
  static std::int64_t readStartSaleTime();
  static void setStartSaleTime(std::int64_t value);
  static int readGameLength();
  static void setGameLength(int value);
  static int readCompleteRaceNum();
  static void setCompleteRaceNum(int value);
  static bool readHasCrateName();
  static void setHasCreateName(bool value);
  static std::string readPlayerName();
  static void setPlayerName(const std::string& value);
  static int readBuyColorNum();
  static void setBuyColorNum(int value);
  static int readFirstDate();
  static void setFirstDate(int value);
  static bool readIsSoundOn();
  static void setIsSoundOn(bool value);
  /// Defaults to on only on a capable device (GlobalData::isGoodDevice).
  static bool readIsMusicOn();
  static void setIsMusicOn(bool value);
  static int readHasMotoNum();
  static void setHasMotoNum(int value);
  static bool readIsNotificationOn();
  static void setIsNotificationOn(bool value);
  static int readRaceGetMoney();
  static void setRaceGetMoney(int value);
  static int readBestSpeed();
  static void setBestSpeed(int value);
  static int readBestScore();
  static void setBestScore(int value);

  // --- keys used by name ---
  /// The daily-bonus day last collected.
  static int getBonusAlreadyGetCount();
  static void setBonusAlreadyGetCount(int day);
  /// The daily-bonus day that can be collected now; -1 = nothing to collect.
  static int getDailyBonusDay();
  static void setDailyBonusDay(int day);
  /// New days on which the game was opened since the first launch.
  static int GetAppOpenDay();
  static void SetAppOpenDay(int day);
  /// Whether colour `colorIndex` has been bought for bike `playerID` ("BuySkin<bike>_<colour>").
  static bool IsBuySkin(int playerID, int colorIndex);
  static void SetButSkin(int playerID, int colorIndex);

  // --- per bike (0..14) ---
  /// Bikes outside 0..14 read false and are not written.
  static bool readIsMotoUpgrade(int motoID);
  static void setIsMotoUpgrade(int motoID, bool temp);
  static std::int64_t readStartUpgradeTime(int motoID);
  static void setStartUpgradeTime(int motoID, std::int64_t temp);
  static bool readIsMotoBuy(int motoID);
  static void setIsMotoBuy(int motoID, bool temp);
  /// 0 for a bike outside 0..14.
  static int readMotoColorIndex(int motoID);
  /// Ignores a bike outside 0..14 or a colour outside 0..4.
  static void setMotoColorIndex(int motoID, int temp);
  static int readMotoLevel(int motoID);
  static void setMotoLevel(int motoID, int temp);

  // --- per colour (0..4); other colours read false and are not written ---
  static bool readIsMotoColorBuy(int colorIndex);
  static void setIsMotoColorBuy(int colorIndex, bool temp);

  // --- per level number (1..67); outside it reads answer 7 / false / "" and setters do nothing ---
  static int readLevelRank(int levelNum);
  static void setLevelRank(int levelNum, int temp);
  static bool readIsLevelUnlock(int levelNum);
  static void setIsLevelUnlock(int levelNum, bool temp);
  /// Rank 1..3; "" outside the ranges.
  static std::string readLevelTopNameAndScore(int levelNum, int rank);
  static void setLevelTopNameAndScore(int levelNum, int rank, const std::string& temp);

  // --- per tutorial step (0..7) and achievement (0..7) ---
  static bool readHadPassTutorial(int index);
  static void setHasPassTutorial(int index, bool temp);
  static int readNextAchievementGetIndex(int index);
  static void setNextAchievementGetIndex(int index, int temp);
  static int readCanGetAchievementIndex(int index);
  static void setCanGetAchievementIndex(int index, int temp);

  // --- plain-store counters (0 when absent) ---
  static int readAppShowGameOpen();
  static void setAppShowGameOpen(int value);
  static int readShowRateUsDialog();
  static void setShowRateUsDialog(int value);
  static int readAppOpenOpen();
  static void setAppOpenOpen(int value);
  /// Flushes the plain store.
  static void savePlainData();

 private:
  static void buildKeys();
  static void readEveryItem();

  static rv::PrefsStore* store_;
  static rv::PrefsStore* plainStore_;
};

}  // namespace rivora
