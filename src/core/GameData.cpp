#include "core/GameData.h"

#include <cassert>
#include <charconv>
#include <memory>

#include "core/GlobalData.h"
#include "platform/core/Log.h"
#include "platform/prefs/EncryptedPrefs.h"
#include "platform/prefs/PlainPrefs.h"
#include "platform/prefs/PrefsStore.h"

namespace rivora {

std::array<std::string, GameData::motoCount> GameData::IS_MOTO_UPGRADE;
std::array<std::string, GameData::motoCount> GameData::START_UPGRADE_TIME;
std::array<std::string, GameData::motoCount> GameData::IS_MOTO_BUY;
std::array<std::string, GameData::motoCount> GameData::MOTO_COLOR_INDEX;
std::array<std::string, GameData::motoCount> GameData::MOTO_LEVEL;
std::array<std::string, GameData::colorCount> GameData::IS_MOTO_COLOR_BUY;
std::array<std::string, GameData::countLevel> GameData::LEVEL_RANK;
std::array<std::string, GameData::countLevel> GameData::IS_LEVEL_UNLOCK;
std::array<std::array<std::string, GameData::topScoreCount>, GameData::countLevel> GameData::LEVEL_SCORE_AND_NAME;
std::array<std::string, GameData::tutorialCount> GameData::HAS_PASS_TUTORIAL;
std::array<std::string, GameData::achievementCount> GameData::NEXT_ACHIEVEMENT_INDEX;
std::array<std::string, GameData::achievementCount> GameData::CAN_GET_ACHIEVEMENT_INDEX;

int GameData::gravitySwitch;
bool GameData::isGravityControl;
int GameData::currentPlayerMoto;
int GameData::currentTrack;
int GameData::rewardVideoCount;
int GameData::logSecondDaySwitch;
bool GameData::hasLogSecondDayData;
int GameData::buySaleSwitch;
bool GameData::hasBuySale;
int GameData::setFirstDateSwitch;
bool GameData::hasSetFirstDate;
int GameData::currentDate;
int GameData::currentMoney;
int GameData::currentGold;
int GameData::rateSwitch;
bool GameData::hasRate;
int GameData::getBonusSwitch;
bool GameData::hasGetDailyBonus;
int GameData::upgradeNum;
int GameData::bronzeCupNum;
int GameData::silverCupNum;
int GameData::showMoreGameSwitch;
bool GameData::hasShowMoreGame;
int GameData::goldCupNum;
int GameData::firstPlaySwitch;
bool GameData::isFirstPlay;
int GameData::onsaleSwitch;
bool GameData::isOnSale;
std::int64_t GameData::startSaleTime;
int GameData::gameLength;
int GameData::completeRaceNum;
int GameData::createNameSwitch;
bool GameData::hasCreateName;
std::string GameData::playerName;
int GameData::buyColorNum;
int GameData::firstDate;
int GameData::soundSwitch;
bool GameData::isSoundOn;
int GameData::musicSwitch;
bool GameData::isMusicOn;
int GameData::hasMotoNum;
int GameData::notificationSwitch;
bool GameData::isNotificationOn;
int GameData::raceGetMoney;
int GameData::bestSpeed;
int GameData::bestScore;

std::array<int, GameData::motoCount> GameData::motoUpgradeSwitch;
std::array<bool, GameData::motoCount> GameData::isMotoUpgrade;
std::array<std::int64_t, GameData::motoCount> GameData::startUpgradeTime;
std::array<int, GameData::motoCount> GameData::motoBuySwitch;
std::array<bool, GameData::motoCount> GameData::isMotoBuy;
std::array<int, GameData::motoCount> GameData::motoColorIndex;
std::array<int, GameData::motoCount> GameData::motoLevel;
std::array<int, GameData::colorCount> GameData::motoColorBuySwitch;
std::array<bool, GameData::colorCount> GameData::isMotoColorBuy;
std::array<int, GameData::countLevel> GameData::levelRank;
std::array<int, GameData::countLevel> GameData::levelUnlockSwitch;
std::array<bool, GameData::countLevel> GameData::isLevelUnlock;
std::array<std::array<std::string, GameData::topScoreCount>, GameData::countLevel> GameData::levelTop3ScoreAndName;
std::array<int, GameData::tutorialCount> GameData::hasPassTutorialSwitch;
std::array<bool, GameData::tutorialCount> GameData::hasPassTutorial;
std::array<int, GameData::achievementCount> GameData::nextAchievementGetIndex;
std::array<int, GameData::achievementCount> GameData::canGetAchievementIndex;
int GameData::rewardVideoCountSelectMoto;
rv::PrefsStore* GameData::store_ = nullptr;
rv::PrefsStore* GameData::plainStore_ = nullptr;

namespace {

// The stores opened by `open`; `attach`ed ones belong to the caller.
std::unique_ptr<rv::PrefsStore> ownedStore;
std::unique_ptr<rv::PrefsStore> ownedPlainStore;

// The one place the start values are written: before main, and again by every reset.
[[maybe_unused]] const bool startValuesSet = (GameData::reset(), true);

constexpr const char* kEmptyTopScore = "d,N/A,N/A";
constexpr int kNeverFinished = 7;
constexpr int kMusicDefaultGood = 1;

std::size_t at(int index) { return static_cast<std::size_t>(index); }
bool inRange(int index, int count) { return index >= 0 && index < count; }
/// Indices the callers must keep in range (no rule of their own): a programmer error, refused safely.
bool checked(int index, int count) {
  assert(inRange(index, count) && "GameData index out of range");
  return inRange(index, count);
}

int getInt(const std::string& key, int fallback) {
  rv::PrefsStore* s = GameData::store();
  return s ? s->getInt(key, fallback) : fallback;
}
void putInt(const std::string& key, int value) {
  if (rv::PrefsStore* s = GameData::store()) s->setInt(key, value);
}
std::string getString(const std::string& key, const std::string& fallback) {
  rv::PrefsStore* s = GameData::store();
  return s ? s->getString(key, fallback) : fallback;
}
void putString(const std::string& key, const std::string& value) {
  if (rv::PrefsStore* s = GameData::store()) s->setString(key, value);
}

bool readFlag(const std::string& key, int fallback, int& rawSwitch, bool& flag) {
  rawSwitch = getInt(key, fallback);
  flag = rawSwitch == 1;
  return flag;
}
void writeFlag(const std::string& key, bool value, int& rawSwitch, bool& flag) {
  flag = value;
  rawSwitch = value ? 1 : 0;
  putInt(key, rawSwitch);
}
int readInt(const std::string& key, int fallback, int& mirror) {
  mirror = getInt(key, fallback);
  return mirror;
}
void writeInt(const std::string& key, int value, int& mirror) {
  mirror = value;
  putInt(key, value);
}

/// Moments are decimal strings of seconds. The store is sealed, so a bad one means a damaged or foreign store:
/// reported (without the key or the text, which stay out of the log) and read as 0, "never started".
std::int64_t readMoment(const std::string& key) {
  const std::string text = getString(key, "0");
  std::int64_t value = 0;
  const char* end = text.data() + text.size();
  auto [ptr, ec] = std::from_chars(text.data(), end, value);
  if (ec != std::errc() || ptr != end) {
    rv::Log::error("GameData: a saved start moment is not a whole number of seconds; using 0");
    return 0;
  }
  return value;
}
void writeMoment(const std::string& key, std::int64_t value) { putString(key, std::to_string(value)); }

int getPlain(const char* key) {
  rv::PrefsStore* s = GameData::plainStore();
  return s ? s->getInt(key, 0) : 0;
}
void putPlain(const char* key, int value) {
  if (rv::PrefsStore* s = GameData::plainStore()) s->setInt(key, value);
}

}  // namespace

// ---------------------------------------------------------------------------------------------------------------
// binding

bool GameData::open(const std::filesystem::path& saveDir, bool readOnly) {
  reset();
  const rv::PrefsStore::Access access = readOnly ? rv::PrefsStore::Access::ReadOnly : rv::PrefsStore::Access::ReadWrite;
  ownedStore = std::make_unique<rv::EncryptedPrefs>(saveDir, "progress.dat", access);
  ownedPlainStore = std::make_unique<rv::PlainPrefs>(saveDir, "settings.json", access);
  store_ = ownedStore.get();
  plainStore_ = ownedPlainStore.get();
  return store_->usable() && plainStore_->usable();
}

void GameData::attach(rv::PrefsStore* encrypted, rv::PrefsStore* plain) {
  reset();
  store_ = encrypted;
  plainStore_ = plain;
}

void GameData::reset() {
  store_ = nullptr;
  plainStore_ = nullptr;
  ownedStore.reset();
  ownedPlainStore.reset();
  buildKeys();

  // With no store bound every read answers its item's default: the reads are the one place the defaults are
  // written, and this gives each in-memory value its default.
  for (int c = 0; c < colorCount; ++c) readIsMotoColorBuy(c);
  readEveryItem();
  // Until init reads the store, money, gold cups and the two dates hold values of their own, and music is on
  // whatever the device.
  currentMoney = 0;
  goldCupNum = 0;
  currentDate = 20160425;
  firstDate = 20160820;
  musicSwitch = kMusicDefaultGood;
  isMusicOn = true;
  rewardVideoCountSelectMoto = 0;
}

void GameData::buildKeys() {
  for (int i = 0; i < motoCount; ++i) {
    const std::string n = std::to_string(i);
    IS_MOTO_UPGRADE[at(i)] = "ismoto" + n + "upgrade";
    START_UPGRADE_TIME[at(i)] = "moto" + n + "startUpgradeTime";
    IS_MOTO_BUY[at(i)] = "ismotobuy" + n;
    MOTO_COLOR_INDEX[at(i)] = "motocolorindex" + n;
    MOTO_LEVEL[at(i)] = "motolevel" + n;
  }
  for (int c = 0; c < colorCount; ++c) IS_MOTO_COLOR_BUY[at(c)] = "ismoto" + std::to_string(c) + "colorbuy";
  // Ranks count levels from 1, unlock flags and top scores from 0.
  for (int i = 0; i < countLevel; ++i) {
    LEVEL_RANK[at(i)] = "levelrank" + std::to_string(i + 1);
    IS_LEVEL_UNLOCK[at(i)] = "islevelunlock" + std::to_string(i);
    for (int slot = 0; slot < topScoreCount; ++slot)
      LEVEL_SCORE_AND_NAME[at(i)][at(slot)] = "level" + std::to_string(i) + "topScore" + std::to_string(slot);
  }
  for (int t = 0; t < tutorialCount; ++t) HAS_PASS_TUTORIAL[at(t)] = "haspasstutorial" + std::to_string(t);
  for (int a = 0; a < achievementCount; ++a) {
    NEXT_ACHIEVEMENT_INDEX[at(a)] = "nextachievementget" + std::to_string(a);
    CAN_GET_ACHIEVEMENT_INDEX[at(a)] = "cangetachievement" + std::to_string(a);
  }
}

// ---------------------------------------------------------------------------------------------------------------
// whole store

void GameData::init() {
  buildKeys();
  for (int c = 0; c < colorCount; ++c) {
    readIsMotoColorBuy(c);
    // The default-colour table is indexed per bike; with its all-zero contents this marks colour 0 as bought, at
    // every start.
    setIsMotoColorBuy(GlobalData::motoDefaultColorIndex[at(c)], true);
  }
  readEveryItem();
  if (!store_ || !store_->readOnly()) saveData();
}

// Every item but the colour flags, which init reads between its writes. Each read sets its in-memory value, so
// nothing needs clearing first.
void GameData::readEveryItem() {
  for (int n = 1; n <= countLevel; ++n) {
    readLevelRank(n);
    readIsLevelUnlock(n);
    for (int r = 1; r <= topScoreCount; ++r) readLevelTopNameAndScore(n, r);
  }
  for (int i = 0; i < motoCount; ++i) {
    readIsMotoUpgrade(i);
    readStartUpgradeTime(i);
    readIsMotoBuy(i);
    readMotoColorIndex(i);
    readMotoLevel(i);
  }
  for (int a = 0; a < achievementCount; ++a) {
    readNextAchievementGetIndex(a);
    readCanGetAchievementIndex(a);
  }
  for (int t = 0; t < tutorialCount; ++t) readHadPassTutorial(t);

  readHasBuySale();
  readIsFirstPlay();
  readIsOnSale();
  readStartSaleTime();
  readIsGravity();
  readGoldCupNum();
  readBronzeCupNum();
  readSilverCupNum();
  readCurrentPlayerMotoID();
  readCurrentTrackID();
  readCurrentDate();
  readMoney();
  readGold();
  readIsSoundOn();
  readIsMusicOn();
  readIsNotificationOn();
  readHasRate();
  readGameLength();
  readCompleteRaceNum();
  readRaceGetMoney();
  readHasMotoNum();
  readBuyColorNum();
  readUpgradeNum();
  readBestSpeed();
  readHasShowMoreGame();
  readPlayerName();
  readHasCrateName();
  readHasGetDailyBonus();
  readHasLogSecondDayData();
  readHasSetFirstDate();
  readFirstDate();
  readRewardVideoCount();
  readBestScore();
}

void GameData::saveData() {
  if (store_) store_->save();
}

bool GameData::saveFailing() { return store_ && store_->saveFailing(); }

void GameData::saveAllData() {
  setBestScore(bestScore);
  setHasBuySale(hasBuySale);
  setFirstDate(firstDate);
  setHasSetFirstDate(hasSetFirstDate);
  setHasLogSecondDayData(hasLogSecondDayData);
  setHasGetDailyBonus(hasGetDailyBonus);
  setHasCreateName(hasCreateName);
  setPlayerName(playerName);
  setHasShowMoreGame(hasShowMoreGame);
  setBestSpeed(bestSpeed);
  setUpgradeNum(upgradeNum);
  setBuyColorNum(buyColorNum);
  setHasMotoNum(hasMotoNum);
  setRaceGetMoney(raceGetMoney);
  setCompleteRaceNum(completeRaceNum);
  setGameLength(gameLength);
  setHasRate(hasRate);
  setIsNotificationOn(isNotificationOn);
  setIsMusicOn(isMusicOn);
  setIsSoundOn(isSoundOn);
  setIsFirstPlay(isFirstPlay);
  setIsOnSale(isOnSale);
  setStartSaleTime(startSaleTime);
  setBronzeCupNum(bronzeCupNum);
  setSilverCupNum(silverCupNum);
  setGoldCupNum(goldCupNum);
  setMoney(currentMoney);
  setGold(currentGold);
  setGravity(isGravityControl);
  setCurrentPlayerMotoID(currentPlayerMoto);
  setCurrentTrackID(currentTrack);
  setCurrentDate(currentDate);
  setRewardVideoCount(rewardVideoCount);
  for (int i = 0; i < motoCount; ++i) {
    setIsMotoUpgrade(i, isMotoUpgrade[at(i)]);
    setStartUpgradeTime(i, startUpgradeTime[at(i)]);
    setMotoLevel(i, motoLevel[at(i)]);
    setIsMotoBuy(i, isMotoBuy[at(i)]);
    setMotoColorIndex(i, motoColorIndex[at(i)]);
  }
  for (int c = 0; c < colorCount; ++c) setIsMotoColorBuy(c, isMotoColorBuy[at(c)]);
  for (int t = 0; t < tutorialCount; ++t) setHasPassTutorial(t, hasPassTutorial[at(t)]);
  for (int n = 1; n <= countLevel; ++n) {
    setLevelRank(n, levelRank[at(n - 1)]);
    setIsLevelUnlock(n, isLevelUnlock[at(n - 1)]);
  }
  for (int a = 0; a < achievementCount; ++a) {
    setNextAchievementGetIndex(a, nextAchievementGetIndex[at(a)]);
    setCanGetAchievementIndex(a, canGetAchievementIndex[at(a)]);
  }
  saveData();
}

// ---------------------------------------------------------------------------------------------------------------
// single items

bool GameData::readIsGravity() { return readFlag(IS_GRAVITY, 1, gravitySwitch, isGravityControl); }
void GameData::setGravity(bool value) { writeFlag(IS_GRAVITY, value, gravitySwitch, isGravityControl); }

int GameData::readCurrentPlayerMotoID() { return readInt(CURRENT_PLAYERMOTO, 0, currentPlayerMoto); }
void GameData::setCurrentPlayerMotoID(int value) {
  if (inRange(value, motoCount)) writeInt(CURRENT_PLAYERMOTO, value, currentPlayerMoto);
}

int GameData::readCurrentTrackID() { return readInt(CURRENT_TRACK, 0, currentTrack); }
void GameData::setCurrentTrackID(int value) {
  if (value >= 0 && value <= 8) writeInt(CURRENT_TRACK, value, currentTrack);
}

int GameData::readRewardVideoCount() { return readInt(REWARDVIDEO_COUNT, 0, rewardVideoCount); }
void GameData::setRewardVideoCount(int value) { writeInt(REWARDVIDEO_COUNT, value, rewardVideoCount); }

bool GameData::readHasLogSecondDayData() {
  return readFlag(HAS_LOG_SECOND_DAY_DATA, 0, logSecondDaySwitch, hasLogSecondDayData);
}
void GameData::setHasLogSecondDayData(bool value) {
  writeFlag(HAS_LOG_SECOND_DAY_DATA, value, logSecondDaySwitch, hasLogSecondDayData);
}

bool GameData::readHasBuySale() { return readFlag(HAS_BUY_SALE, 0, buySaleSwitch, hasBuySale); }
void GameData::setHasBuySale(bool value) { writeFlag(HAS_BUY_SALE, value, buySaleSwitch, hasBuySale); }

bool GameData::readHasSetFirstDate() { return readFlag(HAS_SET_FIRST_DATE, 0, setFirstDateSwitch, hasSetFirstDate); }
void GameData::setHasSetFirstDate(bool value) {
  writeFlag(HAS_SET_FIRST_DATE, value, setFirstDateSwitch, hasSetFirstDate);
}

int GameData::readCurrentDate() { return readInt(CURRENT_DATE, 20141210, currentDate); }
void GameData::setCurrentDate(int value) { writeInt(CURRENT_DATE, value, currentDate); }

int GameData::readMoney() { return readInt(MONEY, 10000, currentMoney); }
void GameData::setMoney(int value) { writeInt(MONEY, value, currentMoney); }

int GameData::readGold() { return readInt(GOLD, 0, currentGold); }
void GameData::setGold(int value) { writeInt(GOLD, value, currentGold); }

bool GameData::readHasRate() { return readFlag(HAS_RATE, 0, rateSwitch, hasRate); }
void GameData::setHasRate(bool value) { writeFlag(HAS_RATE, value, rateSwitch, hasRate); }

bool GameData::readHasGetDailyBonus() { return readFlag(HAS_GET_TODAY_BONUS, 0, getBonusSwitch, hasGetDailyBonus); }
void GameData::setHasGetDailyBonus(bool value) {
  writeFlag(HAS_GET_TODAY_BONUS, value, getBonusSwitch, hasGetDailyBonus);
  if (value) setDailyBonusDay(-1);
}

int GameData::readUpgradeNum() { return readInt(UPGRADE_NUM, 0, upgradeNum); }
void GameData::setUpgradeNum(int value) { writeInt(UPGRADE_NUM, value, upgradeNum); }

int GameData::readBronzeCupNum() { return readInt(BRONZE_CUP_NUM, 0, bronzeCupNum); }
void GameData::setBronzeCupNum(int value) { writeInt(BRONZE_CUP_NUM, value, bronzeCupNum); }

int GameData::readSilverCupNum() { return readInt(SILVER_CUP_NUM, 0, silverCupNum); }
void GameData::setSilverCupNum(int value) { writeInt(SILVER_CUP_NUM, value, silverCupNum); }

bool GameData::readHasShowMoreGame() { return readFlag(HAS_SHOW_MORE_GAME, 0, showMoreGameSwitch, hasShowMoreGame); }
void GameData::setHasShowMoreGame(bool value) {
  writeFlag(HAS_SHOW_MORE_GAME, value, showMoreGameSwitch, hasShowMoreGame);
}

int GameData::readGoldCupNum() { return readInt(GOLD_CUP_NUM, 2, goldCupNum); }
void GameData::setGoldCupNum(int value) { writeInt(GOLD_CUP_NUM, value, goldCupNum); }

bool GameData::readIsFirstPlay() { return readFlag(IS_FIRST_PLAY, 1, firstPlaySwitch, isFirstPlay); }
void GameData::setIsFirstPlay(bool value) { writeFlag(IS_FIRST_PLAY, value, firstPlaySwitch, isFirstPlay); }

bool GameData::readIsOnSale() { return readFlag(IS_ON_SALE, 1, onsaleSwitch, isOnSale); }
void GameData::setIsOnSale(bool value) { writeFlag(IS_ON_SALE, value, onsaleSwitch, isOnSale); }

std::int64_t GameData::readStartSaleTime() {
  startSaleTime = readMoment(START_SALE_TIME);
  return startSaleTime;
}
void GameData::setStartSaleTime(std::int64_t value) {
  startSaleTime = value;
  writeMoment(START_SALE_TIME, value);
}

int GameData::readGameLength() { return readInt(GAME_LENGTH, 0, gameLength); }
void GameData::setGameLength(int value) { writeInt(GAME_LENGTH, value, gameLength); }

int GameData::readCompleteRaceNum() { return readInt(COMPLETE_RACE_NUM, 0, completeRaceNum); }
void GameData::setCompleteRaceNum(int value) { writeInt(COMPLETE_RACE_NUM, value, completeRaceNum); }

bool GameData::readHasCrateName() { return readFlag(HAS_CREATE_NAME, 0, createNameSwitch, hasCreateName); }
void GameData::setHasCreateName(bool value) { writeFlag(HAS_CREATE_NAME, value, createNameSwitch, hasCreateName); }

std::string GameData::readPlayerName() {
  playerName = getString(PLAYER_NAME, "Player");
  return playerName;
}
void GameData::setPlayerName(const std::string& value) {
  playerName = value;
  putString(PLAYER_NAME, value);
}

int GameData::readBuyColorNum() { return readInt(BUY_MOTO_COLOR_NUM, 0, buyColorNum); }
void GameData::setBuyColorNum(int value) { writeInt(BUY_MOTO_COLOR_NUM, value, buyColorNum); }

int GameData::readFirstDate() { return readInt(FIRST_DATE, 0, firstDate); }
void GameData::setFirstDate(int value) { writeInt(FIRST_DATE, value, firstDate); }

bool GameData::readIsSoundOn() { return readFlag(IS_SOUND_ON, 1, soundSwitch, isSoundOn); }
void GameData::setIsSoundOn(bool value) { writeFlag(IS_SOUND_ON, value, soundSwitch, isSoundOn); }

bool GameData::readIsMusicOn() {
  return readFlag(IS_MUSIC_ON, GlobalData::isGoodDevice ? kMusicDefaultGood : 0, musicSwitch, isMusicOn);
}
void GameData::setIsMusicOn(bool value) { writeFlag(IS_MUSIC_ON, value, musicSwitch, isMusicOn); }

int GameData::readHasMotoNum() { return readInt(HAS_MOTO_NUM, 1, hasMotoNum); }
void GameData::setHasMotoNum(int value) { writeInt(HAS_MOTO_NUM, value, hasMotoNum); }

bool GameData::readIsNotificationOn() {
  return readFlag(IS_NOTIFICATION_ON, 1, notificationSwitch, isNotificationOn);
}
void GameData::setIsNotificationOn(bool value) {
  writeFlag(IS_NOTIFICATION_ON, value, notificationSwitch, isNotificationOn);
}

int GameData::readRaceGetMoney() { return readInt(RACE_GET_MONEY, 0, raceGetMoney); }
void GameData::setRaceGetMoney(int value) { writeInt(RACE_GET_MONEY, value, raceGetMoney); }

int GameData::readBestSpeed() { return readInt(BEST_SPEED, 0, bestSpeed); }
void GameData::setBestSpeed(int value) { writeInt(BEST_SPEED, value, bestSpeed); }

int GameData::readBestScore() { return readInt(BEST_SCORE, 0, bestScore); }
void GameData::setBestScore(int value) { writeInt(BEST_SCORE, value, bestScore); }

// ---------------------------------------------------------------------------------------------------------------
// keys used by name

int GameData::getBonusAlreadyGetCount() { return getInt(GET_BONUS_ALREADY_GET_COUNT, 0); }
void GameData::setBonusAlreadyGetCount(int day) { putInt(GET_BONUS_ALREADY_GET_COUNT, day); }
int GameData::getDailyBonusDay() { return getInt(GET_DAILY_BONUS_DAY, -1); }
void GameData::setDailyBonusDay(int day) { putInt(GET_DAILY_BONUS_DAY, day); }
int GameData::GetAppOpenDay() { return getInt(GET_APP_OPEN_DAY, 0); }
void GameData::SetAppOpenDay(int day) { putInt(GET_APP_OPEN_DAY, day); }

namespace {
std::string buySkinKey(int playerID, int colorIndex) {
  return "BuySkin" + std::to_string(playerID) + "_" + std::to_string(colorIndex);
}
}  // namespace

bool GameData::IsBuySkin(int playerID, int colorIndex) { return getInt(buySkinKey(playerID, colorIndex), 0) == 1; }
void GameData::SetButSkin(int playerID, int colorIndex) { putInt(buySkinKey(playerID, colorIndex), 1); }

// ---------------------------------------------------------------------------------------------------------------
// per bike

bool GameData::readIsMotoUpgrade(int motoID) {
  if (!inRange(motoID, motoCount)) return false;
  return readFlag(IS_MOTO_UPGRADE[at(motoID)], 0, motoUpgradeSwitch[at(motoID)], isMotoUpgrade[at(motoID)]);
}
void GameData::setIsMotoUpgrade(int motoID, bool temp) {
  if (!inRange(motoID, motoCount)) return;
  writeFlag(IS_MOTO_UPGRADE[at(motoID)], temp, motoUpgradeSwitch[at(motoID)], isMotoUpgrade[at(motoID)]);
}

std::int64_t GameData::readStartUpgradeTime(int motoID) {
  if (!checked(motoID, motoCount)) return 0;
  startUpgradeTime[at(motoID)] = readMoment(START_UPGRADE_TIME[at(motoID)]);
  return startUpgradeTime[at(motoID)];
}
void GameData::setStartUpgradeTime(int motoID, std::int64_t temp) {
  if (!checked(motoID, motoCount)) return;
  startUpgradeTime[at(motoID)] = temp;
  writeMoment(START_UPGRADE_TIME[at(motoID)], temp);
}

bool GameData::readIsMotoBuy(int motoID) {
  if (!checked(motoID, motoCount)) return false;
  return readFlag(IS_MOTO_BUY[at(motoID)], motoID == 0 ? 1 : 0, motoBuySwitch[at(motoID)], isMotoBuy[at(motoID)]);
}
void GameData::setIsMotoBuy(int motoID, bool temp) {
  if (!checked(motoID, motoCount)) return;
  writeFlag(IS_MOTO_BUY[at(motoID)], temp, motoBuySwitch[at(motoID)], isMotoBuy[at(motoID)]);
}

int GameData::readMotoColorIndex(int motoID) {
  if (!inRange(motoID, motoCount)) return 0;
  return readInt(MOTO_COLOR_INDEX[at(motoID)], GlobalData::motoDefaultColorIndex[at(motoID)],
                 motoColorIndex[at(motoID)]);
}
void GameData::setMotoColorIndex(int motoID, int temp) {
  if (!inRange(motoID, motoCount) || !inRange(temp, colorCount)) return;
  writeInt(MOTO_COLOR_INDEX[at(motoID)], temp, motoColorIndex[at(motoID)]);
}

int GameData::readMotoLevel(int motoID) {
  if (!checked(motoID, motoCount)) return 1;
  return readInt(MOTO_LEVEL[at(motoID)], 1, motoLevel[at(motoID)]);
}
void GameData::setMotoLevel(int motoID, int temp) {
  if (!checked(motoID, motoCount)) return;
  writeInt(MOTO_LEVEL[at(motoID)], temp, motoLevel[at(motoID)]);
}

// ---------------------------------------------------------------------------------------------------------------
// per colour

bool GameData::readIsMotoColorBuy(int colorIndex) {
  if (!inRange(colorIndex, colorCount)) return false;
  return readFlag(IS_MOTO_COLOR_BUY[at(colorIndex)], 0, motoColorBuySwitch[at(colorIndex)],
                  isMotoColorBuy[at(colorIndex)]);
}
void GameData::setIsMotoColorBuy(int colorIndex, bool temp) {
  if (!inRange(colorIndex, colorCount)) return;
  writeFlag(IS_MOTO_COLOR_BUY[at(colorIndex)], temp, motoColorBuySwitch[at(colorIndex)],
            isMotoColorBuy[at(colorIndex)]);
}

// ---------------------------------------------------------------------------------------------------------------
// per level number

namespace {
bool isLevel(int levelNum) { return levelNum >= 1 && levelNum <= GameData::countLevel; }
bool isTopRank(int rank) { return rank >= 1 && rank <= GameData::topScoreCount; }
}  // namespace

int GameData::readLevelRank(int levelNum) {
  if (!isLevel(levelNum)) return kNeverFinished;
  return readInt(LEVEL_RANK[at(levelNum - 1)], kNeverFinished, levelRank[at(levelNum - 1)]);
}
void GameData::setLevelRank(int levelNum, int temp) {
  if (!isLevel(levelNum)) return;
  writeInt(LEVEL_RANK[at(levelNum - 1)], temp, levelRank[at(levelNum - 1)]);
}

bool GameData::readIsLevelUnlock(int levelNum) {
  if (!isLevel(levelNum)) return false;
  const std::size_t i = at(levelNum - 1);
  return readFlag(IS_LEVEL_UNLOCK[i], levelNum == 1 ? 1 : 0, levelUnlockSwitch[i], isLevelUnlock[i]);
}
void GameData::setIsLevelUnlock(int levelNum, bool temp) {
  if (!isLevel(levelNum)) return;
  const std::size_t i = at(levelNum - 1);
  writeFlag(IS_LEVEL_UNLOCK[i], temp, levelUnlockSwitch[i], isLevelUnlock[i]);
}

std::string GameData::readLevelTopNameAndScore(int levelNum, int rank) {
  if (!isLevel(levelNum) || !isTopRank(rank)) return {};
  std::string& slot = levelTop3ScoreAndName[at(levelNum - 1)][at(rank - 1)];
  slot = getString(LEVEL_SCORE_AND_NAME[at(levelNum - 1)][at(rank - 1)], kEmptyTopScore);
  return slot;
}
void GameData::setLevelTopNameAndScore(int levelNum, int rank, const std::string& temp) {
  if (!isLevel(levelNum) || !isTopRank(rank)) return;
  levelTop3ScoreAndName[at(levelNum - 1)][at(rank - 1)] = temp;
  putString(LEVEL_SCORE_AND_NAME[at(levelNum - 1)][at(rank - 1)], temp);
}

// ---------------------------------------------------------------------------------------------------------------
// per tutorial step and achievement

bool GameData::readHadPassTutorial(int index) {
  if (!checked(index, tutorialCount)) return false;
  return readFlag(HAS_PASS_TUTORIAL[at(index)], 0, hasPassTutorialSwitch[at(index)], hasPassTutorial[at(index)]);
}
void GameData::setHasPassTutorial(int index, bool temp) {
  if (!checked(index, tutorialCount)) return;
  writeFlag(HAS_PASS_TUTORIAL[at(index)], temp, hasPassTutorialSwitch[at(index)], hasPassTutorial[at(index)]);
}

int GameData::readNextAchievementGetIndex(int index) {
  if (!checked(index, achievementCount)) return 0;
  return readInt(NEXT_ACHIEVEMENT_INDEX[at(index)], 0, nextAchievementGetIndex[at(index)]);
}
void GameData::setNextAchievementGetIndex(int index, int temp) {
  if (!checked(index, achievementCount)) return;
  writeInt(NEXT_ACHIEVEMENT_INDEX[at(index)], temp, nextAchievementGetIndex[at(index)]);
}

int GameData::readCanGetAchievementIndex(int index) {
  if (!checked(index, achievementCount)) return -1;
  return readInt(CAN_GET_ACHIEVEMENT_INDEX[at(index)], -1, canGetAchievementIndex[at(index)]);
}
void GameData::setCanGetAchievementIndex(int index, int temp) {
  if (!checked(index, achievementCount)) return;
  writeInt(CAN_GET_ACHIEVEMENT_INDEX[at(index)], temp, canGetAchievementIndex[at(index)]);
}

// ---------------------------------------------------------------------------------------------------------------
// plain store

int GameData::readAppShowGameOpen() { return getPlain(APP_SHOW_GAME_OPEN); }
void GameData::setAppShowGameOpen(int value) { putPlain(APP_SHOW_GAME_OPEN, value); }
int GameData::readShowRateUsDialog() { return getPlain(SHOW_RATE_US_DIALOG); }
void GameData::setShowRateUsDialog(int value) { putPlain(SHOW_RATE_US_DIALOG, value); }
int GameData::readAppOpenOpen() { return getPlain(APP_OPEN_OPEN); }
void GameData::setAppOpenOpen(int value) { putPlain(APP_OPEN_OPEN, value); }
void GameData::savePlainData() {
  if (plainStore_) plainStore_->save();
}

}  // namespace rivora
