#include "race/GameController.h"

#include <algorithm>
#include <cmath>

#include "ai/AIControl.h"
#include "bike/BikeControl.h"
#include "bike/BrakeMark.h"
#include "bike/Shadow.h"
#include "bike/SoundBikeControl.h"
#include "core/AIWayPointReader.h"
#include "core/GameData.h"
#include "core/GlobalData.h"
#include "core/MotoData.h"
#include "core/TrackData.h"
#include "loading/Loading.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/Transform.h"
#include "platform/core/TransformPaths.h"
#include "race/MotoManager.h"
#include "race/RaceListener.h"
#include "race/RaceRanking.h"
#include "race/SceneLoader.h"
#include "race/TimeFlagTrack.h"
#include "services/ApiAds.h"
#include "services/Platform.h"

namespace rivora {

GameController* GameController::instance = nullptr;
bool GameController::isFreePlay = false;
bool GameController::debugMode2 = true;
int GameController::endCount = 0;
float GameController::startTime = 0.f;

namespace {

// Resolves scene paths ("Markers/mini0") into transforms; an unknown path is reported and left out.
std::vector<rv::Transform*> resolvePaths(const rv::Engine& engine, const std::vector<std::string>& paths,
                                         const char* field) {
  return rv::resolveTransformPaths(
      paths,
      [&engine](std::string_view p) {
        rv::GameObject* o = engine.find(p);
        return o ? &o->transform() : nullptr;
      },
      [field](const std::string& p) { rv::Log::error("GameController: ", field, ": no scene object \"", p, "\""); });
}

// The finished player's bike rides on by itself: its AI driver takes it over and its engine falls silent.
void handToAIDriver(BikeControl& bike) {
  if (!bike.isAI) {
    if (AIControl* ai = bike.gameObject().getComponent<AIControl>()) {
      ai->setEnabled(true);
      ai->init(true);
    }
  }
  bike.isAI = true;
  if (bike.bikeSoundControl) bike.bikeSoundControl->isAudioOn = false;
}

}  // namespace

int GameController::aiIDForLevel(int levelID) {
  int id = levelID / 4;
  if ((levelID & 3) == 0) --id;
  return std::clamp(id, 0, 6);
}

void GameController::awake() {
  instance = this;
  RaceStatus::current = this;
  // The 50 frames per second target is the window's business; a headless run steps its own frames.
  ApiAds::HideBanner();
  if (!miniPointPaths.empty()) miniPoint = resolvePaths(engine(), miniPointPaths, "miniPoint");
  if (!posPlayerFreePlayPaths.empty())
    posPlayerFreePlay = resolvePaths(engine(), posPlayerFreePlayPaths, "posPlayerFreePlay");
}

void GameController::onDestroy() {
  if (instance != this) return;
  // What belonged to this scene goes with it; only the record of the set-up (GlobalData) and the few counters
  // that outlive a race (endCount, startTime, debugMode2) stay.
  instance = nullptr;
  isFreePlay = false;
  if (RaceStatus::current == this) RaceStatus::current = nullptr;
  SceneLoader::reset();
}

void GameController::start() {
  aiID = aiIDForLevel(GlobalData::currentLevel.levelID);
  isFreePlay = freePlayGame;
  if (isFreePlay) {
    startFreePlay();
    return;
  }
  startRaceScene();
}

void GameController::startFreePlay() {
  rv::Transform* spawn = nullptr;
  if (!posPlayerFreePlay.empty())
    spawn = posPlayerFreePlay[static_cast<std::size_t>(
        engine().random().range(0, static_cast<int>(posPlayerFreePlay.size())))];
  SceneLoader::LoadMotoFreePlay(engine());
  rv::GameObject* moto = SceneLoader::playerMoto;
  if (!moto) return;
  if (spawn) moto->transform().setPositionAndRotation(spawn->position(), spawn->rotation());
  if (Shadow::instance) Shadow::instance->init(SceneLoader::playerMoto);
  playerMoto = moto->getComponent<BikeControl>();
  if (playerMoto) playerMoto->setMotoAttribute(aiID, false);
  RaceListener::notify(&RaceListener::raceBuilt, *this);
}

void GameController::useDebugRace() {
  GlobalData::currentTrackID = trackIDForDebug;
  GlobalData::currentPlayerMotoID = playerMotoIDForDebug;
}

void GameController::startRaceScene() {
  // The development switch picks the race here, before anything reads the pick, and into the same record.
  if (debugMode2) useDebugRace();
  if (GlobalData::currentRaceType == RaceType::QuickRace) aiID = GlobalData::currentPlayerMotoID;
  isFailed = false;
  cannotStart = false;
  difficulty = GlobalData::currentRaceType == RaceType::Normal ? GlobalData::currentLevel.difficulty : 3;
  GlobalData::unlockNextLevelSuccess = false;
  startTime = static_cast<float>(time().realtimeSinceStartup);
  if (testTrackLength) {
    RaceListener::notify(&RaceListener::raceBuilt, *this);
    return;
  }
  trackID = GlobalData::currentTrackID;
  playerMotoID = GlobalData::currentPlayerMotoID;
  aiMotoID.fill(debugMode2 ? 0 : aiID);
  if (trackID < 0 || trackID >= TrackData::trackCount) {
    rv::Log::error("GameController: no track ", trackID, "; the race cannot start");
    cannotStart = true;
    return;
  }
  // Damaged content that would leave the race running for ever: bikes that cannot move, lanes with no direction.
  std::string refusal;
  for (const int bike : {playerMotoID, aiMotoID[0], aiID})
    if (refusal.empty() && !MotoData::missingBikeData(bike).empty())
      refusal = std::string(MotoData::resourcePath) + ": " + MotoData::missingBikeData(bike);
  for (const std::string& lane : TrackData::wayPointFiles(trackID))
    if (refusal.empty()) refusal = AIWayPointReader::unusable(engine().resources(), lane);
  if (!refusal.empty()) {
    rv::Log::error("GameController: ", refusal, "; the race cannot start");
    cannotStart = true;
    return;
  }
  SceneLoader::loadScene(engine(), trackID, playerMotoID, aiMotoID, GlobalData::isGoodDevice, difficulty);
  const TrackInfo& track = TrackData::allTrack[static_cast<std::size_t>(trackID)];
  if (uiCamera) uiCamera->setPositionAndRotation(track.uiCameraPos, rv::Quaternion::euler(track.uiCameraAngle));
  wireBikes();
  applyAIHandicaps();
  if (Shadow::instance) Shadow::instance->init(SceneLoader::playerMoto);
  RaceListener::notify(&RaceListener::raceBuilt, *this);

  TimeFlagTrack* flags = TimeFlagTrack::instance;
  if (flags && flags->tempTerminal) flags->tempTerminal->setActive(false);
  if (GlobalData::currentRaceType == RaceType::Normal) {
    const LevelStruct& level = GlobalData::currentLevel;
    switch (GlobalData::currentPlayMethod) {
      case PlayMethod::TimeTrail: GlobalData::laps = level.lapsInTimeTrail; break;
      case PlayMethod::KnockOut:
        knockOutTime = static_cast<float>(level.timePerKnockOut);
        knockOutLeftTime = knockOutTime;
        break;
      case PlayMethod::Normal:
        GlobalData::laps = level.lapsInNormal;
        // The first career race ends at a nearer finish line.
        if (level.levelID == 1 && flags && flags->tempTerminal) flags->tempTerminal->setActive(true);
        break;
      case PlayMethod::Null: break;
    }
  }
}

void GameController::wireBikes() {
  const TrackInfo& track = TrackData::allTrack[static_cast<std::size_t>(trackID)];
  for (int i = 0; i < motoNum; ++i) {
    const auto slot = static_cast<std::size_t>(i);
    rv::GameObject* moto = SceneLoader::aiMoto[slot];
    const bool player = !track.isAI[slot];
    if (!moto || (!player && !loadAI)) continue;
    motoTransform[slot] = &moto->transform();
    BikeControl* c = moto->getComponent<BikeControl>();
    motoCtrl[slot] = c;
    if (!c) continue;
    c->currentLoadID = i;
    MotoManager* manager = moto->getComponent<MotoManager>();
    if (player) {
      playerLoadID = i;
      c->setMotoAttribute(GlobalData::currentPlayerMotoID, false);
      playerMoto = c;
      if (manager) manager->init();
      if (GlobalData::currentPlayMethod == PlayMethod::TimeTrail) {
        computeTimeTrailBudget();
      } else if (TimeFlagTrack* flags = TimeFlagTrack::instance; flags && flags->timeFlagParent) {
        flags->timeFlagParent->setActive(false);
      }
    } else {
      c->setMotoAttribute(aiID, true);
      // The engine's torque is the bike's power: the physics step sets `curTorque` from it every step (and from the
      // boost power while boosting), so the handicaps below scale the power itself.
      aiTorque = c->bikeSetting.bikePower;
      aiMaxSpeed = c->bikeSetting.LimitForwardSpeed;
      if (manager) manager->init();
      if (i <= 1) {
        if (AIControl* ai = moto->getComponent<AIControl>()) {
          ai->speedChange = true;
          ai->speedChangeRatio = difficulty == 1 || difficulty == 2 ? 0.1f : 0.2f;
        }
      }
    }
  }
}

namespace {

// An AI bike's engine torque, for this step and every step after it.
void setEngineTorque(BikeControl& bike, float torque) {
  bike.curTorque = torque;
  bike.bikeSetting.bikePower = torque;
}

}  // namespace

void GameController::applyAIHandicaps() {
  for (std::size_t j = 0; j < aiTorqueRatio.size(); ++j)
    if (motoCtrl[j] && motoCtrl[j]->isAI) setEngineTorque(*motoCtrl[j], aiTorque * aiTorqueRatio[j]);
  changeLastTwoAITorque();
}

// The two rearmost AI riders get a strong start so that the field does not string out at once.
void GameController::changeLastTwoAITorque() {
  const float boost[] = {1.2f, 1.1f};
  for (std::size_t k = 0; k < 2; ++k) {
    BikeControl* c = motoCtrl[3 + k];
    if (!c || !c->isAI) continue;
    setEngineTorque(*c, aiTorque * boost[k]);
    c->bikeSetting.LimitForwardSpeed = aiMaxSpeed * 2.f;
  }
  invoke("setAiTorqueNormal", 10.f, [this] { setAiTorqueNormal(); });
}

void GameController::setAiTorqueNormal() {
  for (std::size_t k = 3; k <= 4; ++k) {
    BikeControl* c = motoCtrl[k];
    if (!c || !c->isAI) continue;
    setEngineTorque(*c, aiTorque * 0.9f);
    c->bikeSetting.LimitForwardSpeed = aiMaxSpeed;
  }
}

void GameController::computeTimeTrailBudget() {
  static const std::vector<rv::Vector3> none;
  const std::vector<rv::Vector3>& points = playerMoto ? playerMoto->progress.mWayPoints : none;
  float length = 0.f;
  for (std::size_t k = 1; k < points.size(); ++k) length += rv::Vector3::distance(points[k - 1], points[k]);
  if (points.size() > 1) length += rv::Vector3::distance(points.back(), points.front());
  const float speed = MotoData::getCurrentMotoValue(aiID, 0, 1);  // km/h
  timeRewardInTimeTrail = speed > 0.f ? length * 0.25f / speed * 3.6f : 0.f;
  if (TimeFlagTrack* flags = TimeFlagTrack::instance) {
    flags->currentIndex = 0;
    flags->hideTimeFlags();
    flags->showTimeFlag(0);
  }
  const int track = GlobalData::currentTrackID;
  if (track == 2)
    timeExtraAddAtCount = {12.f, 9.f, 9.f, 9.f};
  else if (track >= 4 && track <= 8)
    timeExtraAddAtCount = {9.f, 9.f, 9.f, 9.f};
  else if (track >= 9 && track <= 11)
    timeExtraAddAtCount = {5.f, 5.f, 5.f, 5.f};
  timeTrailTimeLeft = timeTrailStartClock();
}

float GameController::timeTrailStartClock() const {
  const int bike = GlobalData::currentPlayerMotoID;
  const int level = bike >= 0 && bike < MotoData::motoCount ? GameData::motoLevel[static_cast<std::size_t>(bike)] : 1;
  const auto d = static_cast<std::size_t>(std::clamp(difficulty, 1, 3) - 1);
  return timeRewardInTimeTrail + timeExtraAddAtCount[0] + timeExtraAddWithDifficult[d] +
         MotoData::getCurrentMotoValue(bike, 1, level);
}

void GameController::startCountTime() {
  for (int k = 0; k < startRaceTime; ++k) invoke("countTime", static_cast<float>(k), [this] { countTime(); });
}

void GameController::countTime() {
  --startRaceTime;
  RaceListener::notify(&RaceListener::countdown, startRaceTime);
  if (startRaceTime <= 0) {
    rv::Log::debug("Count Time Habis");
    startRace = true;
    RaceListener::notify(&RaceListener::countdownOver);
  }
}

void GameController::updateRanking() {
  for (std::size_t i = 0; i < hasPassPoint.size(); ++i) {
    hasPassPoint[i] = motoCtrl[i] ? motoCtrl[i]->progress.hasPassedPoint : 0.f;
    hasAddFloatPart[i] = false;
  }
  RaceRanking::rankBikes(hasPassPoint, hasAddFloatPart, rank, [this](int k) {
    const auto i = static_cast<std::size_t>(k);
    return motoCtrl[i] && motoTransform[i] ? RaceRanking::waypointFraction(*motoCtrl[i], *motoTransform[i]) : 0.f;
  });
}

void GameController::update() {
  if (isFreePlay) return;
  const float dt = time().deltaTime;
  if (!hasComplete) updateRanking();
  if (!hasComplete && startRace) applyRules(dt);
}

void GameController::applyRules(float dt) {
  levelTime += dt;
  const int laps = playerMoto ? playerMoto->hasPassedLaps : 0;
  switch (GlobalData::currentPlayMethod) {
    case PlayMethod::Normal:
      if (laps >= GlobalData::laps) setState(GameState::Complete);
      break;
    case PlayMethod::TimeTrail:
      if (laps < GlobalData::laps) {
        timeTrailTimeLeft -= dt;
        if (timeTrailTimeLeft < 0.f) {
          timeTrailTimeLeft = 0.f;
          isFailed = true;
          setState(GameState::Complete);
        }
      } else {
        setState(GameState::Complete);
      }
      break;
    case PlayMethod::KnockOut:
      knockOutPassedTime += dt;
      knockOutLeftTime = knockOutTime - knockOutPassedTime;
      if (knockOutPassedTime >= knockOutTime) {
        knockOutPassedTime = 0.f;
        knockOutNext();
      }
      break;
    case PlayMethod::Null: break;
  }
}

void GameController::knockOutNext() {
  for (int i = 0; i < motoNum; ++i) {
    const auto k = static_cast<std::size_t>(i);
    if (hasKnockOut[k] || rank[k] != nextKnockOutRank) continue;
    if (motoCtrl[k]) motoCtrl[k]->hasCompleteRace = true;
    hasKnockOut[k] = true;
    RaceListener::notify(&RaceListener::bikeKnockedOut, i, i == playerLoadID);
    if (i == playerLoadID) {
      isFailed = true;
      setState(GameState::Complete);
    } else {
      if (motoTransform[k]) motoTransform[k]->gameObject().setActive(false);
      if (--nextKnockOutRank <= 1) setState(GameState::Complete);
    }
    return;
  }
}

void GameController::setState(GameState state) {
  GlobalData::previousState = GlobalData::gameState;
  GlobalData::gameState = state;
  switch (state) {
    case GameState::HomePage:
    case GameState::CareerUI:
    case GameState::QuickStart:
    case GameState::SelectMoto: Loading::loadLevel(engine(), "MainMenu"); break;
    case GameState::Play:
      // A resume within the pause's 0.2 s would otherwise be followed by the pause's clock stop.
      cancelInvoke("StopTime");
      engine().time().timeScale = 1.f;
      isSwitchVision = false;
      RaceListener::notify(&RaceListener::racePlaying);
      break;
    case GameState::Pause:
      invoke("StopTime", 0.2f, [this] { engine().time().timeScale = 0.f; });
      GameData::saveData();
      RaceListener::notify(&RaceListener::racePaused);
      break;
    case GameState::Complete:
      if (hasComplete) break;
      hasComplete = true;
      if (playerMoto) handToAIDriver(*playerMoto);
      RaceListener::notify(&RaceListener::raceCompleted);
      invoke("showCompleteUI", 3.f, [this] { showCompleteUI(); });
      break;
    case GameState::Null:
    case GameState::FreePlay:
    case GameState::END: break;
  }
}

void GameController::showCompleteUI() {
  rv::Log::debug("GameController: race complete", isFailed ? " (failed)" : "");
  RaceListener::notify(&RaceListener::resultsDue);
}

void GameController::reset() {
  if (isFreePlay) {
    Loading::reloadActiveScene(engine());
    return;
  }
  isFailed = false;
  startRace = false;
  Platform::flurryEvent_onRetryTime(GlobalData::currentLevel.levelID);
  GlobalData::unlockNextLevelSuccess = false;
  for (std::size_t i = 0; i < motoTransform.size(); ++i) {
    if (!motoTransform[i]) continue;
    motoTransform[i]->gameObject().setActive(true);
    if (MotoManager* m = motoTransform[i]->gameObject().getComponent<MotoManager>()) m->reset();
  }
  RaceListener::notify(&RaceListener::bikesReset);
  if (GlobalData::isGoodDevice && BrakeMark::instance) BrakeMark::instance->reset();
  aiTorqueRatio = {1.2f, 1.1f, 1.f};
  applyAIHandicaps();
  hasComplete = false;
  levelTime = 0.f;
  hasPassPoint.fill(0.f);
  knockOutPassedTime = 0.f;
  nextKnockOutRank = 6;
  knockOutLeftTime = knockOutTime;
  hasKnockOut.fill(false);
  setState(GameState::Play);
  startRaceTime = 3;
  RaceListener::notify(&RaceListener::raceRestarted);
  startCountTime();
  if (GlobalData::currentPlayMethod == PlayMethod::TimeTrail) {
    if (TimeFlagTrack* flags = TimeFlagTrack::instance) {
      flags->currentIndex = 0;
      flags->hideTimeFlags();
      flags->showTimeFlag(0);
    }
    timeTrailTimeLeft = timeTrailStartClock();
  }
}

void GameController::onApplicationFocus(bool focused) {
  if (isFreePlay) return;
  // The pause that a regained (or, on a desktop, lost) focus brings is the panel manager's: it knows whether the
  // pause panel is already up.
  if (!focused) GameData::saveAllData();
}

}  // namespace rivora
