// The trip from a race back to the menu: through the shipped loading screen into a menu scene that carries the
// shipped overlay, which counts on to 100 % and hands over to the menu's entry with the state the race left; on
// the way to the home page the overlay goes at once and tells the entry so.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "core/GameState.h"
#include "core/GlobalData.h"
#include "loading/FakeLoading.h"
#include "loading/Loading.h"
#include "loading/LoadingComponents.h"
#include "loading/SceneEntry.h"
#include "platform/app/BuildInfo.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/resources/ComponentRegistry.h"
#include "platform/resources/DefaultLoaders.h"
#include "platform/resources/Prefab.h"
#include "platform/resources/Resources.h"
#include "platform/resources/SceneLoading.h"
#include "platform/ui/UIComponents.h"
#include "platform/ui/UILabel.h"
#include "services/ApiAds.h"

namespace rivora {
namespace {

/// What the menu's entry saw: the state when the overlay handed over or skipped.
struct Seen {
  int handOvers = 0;
  int skips = 0;
  GameState state = GameState::END;
  int progressAtHandOver = -1;
};
Seen seen;

// The menu's start as the overlay reaches it, registered for its life like the menu's controller.
class MenuEntry : public rv::Behaviour<MenuEntry>, public SceneEntry {
 public:
  void awake() override { SceneEntry::current = this; }
  void onDestroy() override {
    if (SceneEntry::current == this) SceneEntry::current = nullptr;
  }
  void autoContinue() override {
    ++seen.handOvers;
    seen.state = GlobalData::gameState;
    seen.progressAtHandOver = Loading::progress;
  }
  void overlaySkipped() override {
    ++seen.skips;
    seen.state = GlobalData::gameState;
  }
};

class RaceStandIn : public rv::SceneSource {
 public:
  bool build(rv::Engine& engine) override {
    engine.createObject("GameController");
    return true;
  }
};

// A menu scene of the entry and the shipped overlay panel.
class MenuScene : public rv::SceneSource {
 public:
  MenuScene(rv::Resources& store, const rv::ComponentRegistry& registry) : store_(store), registry_(registry) {}
  bool build(rv::Engine& engine) override {
    engine.createObject("MainMenuGameControl").addComponent<MenuEntry>();
    auto overlay = store_.load<rv::Prefab>("UI/FakeLoading");
    return overlay && overlay->instantiate(engine, registry_) != nullptr;
  }

 private:
  rv::Resources& store_;
  const rv::ComponentRegistry& registry_;
};

class MenuTripTest : public testing::Test {
 protected:
  void SetUp() override {
    ApiAds::reset();
    GlobalData::reset();
    seen = Seen{};
    rv::registerDefaultLoaders(store);
    rv::registerUILoaders(store);
    rv::registerUIComponents(registry);
    registerLoadingComponents(registry);
    engine.setResources(&store);
    rv::installSceneResolver(engine, store, registry);
    engine.registerScene("MainMenu", [this] { return std::make_unique<MenuScene>(store, registry); });
    engine.registerScene("RaceStandIn", [] { return std::make_unique<RaceStandIn>(); });
    ASSERT_TRUE(engine.loadSceneNow("RaceStandIn"));
  }
  void TearDown() override {
    GlobalData::reset();
    ApiAds::reset();
    Loading::nextLevelName.clear();
    Loading::progress = 0;
    Loading::hasGet100 = false;
  }
  /// Leaves the race as its controller does for a menu state, and runs frames until the menu is up and its
  /// overlay gone.
  void leaveFor(GameState state) {
    GlobalData::currentRaceType = RaceType::Normal;
    GlobalData::currentPlayMethod = PlayMethod::KnockOut;
    GlobalData::previousState = GlobalData::gameState;
    GlobalData::gameState = state;
    Loading::loadLevel(engine, "MainMenu");
    for (int i = 0; i < 400 && (engine.activeScene().name() != "MainMenu" || FakeLoading::instance); ++i) {
      engine.frame(0.02f);
      if (FakeLoading::instance && FakeLoading::instance->description) {
        EXPECT_FALSE(FakeLoading::instance->description->gameObject().activeSelf()) << "no race hint on the way home";
      }
    }
    engine.frame(0.02f);
  }

  rv::Resources store{rv::BuildInfo::cookedContentDir(), rv::BuildInfo::sourceContentDir()};
  rv::ComponentRegistry registry;
  rv::Engine engine;
};

TEST_F(MenuTripTest, TheMenuEntryGetsTheRacesStateOnceTheOverlayHasCountedTo100) {
  for (const GameState state : {GameState::CareerUI, GameState::QuickStart}) {
    SCOPED_TRACE(static_cast<int>(state));
    seen = Seen{};
    rv::LogCapture log;
    leaveFor(state);
    EXPECT_EQ(engine.activeScene().name(), "MainMenu");
    EXPECT_EQ(seen.handOvers, 1);
    EXPECT_EQ(seen.skips, 0);
    EXPECT_EQ(seen.state, state) << "the panel to re-open survives the trip";
    EXPECT_EQ(seen.progressAtHandOver, 100);
    EXPECT_EQ(FakeLoading::instance, nullptr);
    EXPECT_EQ(ApiAds::countCalls("ShowInterstitialAds"), 0) << "no interstitial on the way to the menu";
    EXPECT_EQ(log.count(rv::LogLevel::Error), 0) << log.text();
    ASSERT_TRUE(engine.loadSceneNow("RaceStandIn"));
  }
}

TEST_F(MenuTripTest, OnTheWayToTheHomePageTheOverlayGoesAtOnceAndTellsTheEntry) {
  leaveFor(GameState::HomePage);
  EXPECT_EQ(engine.activeScene().name(), "MainMenu");
  EXPECT_EQ(seen.skips, 1);
  EXPECT_EQ(seen.handOvers, 0);
  EXPECT_EQ(seen.state, GameState::HomePage);
  EXPECT_EQ(FakeLoading::instance, nullptr);
}

}  // namespace
}  // namespace rivora
