#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "bike/BikeControl.h"
#include "core/GameData.h"
#include "core/GlobalData.h"
#include "platform/audio/AudioClip.h"
#include "platform/audio/AudioSource.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "race/RaceListener.h"
#include "sound/AudioController.h"

namespace rivora {
namespace {

class AudioControllerTest : public ::testing::Test {
 protected:
  void SetUp() override {
    savedSound = GameData::isSoundOn;
    savedMusic = GameData::isMusicOn;
    rv::GameObject& root = engine.createObject("AudioController");
    controller = root.addComponent<AudioController>();
    auto clip = std::make_shared<rv::AudioClip>(1, 1000, std::vector<std::int16_t>(2000, 0));
    for (int i = 0; i < AudioController::AudioCount; ++i) {
      rv::GameObject& o = engine.createObject("source" + std::to_string(i), &root.transform());
      rv::AudioSource* s = o.addComponent<rv::AudioSource>();
      s->clip = clip;
      controller->audioSources.push_back(s);
    }
  }
  void TearDown() override {
    GameData::isSoundOn = savedSound;
    GameData::isMusicOn = savedMusic;
  }
  bool playing(AudioType t) const { return controller->audioSources[static_cast<std::size_t>(t)]->isPlaying(); }

  rv::Engine engine;
  AudioController* controller = nullptr;
  bool savedSound = true, savedMusic = true;
};

TEST_F(AudioControllerTest, SoundAndMusicSwitchesAreIndependent) {
  struct Case {
    bool sound, music;
  };
  for (const Case c : {Case{true, true}, Case{true, false}, Case{false, true}, Case{false, false}}) {
    GameData::isSoundOn = c.sound;
    GameData::isMusicOn = c.music;
    controller->stopAll();
    for (int i = 0; i < AudioController::AudioCount; ++i) controller->play(static_cast<AudioType>(i));
    for (int i = 0; i < AudioController::AudioCount; ++i) {
      const bool music = i == static_cast<int>(AudioType::Menu) || i == static_cast<int>(AudioType::BackGroundMusicInPlay);
      EXPECT_EQ(playing(static_cast<AudioType>(i)), music ? c.music : c.sound)
          << "entry " << i << " with sound " << c.sound << " and music " << c.music;
    }
  }
}

TEST_F(AudioControllerTest, StopAndStopAllAndTheBounds) {
  GameData::isSoundOn = GameData::isMusicOn = true;
  controller->play(AudioType::Coin);
  controller->play(AudioType::BackGroundMusicInPlay);
  controller->stop(AudioType::Coin);
  EXPECT_FALSE(playing(AudioType::Coin));
  EXPECT_TRUE(playing(AudioType::BackGroundMusicInPlay));
  controller->isPlayingShatu = controller->isPlayingHuanhu = true;
  controller->stopAll();
  EXPECT_FALSE(playing(AudioType::BackGroundMusicInPlay));
  EXPECT_FALSE(controller->isPlayingShatu);
  EXPECT_FALSE(controller->isPlayingHuanhu);
  // The bounds and a missing source are no error.
  controller->play(AudioType::Null_Start);
  controller->play(AudioType::Null_End);
  controller->stop(AudioType::Null_End);
  controller->audioSources[2] = nullptr;
  controller->play(AudioType::Coin);
  controller->stop(AudioType::Coin);
}

TEST_F(AudioControllerTest, TheRaceGetsItsMusicFallBumpScrapeAndSilence) {
  GameData::isSoundOn = GameData::isMusicOn = true;
  for (const bool goodDevice : {false, true}) {
    GlobalData::isGoodDevice = goodDevice;
    RaceListener::notify(&RaceListener::racePlaying);
    EXPECT_EQ(playing(AudioType::BackGroundMusicInPlay), goodDevice) << "the race music needs a good device";
    RaceListener::notify(&RaceListener::racePaused);
    EXPECT_FALSE(playing(AudioType::BackGroundMusicInPlay));
  }
  GlobalData::isGoodDevice = true;

  rv::LogCapture quiet;  // bare bikes report their missing parts
  BikeControl* bike = engine.createObject("moto").addComponent<BikeControl>();
  bike->setEnabled(false);
  for (const bool ai : {true, false}) {
    bike->isAI = ai;
    controller->play(AudioType::Shatu);
    RaceListener::notify(&RaceListener::bikeCrashed, *bike, bike->transform());
    EXPECT_FALSE(playing(AudioType::Shatu)) << "a crash ends the scrape";
    EXPECT_EQ(playing(AudioType::Shuaidao), !ai) << "only the player's fall is heard";
  }
  RaceListener::notify(&RaceListener::playerBumped);
  EXPECT_TRUE(playing(AudioType::Collider));
  RaceListener::notify(&RaceListener::resultsDue);
  for (int i = 0; i < AudioController::AudioCount; ++i) EXPECT_FALSE(playing(static_cast<AudioType>(i))) << i;
}

TEST_F(AudioControllerTest, InstanceLivesWithTheComponent) {
  EXPECT_EQ(AudioController::instance, controller);
  engine.destroy(&controller->gameObject());
  engine.frame(0.02f);
  EXPECT_EQ(AudioController::instance, nullptr);
}

}  // namespace
}  // namespace rivora
