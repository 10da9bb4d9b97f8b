#pragma once
// The main menu scene from its shipped content, started as the game starts it: a save folder of its own, a clock
// the test sets, and the launch wait of the first menu of a process.
#include <gtest/gtest.h>

#include <memory>

#include "core/AchievementData.h"
#include "core/GameData.h"
#include "core/GlobalData.h"
#include "core/LevelData.h"
#include "core/MotoData.h"
#include "loading/FakeLoading.h"
#include "loading/Loading.h"
#include "menu/MainMenuGameControl.h"
#include "menu/TurtorialManager.h"
#include "menu/UIControlInMainMenu.h"
#include "platform/app/Application.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/WallClock.h"
#include "platform/device/DeviceMemory.h"
#include "platform/ui/UIButton.h"
#include "race/Timer.h"
#include "services/ApiAds.h"
#include "services/Platform.h"
#include "support/GameApplication.h"
#include "support/TempDir.h"

namespace rivora::test {

inline constexpr std::int64_t DAY = 86400;  // s

/// A wall clock that stands still until the test moves it.
class SettableClock : public rv::WallClock {
 public:
  rv::LocalDateTime t{2027, 1, 4, 10, 0, 0};
  rv::LocalDateTime now() const override { return t; }
  /// Moves the clock on by whole seconds (any number of days).
  void advance(long long seconds) {
    long long s = t.second + seconds % 60;
    long long m = t.minute + seconds / 60 % 60 + s / 60;
    long long h = t.hour + seconds / 3600 % 24 + m / 60;
    long long days = seconds / 86400 + h / 24;
    t.second = static_cast<int>(s % 60);
    t.minute = static_cast<int>(m % 60);
    t.hour = static_cast<int>(h % 24);
    static constexpr int monthDays[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    for (; days > 0; --days) {
      const bool leap = (t.year % 4 == 0 && t.year % 100 != 0) || t.year % 400 == 0;
      const int inMonth = monthDays[t.month - 1] + (t.month == 2 && leap ? 1 : 0);
      if (++t.day > inMonth) {
        t.day = 1;
        if (++t.month > 12) {
          t.month = 1;
          ++t.year;
        }
      }
    }
  }
  std::int64_t seconds() const { return Timer::secondsSinceYearOne(t); }
};

class MenuFixture : public testing::Test {
 protected:
  static constexpr float FRAME = 0.02f;  // s, the headless frame

  void SetUp() override {
    resetProcess();
    app = gameApplication(save.path());
  }
  void TearDown() override {
    app.reset();
    resetProcess();
    rv::DeviceMemory::setSystemQuery({});
    rv::DeviceMemory::setGraphicsQuery({});
  }
  /// Everything a new process starts with, the save folder kept.
  static void resetProcess() {
    GlobalData::reset();
    GameData::reset();
    MainMenuGameControl::reset();
    Platform::reset();
    ApiAds::reset();
    Loading::nextLevelName.clear();
    Loading::progress = 0;
    Loading::hasGet100 = false;
  }
  /// A launch of the game into the menu: the store bound to the save folder, the platform's launch wait, the menu
  /// scene, then frames until its first panel is open. With `riderNamed` the rider has a name already, so that the
  /// first launch's create-player dialog does not cover the home page; with `guidedStepsPassed` too, the rider is
  /// past the home page's and the career map's guided steps, whose overlays would hold those screens.
  void launch(float seconds = 1.f) {
    GameData::open(save.path());
    if (riderNamed) GameData::setHasCreateName(true);
    // The map's step is passed before the launch; the home page's is ended once the page is up, as its button
    // would (passed before, it would bring the daily bonus up on this launch's new day).
    if (riderNamed && guidedStepsPassed) GameData::setHasPassTutorial(1, true);
    Platform::init();
    MainMenuGameControl::setClock(&clock);
    ASSERT_TRUE(engine().loadSceneNow("MainMenu"));
    run(seconds);
    ASSERT_NE(MainMenuGameControl::instance, nullptr);
    ASSERT_NE(UIControlInMainMenu::instance, nullptr);
    if (riderNamed && guidedStepsPassed && TurtorialManager::instance && TurtorialManager::instance->isInTurtorial) {
      TurtorialManager::instance->endTurtorial();
      // The page as it comes up for a player past the step (the step's end gives it back as a closed dialog does).
      menu().setState_2(GlobalData::gameState, false);
    }
  }
  /// The player closes the game (saving) and opens it again on the same save folder.
  void relaunch(float seconds = 1.f) {
    GameData::saveAllData();
    app.reset();
    resetProcess();
    app = gameApplication(save.path());
    launch(seconds);
  }
  /// The menu scene again, as a race that left for the menu in `state` brings it up (through the loading screen).
  void backFromRace(GameState state, float seconds = 3.f) {
    GlobalData::gameState = state;
    Loading::nextLevelName = "MainMenu";
    // Where the loading screen leaves its overlay: the scene loaded, the count not yet at 100.
    Loading::progress = 90;
    Loading::hasGet100 = false;
    ASSERT_TRUE(engine().loadSceneNow("MainMenu"));
    run(seconds);
  }
  void run(float seconds) {
    for (float t = 0.f; t < seconds - 1e-4f; t += FRAME) engine().frame(FRAME);
  }
  void frames(int n) {
    for (int i = 0; i < n; ++i) engine().frame(FRAME);
  }
  static void click(rv::UIButton* b) {
    ASSERT_NE(b, nullptr);
    b->handleClick(rv::UIPointer{});
  }
  rv::Engine& engine() { return app->engine(); }
  MainMenuGameControl& menu() { return *MainMenuGameControl::instance; }
  UIControlInMainMenu& panels() { return *UIControlInMainMenu::instance; }

  bool riderNamed = true;
  bool guidedStepsPassed = true;
  rv::test::TempDir save{"rivora-menu"};
  SettableClock clock;
  std::unique_ptr<rv::Application> app;
};

}  // namespace rivora::test
