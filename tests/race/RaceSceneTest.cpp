// The "Racing" scene as the menus start it: the track, six bikes on the grid and the race controller's wiring.
#include <gtest/gtest.h>

#include <set>

#include "ai/AIControl.h"
#include "bike/BikeControl.h"
#include "bike/RaceStatus.h"
#include "core/DataCommands.h"
#include "core/GameData.h"
#include "core/GlobalData.h"
#include "core/MotoData.h"
#include "core/TrackData.h"
#include "loading/Loading.h"
#include "platform/app/Application.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/Layers.h"
#include "platform/core/Scene.h"
#include "platform/resources/RenderSettings.h"
#include "platform/ui/UILabel.h"
#include "race/GameController.h"
#include "race/SceneLoader.h"
#include "sound/AudioController.h"
#include "sound/AudioType.h"
#include "bike/SoundBikeControl.h"
#include "support/GameApplication.h"
#include "support/TempDir.h"
#include "ui/UIBikerShow.h"

namespace rivora {
namespace {

class RaceSceneTest : public ::testing::Test {
 protected:
  void SetUp() override {
    app = test::gameApplication(save.path());
    GameController::debugMode2 = false;
    initialiseGameData(app->resources(), app->saveDir());
  }
  void TearDown() override {
    app.reset();
    GameController::debugMode2 = true;
  }
  // A quick race on `track`, built and a few frames in.
  GameController& quickRace(int track) {
    GlobalData::currentRaceType = RaceType::QuickRace;
    GlobalData::currentPlayMethod = PlayMethod::Normal;
    GlobalData::laps = 1;
    GlobalData::currentTrackID = track;
    GlobalData::currentPlayerMotoID = 2;
    app->engine().loadScene("Racing");
    for (int i = 0; i < 3; ++i) app->engine().frame(0.02f);
    EXPECT_TRUE(GameController::instance);
    return *GameController::instance;
  }

  rv::test::TempDir save{"rivora-scene"};
  std::unique_ptr<rv::Application> app;
};

TEST_F(RaceSceneTest, AQuickRaceHasThePlayerAndFiveAIRidersOnThePlayersBike) {
  GameController& gc = quickRace(0);
  EXPECT_EQ(gc.difficulty, 3);
  EXPECT_EQ(gc.aiID, 2);
  EXPECT_EQ(gc.playerLoadID, 5);
  ASSERT_TRUE(SceneLoader::playerMoto);
  EXPECT_EQ(SceneLoader::playerMoto->name(), "playerMoto");
  EXPECT_EQ(SceneLoader::playerMoto->layer(), rv::Layers::PlayerMoto);
  EXPECT_EQ(gc.playerMoto, SceneLoader::playerMoto->getComponent<BikeControl>());
  EXPECT_FALSE(SceneLoader::playerMoto->getComponent<AIControl>()->enabled());
  std::set<std::string> names;
  for (int i = 0; i < 5; ++i) {
    rv::GameObject* ai = SceneLoader::aiMoto[static_cast<std::size_t>(i)];
    ASSERT_TRUE(ai) << i;
    EXPECT_TRUE(ai->compareTag("AIMoto"));
    EXPECT_EQ(ai->layer(), rv::Layers::Moto);
    EXPECT_TRUE(gc.motoCtrl[static_cast<std::size_t>(i)]->isAI);
    EXPECT_EQ(gc.motoCtrl[static_cast<std::size_t>(i)]->currentLoadID, i);
    names.insert(SceneLoader::aiInfo[static_cast<std::size_t>(i)].name);
  }
  EXPECT_EQ(names.size(), 5u) << "the AI riders' names are distinct";
  // The start boost of the last two AI riders: twice the speed limit for the first 10 s. (Their torque factors
  // last only until the bike's next step, which sets the torque from the engine's power again.)
  EXPECT_FLOAT_EQ(gc.motoCtrl[3]->bikeSetting.LimitForwardSpeed, gc.aiMaxSpeed * 2.f);
  EXPECT_FLOAT_EQ(gc.motoCtrl[4]->bikeSetting.LimitForwardSpeed, gc.aiMaxSpeed * 2.f);
  EXPECT_FLOAT_EQ(gc.motoCtrl[2]->bikeSetting.LimitForwardSpeed, gc.aiMaxSpeed);
  const rv::Color ambient = app->engine().activeScene().system<rv::RenderSettings>().ambientColor;
  EXPECT_EQ(ambient, TrackData::allTrack[0].renderColor);
  ASSERT_TRUE(gc.Sky);
  EXPECT_TRUE(gc.Sky->activeSelf());
}

TEST_F(RaceSceneTest, TheRaceMusicStartsWithPlayOnAGoodDeviceAndPauseStopsEverySound) {
  GlobalData::isGoodDevice = true;
  GameData::isMusicOn = true;
  GameData::isSoundOn = true;
  GameController& gc = quickRace(0);
  AudioController* audio = AudioController::instance;
  ASSERT_TRUE(audio);
  gc.setState(GameState::Play);
  EXPECT_TRUE(audio->isPlaying(AudioType::BackGroundMusicInPlay));
  for (BikeControl* bike : gc.motoCtrl) {
    if (bike && bike->bikeSoundControl) {
      EXPECT_TRUE(bike->bikeSoundControl->isAudioOn);
    }
  }
  gc.setState(GameState::Pause);
  EXPECT_FALSE(audio->isPlaying(AudioType::BackGroundMusicInPlay));
  for (BikeControl* bike : gc.motoCtrl) {
    if (bike && bike->bikeSoundControl) {
      EXPECT_FALSE(bike->bikeSoundControl->isAudioOn);
    }
  }
}

TEST_F(RaceSceneTest, ATimeTrialStartsWithAQuarterLapAtTheAIBikesSpeedPlusTheTracksAndBikesExtras) {
  LevelStruct level;
  level.difficulty = 2;
  level.trackID = 2;
  level.raceType = static_cast<int>(PlayMethod::TimeTrail);
  level.lapsInTimeTrail = 2;
  GlobalData::currentLevel = level;
  GlobalData::currentRaceType = RaceType::Normal;
  GlobalData::currentPlayMethod = PlayMethod::TimeTrail;
  GlobalData::currentTrackID = 2;
  GlobalData::currentPlayerMotoID = 4;
  app->engine().loadScene("Racing");
  for (int i = 0; i < 3; ++i) app->engine().frame(0.02f);
  ASSERT_TRUE(GameController::instance);
  const GameController& gc = *GameController::instance;
  ASSERT_TRUE(gc.playerMoto);
  const std::vector<rv::Vector3>& lane = gc.playerMoto->progress.mWayPoints;
  ASSERT_GT(lane.size(), 10u);
  float length = rv::Vector3::distance(lane.back(), lane.front());
  for (std::size_t k = 1; k < lane.size(); ++k) length += rv::Vector3::distance(lane[k - 1], lane[k]);
  const float reward = length * 0.25f / MotoData::getCurrentMotoValue(gc.aiID, 0, 1) * 3.6f;
  EXPECT_NEAR(gc.timeRewardInTimeTrail, reward, 0.01f);
  // Track 2 adds 12 s at the start; the scene gives difficulty 2 three more; bike 5's own extra at its level.
  const float expected = reward + 12.f + 3.f + MotoData::getCurrentMotoValue(4, 1, GameData::motoLevel[4]);
  EXPECT_NEAR(gc.timeTrailTimeLeft, expected, 0.01f);
  EXPECT_EQ(gc.timeExtraAddAtCount, (std::array<float, 4>{12.f, 9.f, 9.f, 9.f}));
  EXPECT_EQ(GlobalData::laps, 2);
}

TEST_F(RaceSceneTest, TheLongTrackRidesWithoutTheSkyObject) {
  GameController& gc = quickRace(10);
  ASSERT_TRUE(gc.Sky);
  EXPECT_FALSE(gc.Sky->activeSelf());
}

TEST_F(RaceSceneTest, ARestartRebuildsTheRaceOnceThoughSixBikesAskForIt) {
  GameController& first = quickRace(0);
  first.setState(GameState::Play);
  first.startCountTime();
  for (int i = 0; i < 200; ++i) app->engine().frame(0.02f);
  ASSERT_TRUE(first.startRace);
  std::vector<std::string> scenes;
  first.reset();
  for (int i = 0; i < 50; ++i) {
    app->engine().frame(0.02f);
    const std::string& name = app->engine().activeScene().name();
    if (scenes.empty() || scenes.back() != name) scenes.push_back(name);
  }
  EXPECT_EQ(scenes, (std::vector<std::string>{"Loading", "Racing"}));
  ASSERT_TRUE(GameController::instance);
  EXPECT_FALSE(GameController::instance->startRace);
  EXPECT_EQ(app->engine().activeScene().name(), "Racing");
}

TEST_F(RaceSceneTest, TheDevelopmentSwitchPicksTrackAndBikeForTheWholeRace) {
  GameController::debugMode2 = true;  // the scene's debug pick is track 0 and bike 0
  GameController& gc = quickRace(5);  // asks for track 5 on bike 2
  EXPECT_EQ(GlobalData::currentTrackID, 0) << "the pick is written into the one record";
  EXPECT_EQ(GlobalData::currentPlayerMotoID, 0);
  EXPECT_EQ(gc.trackID, 0);
  EXPECT_EQ(gc.playerMotoID, 0);
  EXPECT_EQ(gc.aiID, 0) << "a quick race's AI rides the player's bike: the debug one";
  EXPECT_EQ(gc.aiMotoID, (std::array<int, 6>{}));
  ASSERT_TRUE(UIBikerShow::instance && UIBikerShow::instance->countryName);
  EXPECT_EQ(UIBikerShow::instance->countryName->text, TrackData::trackName[0]) << "the introduction agrees";
}

TEST_F(RaceSceneTest, NothingOfARaceOutlivesItsScene) {
  quickRace(0);
  ASSERT_TRUE(SceneLoader::playerMoto && SceneLoader::currentTrack);
  Loading::loadLevel(app->engine(), "Racing");
  app->engine().frame(0.02f);
  ASSERT_EQ(app->engine().activeScene().name(), "Loading");
  EXPECT_EQ(GameController::instance, nullptr);
  EXPECT_FALSE(GameController::isFreePlay);
  EXPECT_EQ(RaceStatus::current, nullptr);
  EXPECT_EQ(SceneLoader::playerMoto, nullptr);
  EXPECT_EQ(SceneLoader::currentTrack, nullptr);
  for (std::size_t i = 0; i < 6; ++i) {
    EXPECT_EQ(SceneLoader::aiMoto[i], nullptr) << i;
    EXPECT_TRUE(SceneLoader::aiInfo[i].name.empty()) << i;
    EXPECT_TRUE(SceneLoader::nameList[i].empty()) << i;
  }
  EXPECT_EQ(GlobalData::currentTrackID, 0) << "the record of the set-up stays";
  EXPECT_EQ(GlobalData::currentRaceType, RaceType::QuickRace);
}

}  // namespace
}  // namespace rivora
