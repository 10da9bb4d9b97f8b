#pragma once
// A finished race for the results panel: a race controller that never runs by itself, six bikes whose ranks,
// times and distances a test sets, and the real results panel resource under a UI root of an application over the
// build's content, saving into a fresh folder.
#include <gtest/gtest.h>

#include <array>
#include <memory>
#include <string>

#include "bike/BikeControl.h"
#include "core/GameData.h"
#include "core/GlobalData.h"
#include "platform/app/Application.h"
#include "platform/app/CommandLine.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/resources/Prefab.h"
#include "platform/resources/Resources.h"
#include "platform/ui/UIRoot.h"
#include "race/GameController.h"
#include "race/SceneLoader.h"
#include "services/ApiAds.h"
#include "support/GameApplication.h"
#include "support/TempDir.h"
#include "ui/UIComplete.h"
#include "ui/UIRate.h"

namespace rivora::test {

class UIResultsFixture : public testing::Test {
 protected:
  static constexpr int PLAYER = 5;  // the player's load index on every track
  static constexpr int REWARD = 1000;

  void SetUp() override {
    GlobalData::reset();
    GameData::reset();
    ApiAds::reset();
    SceneLoader::reset();
    GameController::isFreePlay = false;
    GameController::endCount = 0;
    GameController::startTime = 0.f;
    app = gameApplication(dir.path());
    GameData::open(dir.path());
    GameData::init();
    GameData::setHasRate(true);  // the rating prompt has its own tests
    engine().screen().width = 1280;
    engine().screen().height = 720;
    root = &engine().createObject("UIRoot");
    root->addComponent<rv::UIRoot>();
    engine().beginConstruction();
    controller = engine().createObject("GameController").addComponent<GameController>();
    controller->setEnabled(false);
    engine().endConstruction();
    controller->playerLoadID = PLAYER;
    for (int i = 0; i < GameController::motoNum; ++i) {
      const auto k = static_cast<std::size_t>(i);
      // Asleep: only its race figures matter here.
      rv::GameObject& moto = engine().createObject("Moto" + std::to_string(i));
      moto.setActive(false);
      BikeControl* bike = moto.addComponent<BikeControl>();
      controller->motoCtrl[k] = bike;
      SceneLoader::aiInfo[k].name = i == PLAYER ? "Player" : "Rider " + std::to_string(i);
    }
    controller->playerMoto = controller->motoCtrl[PLAYER];
    career(1, PlayMethod::Normal);
  }
  void TearDown() override {
    if (UIComplete::instance) UIComplete::instance->hide();
    if (UIRate::instance) UIRate::instance->hide();
    engine().frame(0.02f);
    GameData::reset();
    GlobalData::reset();
    ApiAds::reset();
    SceneLoader::reset();
    GameController::endCount = 0;
  }

  rv::Engine& engine() { return app->engine(); }
  void frames(float seconds, float dt = 0.02f) {
    for (float t = 0.f; t < seconds - 1e-4f; t += dt) engine().frame(dt);
  }

  /// A career race on level `levelID` with a prize of REWARD.
  void career(int levelID, PlayMethod method) {
    GlobalData::currentRaceType = RaceType::Normal;
    GlobalData::currentPlayMethod = method;
    GlobalData::currentLevel = LevelStruct{};
    GlobalData::currentLevel.levelID = levelID;
    GlobalData::currentLevel.rewardMoney = REWARD;
    GlobalData::laps = 2;
  }

  /// The race's outcome: the rank of each load index, every bike's laps done; times or distances by rank.
  void finish(const std::array<int, 6>& ranks, const std::array<float, 6>& byRank, bool failed = false) {
    controller->isFailed = failed;
    const bool distance = GlobalData::currentPlayMethod != PlayMethod::Normal;
    for (std::size_t i = 0; i < ranks.size(); ++i) {
      controller->rank[i] = ranks[i];
      BikeControl* bike = controller->motoCtrl[i];
      bike->hasPassedLaps = GlobalData::laps;
      bike->hasPassedTime = distance ? 0.f : byRank[static_cast<std::size_t>(ranks[i] - 1)];
      bike->distance = distance ? byRank[static_cast<std::size_t>(ranks[i] - 1)] : 0.f;
    }
  }
  /// The player at `playerRank`, the AI riders in load order around it, times 60, 62, ... s by rank.
  void finishAt(int playerRank, bool failed = false) {
    std::array<int, 6> ranks{};
    int next = 1;
    for (int i = 0; i < 6; ++i) {
      if (i == PLAYER) continue;
      if (next == playerRank) ++next;
      ranks[static_cast<std::size_t>(i)] = next++;
    }
    ranks[PLAYER] = playerRank;
    finish(ranks, {60.f, 62.f, 64.f, 66.f, 68.f, 70.f}, failed);
  }

  /// A new results panel from its resource (the previous one is taken away first), shown.
  UIComplete* showResults() {
    if (UIComplete::instance) {
      UIComplete::instance->hide();
      engine().frame(0.02f);
    }
    auto prefab = engine().resources().load<rv::Prefab>(UIComplete::panelResource);
    EXPECT_TRUE(prefab) << "the panel resource loads";
    if (!prefab) return nullptr;
    prefab->instantiate(engine(), engine().registry(), &root->transform());
    UIComplete* panel = UIComplete::instance;
    EXPECT_NE(panel, nullptr);
    if (panel) panel->show();
    return panel;
  }
  /// Shows the results and lets the count-up finish.
  UIComplete* race() {
    UIComplete* panel = showResults();
    frames(UIComplete::countUpDelay + UIComplete::countUpDuration + 0.1f);
    return panel;
  }
  static bool shown(const rv::GameObject* o) { return o && o->activeInHierarchy(); }

  rv::test::TempDir dir{"rivora-results"};
  std::unique_ptr<rv::Application> app;
  rv::GameObject* root = nullptr;
  GameController* controller = nullptr;
};

}  // namespace rivora::test
