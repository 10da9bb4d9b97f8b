#include "ui/UIComplete.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <string_view>

#include "bike/BikeControl.h"
#include "core/BikerData.h"
#include "core/GameData.h"
#include "core/GameState.h"
#include "core/GlobalData.h"
#include "core/LaneWalker.h"
#include "core/TrackData.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/Quaternion.h"
#include "platform/core/Time.h"
#include "platform/core/Transform.h"
#include "platform/resources/Prefab.h"
#include "platform/resources/Resources.h"
#include "platform/resources/Texture.h"
#include "platform/ui/UIButton.h"
#include "platform/ui/UILabel.h"
#include "platform/ui/UITexture.h"
#include "race/GameController.h"
#include "race/SceneLoader.h"
#include "services/ApiAds.h"
#include "sound/AudioController.h"
#include "ui/PanelTree.h"
#include "ui/SkipWhenSeen.h"
#include "ui/UIControlInPlay.h"
#include "ui/UIRate.h"

namespace rivora {

UIComplete* UIComplete::instance = nullptr;

namespace {

const rv::Color PLAYER_YELLOW{1.f, 1.f, 0.f, 1.f};
const rv::Color RIVAL_WHITE{1.f, 1.f, 1.f, 1.f};

// Achievement entries of GameData.canGetAchievementIndex and their thresholds (stage = index of the last one met).
constexpr int PLAY_TIME_ACHIEVEMENT = 2;   // minutes played
constexpr int RACE_COUNT_ACHIEVEMENT = 3;  // races finished
constexpr int RACE_MONEY_ACHIEVEMENT = 4;  // prize money won
constexpr std::array<long long, 4> PLAY_TIME_STAGES{10, 30, 60, 100};
constexpr std::array<long long, 5> RACE_COUNT_STAGES{3, 10, 20, 50, 100};
constexpr std::array<long long, 5> RACE_MONEY_STAGES{10000, 50000, 100000, 500000, 1000000};

void setActive(rv::GameObject* o, bool on) {
  if (o && o->activeSelf() != on) o->setActive(on);
}

void setText(rv::UILabel* label, std::string_view text) {
  if (label && label->text != text) label->text.assign(text);
}

void playSound(AudioType type) {
  if (AudioController::instance) AudioController::instance->play(type);
}

bool isCareerLevel(int levelID) { return levelID >= 1 && levelID <= GameData::countLevel; }

int storedBestRank(int levelID) {
  return isCareerLevel(levelID) ? GameData::levelRank[static_cast<std::size_t>(levelID - 1)] : 7;
}

// One stored entry "kind,name,score": the kind before the first comma, the score after the last (a rider name may
// hold commas). An entry that does not read as a number is treated as empty.
struct TableEntry {
  bool empty = true;
  float score = 0.f;
};

TableEntry parseEntry(const std::string& entry) {
  const std::size_t last = entry.rfind(',');
  if (last == std::string::npos) return {};
  const std::string_view score = std::string_view(entry).substr(last + 1);
  if (score == "N/A" || score.empty()) return {};
  const std::string number(score);
  char* end = nullptr;
  const double v = std::strtod(number.c_str(), &end);
  if (end == number.c_str() || *end != '\0') {
    rv::Log::warning("UIComplete: best-results entry \"", entry, "\" has no score; taken as empty");
    return {};
  }
  return {false, static_cast<float>(v)};
}

// Whole seconds or metres, cut as the labels cut them, so that the table says what the panel showed.
long long whole(float value) { return value > 0.f ? static_cast<long long>(value) : 0LL; }

std::string formatEntry(bool isTime, const std::string& name, float score) {
  return std::string(isTime ? "t," : "d,") + name + "," + std::to_string(whole(score));
}

// Reserves a label's text and its layout for `longest`, then shows `start`: a count-up that never writes more
// characters than `longest` then allocates nothing.
void prepareLabel(rv::UILabel* label, const std::string& longest, std::string_view start) {
  if (!label) return;
  label->text.reserve(32);
  label->text.assign(longest);
  label->printedSize();
  label->text.assign(start);
}

}  // namespace

// ---------------------------------------------------------------------------------------------------------------
// Engine callbacks

void UIComplete::awake() {
  instance = this;
  findWidgets();
  if (btRetry) btRetry->onClick.push_back([this] { retry(); });
  if (btNextRace) btNextRace->onClick.push_back([this] { nextRace(); });
}

void UIComplete::onDestroy() {
  if (instance == this) instance = nullptr;
}

void UIComplete::findWidgets() {
  rv::Transform& p = transform();
  btRetry = panelWidget<rv::UIButton>(p, "btRetry");
  btNextRace = panelWidget<rv::UIButton>(p, "btNextRace");
  char name[32];
  for (std::size_t k = 0; k < 3; ++k) {
    std::snprintf(name, sizeof name, "rankPlayerName%zu", k);
    rankPlayerName[k] = panelWidget<rv::UILabel>(p, name);
    std::snprintf(name, sizeof name, "rankPlayerScrore%zu", k);
    rankPlayerScrore[k] = panelWidget<rv::UILabel>(p, name);
    std::snprintf(name, sizeof name, "rankPlayerFlag%zu", k);
    rankPlayerFlag[k] = panelWidget<rv::UITexture>(p, name);
  }
  currentPlayerRank = panelWidget<rv::UILabel>(p, "currentPlayerRank");
  cup = panelObject(p, "cup");
  goldCup = panelObject(p, "goldCup");
  silverCup = panelObject(p, "silverCup");
  bronzeCup = panelObject(p, "bronzeCup");
  loseIcon = panelObject(p, "loseIcon");
  moneyValue = panelWidget<rv::UILabel>(p, "moneyValue");
  goldValue = panelWidget<rv::UILabel>(p, "goldValue");
  distanceValue = panelWidget<rv::UILabel>(p, "distanceValue");
  timeValue = panelWidget<rv::UILabel>(p, "timeValue");
  rewardMoney = panelWidget<rv::UILabel>(p, "rewardMoney");
  rewardMoneyObj = panelObject(p, "rewardMoneyObj");
  trackName = panelWidget<rv::UILabel>(p, "trackName");
  playMethod = panelWidget<rv::UILabel>(p, "playMethod");
}

void UIComplete::update() {
  if (!isChangeNumValue) return;
  if (SkipWhenSeen::skip(engine(), SkipWhenSeen::resultsCountUp)) {
    cancelInvoke("completeChangeNumValue");
    completeChangeNumValue();
    return;
  }
  const float dt = time().deltaTime;
  tempMoney = std::min(wantedRewardMoney, tempMoney + static_cast<std::int32_t>(dt * static_cast<float>(wantedRewardMoney)));
  tempTime = std::min(playerTime, tempTime + dt * playerTime);
  tempDis = std::min(playerDistance, tempDis + dt * playerDistance);
  showCountUpLabels();
}

// ---------------------------------------------------------------------------------------------------------------
// Label formats

void UIComplete::setClock(rv::UILabel& label, float seconds) {
  const long long total = whole(seconds);
  const long long hours = total / 3600;
  const long long rest = total - hours * 3600;
  char buf[32];
  const int n = std::snprintf(buf, sizeof buf, "%02lld:%02lld:%02lld", hours, rest / 60, rest % 60);
  const std::string_view shown(buf, static_cast<std::size_t>(n));
  if (label.text != shown) label.text.assign(shown);
}

void UIComplete::setWhole(rv::UILabel& label, float value, const char* suffix) {
  char buf[40];
  const int n = std::snprintf(buf, sizeof buf, "%lld%s", whole(value), suffix);
  const std::string_view shown(buf, static_cast<std::size_t>(std::clamp(n, 0, static_cast<int>(sizeof buf) - 1)));
  if (label.text != shown) label.text.assign(shown);
}

void UIComplete::showCountUpLabels() {
  if (rewardMoney) setWhole(*rewardMoney, static_cast<float>(tempMoney));
  if (timeValue) setClock(*timeValue, tempTime);
  if (distanceValue) setWhole(*distanceValue, tempDis, "m");
}

// ---------------------------------------------------------------------------------------------------------------
// Showing the results

BikeControl* UIComplete::playerBike() const {
  const GameController* gc = GameController::instance;
  if (!gc) return nullptr;
  const int id = gc->playerLoadID;
  if (id >= 0 && id < GameController::motoNum && gc->motoCtrl[static_cast<std::size_t>(id)])
    return gc->motoCtrl[static_cast<std::size_t>(id)];
  return gc->playerMoto;
}

void UIComplete::show() {
  if (hasShown) return;  // the race is scored once
  hasShown = true;
  GameController* gc = GameController::instance;
  if (UIControlInPlay* panels = UIControlInPlay::instance; panels && transform().parent() != &panels->transform())
    transform().setParent(&panels->transform(), false);
  transform().setLocalScale({1.f, 1.f, 1.f});
  resetScalesBelow(transform());
  gameObject().setActive(true);

  if (gc && GlobalData::currentPlayMethod == PlayMethod::Normal) projectUnfinishedTimes(*gc);
  if (const BikeControl* bike = playerBike()) {
    playerTime = std::max(0.f, bike->hasPassedTime);
    playerDistance = std::max(0.f, bike->distance);
  }
  showPlayerScore();
  showTop3();

  if (moneyValue) setWhole(*moneyValue, static_cast<float>(GameData::currentMoney));
  if (goldValue) setWhole(*goldValue, static_cast<float>(GameData::currentGold));
  const int track = GlobalData::currentTrackID;
  if (track >= 0 && track < TrackData::trackCount) setText(trackName, TrackData::trackName[static_cast<std::size_t>(track)]);
  setText(playMethod, playMethodName(GlobalData::currentPlayMethod));

  // Play time, in whole minutes of real time since the race scene started.
  const double played = std::max(0.0, time().realtimeSinceStartup - static_cast<double>(GameController::startTime));
  GameData::setGameLength(GameData::gameLength + static_cast<int>(static_cast<long long>(played) / 60));
  auto& stages = GameData::canGetAchievementIndex;
  GameData::setCanGetAchievementIndex(
      PLAY_TIME_ACHIEVEMENT, stageFor(GameData::gameLength, PLAY_TIME_STAGES, stages[PLAY_TIME_ACHIEVEMENT]));
  GameData::saveData();
  GameData::setCompleteRaceNum(GameData::completeRaceNum + 1);
  GameData::setCanGetAchievementIndex(
      RACE_COUNT_ACHIEVEMENT, stageFor(GameData::completeRaceNum, RACE_COUNT_STAGES, stages[RACE_COUNT_ACHIEVEMENT]));
  GameData::saveData();

  // The rating prompt follows every race until the player has rated (showing it counts as rated).
  ++GameController::endCount;
  if (GameData::hasRate) {
    GameController::endCount = 0;
  } else {
    disableControl();
    UIRate::showRate(engine());
  }

  ApiAds::HideBanner();
  disableControl();
  invoke("startChangeNumValue", countUpDelay, [this] { startChangeNumValue(); });
}

void UIComplete::projectUnfinishedTimes(const GameController& gc) {
  if (!(aiGetTerminalSpeed > 0.f) || !gc.playerMoto) return;
  // The finish is as many waypoints on as the player's bike, which has crossed it, has passed (the bikes all ride on
  // for the same few seconds before the results, so the gaps hold). The end of the waypoint list is no finish: a
  // drag strip's lane runs on for 2 km past its line, and a rider a lap behind still has that lap to ride.
  const float finish = gc.playerMoto->progress.hasPassedPoint;
  for (std::size_t i = 0; i < gc.motoCtrl.size(); ++i) {
    BikeControl* c = gc.motoCtrl[i];
    if (!c || gc.rank[i] < 1 || gc.rank[i] > 3 || c->hasPassedLaps >= GlobalData::laps) continue;
    // Over a finish already: the nearer one of the first career race counts no lap. The player's bike has always
    // finished when a lap race is scored.
    if (c->hasCompleteRace || c == gc.playerMoto) continue;
    const std::vector<rv::Vector3>& points = c->progress.mWayPoints;
    if (points.size() < 2) continue;
    const LaneWalker lane(points);
    int k = std::clamp(c->progress.currentTargetCursor, 0, lane.count() - 1);
    float left = 0.f;
    for (int legs = static_cast<int>(std::lround(finish - c->progress.hasPassedPoint)); legs > 0; --legs) {
      left += rv::Vector3::distance(lane.point(k), lane.point(lane.next(k)));
      k = lane.next(k);
    }
    c->hasPassedTime += left / aiGetTerminalSpeed;
  }
}

void UIComplete::awardCup(int rank, bool withParticles, int bestBefore, bool countable) {
  if (withParticles) showWinParticles();
  setActive(cup, true);
  setActive(goldCup, rank == 1);
  setActive(silverCup, rank == 2);
  setActive(bronzeCup, rank == 3);
  awardedCup = static_cast<Cup>(rank);
  if (!countable) return;
  // A cup counts only when it improves on the level's best.
  if (rank == 3 && bestBefore > 3) GameData::setBronzeCupNum(GameData::bronzeCupNum + 1);
  if (rank == 2 && bestBefore > 2) GameData::setSilverCupNum(GameData::silverCupNum + 1);
  if (rank == 1 && bestBefore > 1) GameData::setGoldCupNum(GameData::goldCupNum + 1);
}

void UIComplete::showWinParticles() {
  if (!GlobalData::isGoodDevice || winParticles || !engine().hasResources() || !engine().hasRegistry()) return;
  rv::Resources& store = engine().resources();
  if (!store.exists(typeid(rv::Prefab), winParticleResource)) return;  // optional art
  auto prefab = store.load<rv::Prefab>(winParticleResource);
  if (!prefab) return;
  winParticles = prefab->instantiate(engine(), engine().registry(), &transform());
  if (!winParticles) return;
  rv::Transform& t = winParticles->transform();
  t.setLocalPosition(successParticleLocalPos);
  t.setLocalEulerAngles(successParticleLocalAngle);
  t.setLocalScale({1.f, 1.f, 1.f});
}

void UIComplete::showPlayerScore() {
  setActive(cup, false);
  setActive(loseIcon, false);
  const GameController* gc = GameController::instance;
  playerRank = gc ? std::clamp(gc->getMotoRank(gc->playerLoadID), 1, 6) : 6;
  const int r = playerRank;
  setText(currentPlayerRank, GlobalData::rankString[static_cast<std::size_t>(r - 1)]);

  const bool career = GlobalData::currentRaceType == RaceType::Normal;
  if (career) {
    const int levelID = GlobalData::currentLevel.levelID;
    const bool failed = gc && gc->isFailed;
    const bool knockOut = GlobalData::currentPlayMethod == PlayMethod::KnockOut;
    const int best = storedBestRank(levelID);
    const bool countable = isCareerLevel(levelID);
    if (failed) {
      if (knockOut && r <= 3)
        awardCup(r, false, best, countable);
      else
        setActive(loseIcon, true);
    } else if (r <= 3) {
      awardCup(r, true, best, countable);
    } else {
      setActive(loseIcon, true);
    }
    if (r < best) GameData::setLevelRank(levelID, r);
    const int bestAfter = std::min(best, r);
    if ((!failed || knockOut) && bestAfter <= 3 && countable && levelID <= GameData::countLevel - 1) {
      if (!GameData::isLevelUnlock[static_cast<std::size_t>(levelID)]) GlobalData::unlockNextLevelSuccess = true;
      GameData::setIsLevelUnlock(levelID + 1, true);
      GameData::saveData();
      unlockedNextLevel = true;
    }

    // Float arithmetic, as the prize table is given in floats: 0.7 × 1000 is 700, not 699.
    const float ratio = GlobalData::rewardRatioWithRank[static_cast<std::size_t>(r - 1)];
    wantedRewardMoney = static_cast<std::int32_t>(ratio * static_cast<float>(GlobalData::currentLevel.rewardMoney));
    setText(rewardMoney, "0");
    GameData::setMoney(GameData::currentMoney + wantedRewardMoney);
    GameData::setRaceGetMoney(GameData::raceGetMoney + wantedRewardMoney);
    GameData::setCanGetAchievementIndex(
        RACE_MONEY_ACHIEVEMENT,
        stageFor(GameData::raceGetMoney, RACE_MONEY_STAGES, GameData::canGetAchievementIndex[RACE_MONEY_ACHIEVEMENT]));
  }

  // Room for the final figures first, so that counting up to them allocates nothing.
  char longest[40];
  std::snprintf(longest, sizeof longest, "%d", wantedRewardMoney);
  prepareLabel(rewardMoney, longest, "0");
  std::snprintf(longest, sizeof longest, "%lldm", whole(playerDistance));
  prepareLabel(distanceValue, longest, "0m");
  prepareLabel(timeValue, "0000:00:00", "00:00:00");
  if (timeValue) setClock(*timeValue, 0.f);
  setActive(rewardMoneyObj, career);
  GameData::saveData();
}

void UIComplete::showTop3() {
  const GameController* gc = GameController::instance;
  const bool distanceScore =
      GlobalData::currentPlayMethod == PlayMethod::TimeTrail || GlobalData::currentPlayMethod == PlayMethod::KnockOut;
  std::array<bool, 3> held{};
  top3Time.fill(0.f);
  top3Dis.fill(0.f);
  for (std::size_t i = 0; gc && i < gc->motoCtrl.size(); ++i) {
    const int k = gc->rank[i];
    const BikeControl* c = gc->motoCtrl[i];
    if (!c || k < 1 || k > 3) continue;
    const auto slot = static_cast<std::size_t>(k - 1);
    held[slot] = true;
    const bool player = static_cast<int>(i) == gc->playerLoadID;
    top3Name[slot] = SceneLoader::aiInfo[i].name;
    if (rankPlayerName[slot]) {
      setText(rankPlayerName[slot], top3Name[slot]);
      rankPlayerName[slot]->color = player ? PLAYER_YELLOW : RIVAL_WHITE;
    }
    if (rv::UITexture* flag = rankPlayerFlag[slot]) {
      setActive(&flag->gameObject(), !player);
      const auto country = static_cast<std::size_t>(std::max(0, SceneLoader::aiInfo[i].countryID));
      if (!player && country < BikerData::countryFlagName.size() && engine().hasResources()) {
        const std::string path = std::string(flagFolder) + BikerData::countryFlagName[country];
        if (engine().resources().exists(typeid(rv::Texture), path))
          flag->mainTexture = engine().resources().load<rv::Texture>(path);
      }
    }
    if (distanceScore)
      top3Dis[slot] = c->distance;
    else
      top3Time[slot] = c->hasPassedTime;
  }
  repairOrder(top3Dis, top3Time);

  const bool career = GlobalData::currentRaceType == RaceType::Normal;
  const int levelID = GlobalData::currentLevel.levelID;
  for (std::size_t slot = 0; slot < 3; ++slot) {
    if (!held[slot]) {
      top3Name[slot].clear();
      setText(rankPlayerName[slot], "");
      setText(rankPlayerScrore[slot], "");
      continue;
    }
    if (rankPlayerScrore[slot]) {
      if (distanceScore)
        setWhole(*rankPlayerScrore[slot], top3Dis[slot], "m");
      else
        setClock(*rankPlayerScrore[slot], top3Time[slot]);
    }
    if (career && isCareerLevel(levelID))
      enterLevelTable(levelID, !distanceScore, top3Name[slot], distanceScore ? top3Dis[slot] : top3Time[slot]);
  }
}

void UIComplete::repairOrder(std::array<float, 3>& dis, std::array<float, 3>& time) {
  // Times move the worse rank, so they are repaired from the top; distances move the better rank, so they are
  // repaired from the bottom, or the last pair could lift 2nd past 1st again. A better rank that rode less is
  // shown level with the rank behind it, not further: a rider over the finish never shows more than the race's
  // length.
  constexpr std::size_t pairs[3][2] = {{0, 1}, {0, 2}, {1, 2}};
  for (const auto& p : pairs)
    if (time[p[0]] > time[p[1]]) time[p[1]] = time[p[0]] + 6.f;
  for (int k = 2; k >= 0; --k) {
    const std::size_t better = pairs[k][0], worse = pairs[k][1];
    if (dis[better] < dis[worse]) dis[better] = dis[worse];
  }
}

int UIComplete::enterLevelTable(int levelID, bool isTime, const std::string& name, float score) {
  if (!isCareerLevel(levelID)) return 0;
  auto& table = GameData::levelTop3ScoreAndName[static_cast<std::size_t>(levelID - 1)];
  for (int pos = 0; pos < GameData::topScoreCount; ++pos) {
    const TableEntry entry = parseEntry(table[static_cast<std::size_t>(pos)]);
    // Compared as stored, in whole units: a result that would read the same as the entry does not beat it.
    const auto mine = static_cast<float>(whole(score));
    const bool beats = !entry.empty && (isTime ? mine < entry.score : mine > entry.score);
    if (!entry.empty && !beats) continue;
    if (beats) {
      for (int k = GameData::topScoreCount - 1; k > pos; --k)
        GameData::setLevelTopNameAndScore(levelID, k + 1, table[static_cast<std::size_t>(k - 1)]);
    }
    GameData::setLevelTopNameAndScore(levelID, pos + 1, formatEntry(isTime, name, score));
    return pos + 1;
  }
  return 0;
}

// ---------------------------------------------------------------------------------------------------------------
// The count-up and the buttons

void UIComplete::startChangeNumValue() {
  tempMoney = 0;
  tempTime = 0.f;
  tempDis = 0.f;
  isChangeNumValue = true;
  invoke("completeChangeNumValue", countUpDuration, [this] { completeChangeNumValue(); });
}

void UIComplete::completeChangeNumValue() {
  isChangeNumValue = false;
  ApiAds::ShowInterstitialAds();
  tempMoney = wantedRewardMoney;
  tempTime = playerTime;
  tempDis = playerDistance;
  showCountUpLabels();
  countUpComplete = true;
  SkipWhenSeen::markSeen(SkipWhenSeen::resultsCountUp);
  // With the rating prompt still open its closing brings the buttons back.
  if (!UIRate::instance) enableControl();
}

void UIComplete::enableControl() {
  controlsEnabled = true;
  for (rv::UIButton* b : {btRetry, btNextRace})
    if (b) b->setIsEnabled(true);
}

void UIComplete::disableControl() {
  controlsEnabled = false;
  for (rv::UIButton* b : {btRetry, btNextRace})
    if (b) b->setIsEnabled(false);
}

void UIComplete::hide() { engine().destroy(&gameObject()); }

void UIComplete::retry() {
  ApiAds::ShowInterstitialAds();
  playSound(AudioType::Button_Press);
  rv::Log::debug("Track ", GlobalData::currentTrackID);
  if (GameController* gc = GameController::instance) gc->reset();
}

void UIComplete::nextRace() {
  ApiAds::ShowInterstitialAds();
  playSound(AudioType::Button_Press);
  GameData::saveAllData();
  if (GameController* gc = GameController::instance)
    gc->setState(GlobalData::currentRaceType == RaceType::Normal ? GameState::CareerUI : GameState::QuickStart);
}

}  // namespace rivora
