// The loading screen: the trip through "Loading" to the destination, its advert calls, the race hints and a
// destination that no scene answers.
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "core/GlobalData.h"
#include "core/TrackData.h"
#include "loading/Loading.h"
#include "loading/LoadingComponents.h"
#include "platform/app/BuildInfo.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/resources/ComponentRegistry.h"
#include "platform/resources/DefaultLoaders.h"
#include "platform/resources/Resources.h"
#include "platform/resources/SceneLoading.h"
#include "platform/resources/TextAsset.h"
#include "platform/ui/UIComponents.h"
#include "platform/ui/UILabel.h"
#include "platform/ui/UISprite.h"
#include "services/ApiAds.h"

namespace rivora {
namespace {

constexpr float FRAME = 0.05f;  // s; two frames per banner interval

// A scene of one object named after it, prepared in `steps` background steps; `build` may add more.
class StubScene : public rv::SceneSource {
 public:
  StubScene(std::string name, int steps, std::function<void(rv::Engine&)> extra)
      : name_(std::move(name)), steps_(steps), extra_(std::move(extra)) {}
  int prepareSteps() override { return steps_; }
  bool build(rv::Engine& engine) override {
    engine.createObject(name_);
    if (extra_) extra_(engine);
    return true;
  }

 private:
  std::string name_;
  int steps_;
  std::function<void(rv::Engine&)> extra_;
};

class LoadingTest : public testing::Test {
 protected:
  void SetUp() override {
    ApiAds::reset();
    GlobalData::reset();
    Loading::nextLevelName.clear();
    Loading::progress = 0;
    Loading::hasGet100 = false;
  }
  void TearDown() override {
    ApiAds::reset();
    GlobalData::reset();
  }

  void addScene(const std::string& name, int steps = 0, std::function<void(rv::Engine&)> extra = {}) {
    engine.registerScene(name, [=] { return std::make_unique<StubScene>(name, steps, extra); });
  }
  void addLoadingScene() {
    addScene(Loading::LoadingLevelName, 0,
             [](rv::Engine& e) { e.createObject("LoadingScreen").addComponent<Loading>(); });
  }
  /// Starts in a scene "Start" and asks for `next` through the loading screen.
  void go(const std::string& next) {
    addScene("Start");
    ASSERT_TRUE(engine.loadSceneNow("Start"));
    Loading::loadLevel(engine, next);
  }
  std::string scene() { return engine.activeScene().name(); }
  /// Frames until `name` is the active scene; how many, or -1 after `limit`.
  int framesUntil(const std::string& name, int limit = 60) {
    for (int i = 1; i <= limit; ++i) {
      engine.frame(FRAME);
      if (scene() == name) return i;
    }
    return -1;
  }

  rv::Engine engine;
};

TEST_F(LoadingTest, GoesThroughTheLoadingSceneToTheDestinationWithRisingProgress) {
  addLoadingScene();
  addScene("Racing", 4);
  go("Racing");
  EXPECT_EQ(Loading::nextLevelName, "Racing");

  engine.frame(FRAME);
  ASSERT_EQ(scene(), Loading::LoadingLevelName) << "the loading screen replaces the current scene first";
  std::vector<int> seen;
  int frames = 0;
  while (scene() != "Racing" && frames < 60) {
    engine.frame(FRAME);
    ++frames;
    if (scene() == Loading::LoadingLevelName) {
      seen.push_back(Loading::progress);
      EXPECT_FALSE(Loading::hasGet100);
    }
  }
  ASSERT_EQ(scene(), "Racing");
  EXPECT_NE(engine.find("Racing"), nullptr);
  EXPECT_LE(frames, 8) << "four preparation steps take a handful of frames";
  ASSERT_GE(seen.size(), 3u);
  for (std::size_t i = 1; i < seen.size(); ++i) EXPECT_GE(seen[i], seen[i - 1]) << "progress never goes back";
  EXPECT_GT(seen.back(), seen.front());
  EXPECT_LT(seen.back(), 100);
  // The loaded scene's progress overlay counts on from here to 100 and hands over.
  EXPECT_GE(Loading::progress, seen.back());
  EXPECT_LT(Loading::progress, 100);
  EXPECT_FALSE(Loading::hasGet100);
  EXPECT_EQ(ApiAds::countCalls("ShowBanner"), 1) << "the banner comes back as the loading screen goes";
}

TEST_F(LoadingTest, KeepsTheBannerHiddenEveryTenthOfASecondWhileLoading) {
  addLoadingScene();
  addScene("Racing", 20);  // 22 frames = 1.1 s of loading
  go("Racing");
  engine.frame(FRAME);
  ApiAds::clearCalls();
  ASSERT_GT(framesUntil("Racing"), 0);
  const int hides = ApiAds::countCalls("HideBanner");
  EXPECT_GE(hides, 9);
  EXPECT_LE(hides, 13);
  for (int i = 0; i < 10; ++i) engine.frame(FRAME);
  EXPECT_EQ(ApiAds::countCalls("HideBanner"), hides) << "the routine ends with the loading screen";
}

TEST_F(LoadingTest, ShowsAnInterstitialOnTheWayIntoARaceOnly) {
  struct Case {
    const char* next;
    int interstitials;
  };
  for (const Case c : {Case{"Racing", 1}, Case{"FreePlayScene", 1}, Case{"MainMenu", 0}}) {
    SCOPED_TRACE(c.next);
    ApiAds::reset();
    rv::Engine e;
    e.registerScene(Loading::LoadingLevelName, [] { return std::make_unique<StubScene>("L", 0, nullptr); });
    Loading::loadLevel(e, c.next);
    EXPECT_EQ(ApiAds::countCalls("ShowInterstitialAds"), c.interstitials);
  }
}

TEST_F(LoadingTest, ExplainsTheRuleOfACareerRaceOnly) {
  struct Case {
    RaceType type;
    PlayMethod method;
    const char* hint;  // null: none
  };
  const Case cases[] = {
      {RaceType::Normal, PlayMethod::Normal, "Obtain Top 3 to unlock the next level"},
      {RaceType::Normal, PlayMethod::KnockOut, "Make sure you are not the last one at then end of timing"},
      {RaceType::Normal, PlayMethod::TimeTrail, "Arrive the Checkpoint before time up"},
      {RaceType::Normal, PlayMethod::Null, nullptr},
      {RaceType::QuickRace, PlayMethod::Normal, nullptr},
      {RaceType::QuickRace, PlayMethod::TimeTrail, nullptr},
  };
  for (const Case& c : cases) {
    const auto hint = Loading::hintFor(c.type, c.method);
    EXPECT_EQ(hint.has_value(), c.hint != nullptr) << playMethodName(c.method);
    if (hint && c.hint) {
      EXPECT_EQ(*hint, c.hint);
    }
  }
}

TEST_F(LoadingTest, TheScreenTakesTheHintOfTheComingRaceButNoneOnTheWayToTheMenu) {
  GlobalData::currentRaceType = RaceType::Normal;
  GlobalData::currentPlayMethod = PlayMethod::TimeTrail;
  for (const char* next : {"Racing", "MainMenu"}) {
    SCOPED_TRACE(next);
    rv::Engine e;
    e.registerScene(Loading::LoadingLevelName, [] {
      return std::make_unique<StubScene>("L", 0, [](rv::Engine& en) { en.createObject("s").addComponent<Loading>(); });
    });
    e.registerScene(next, [next] { return std::make_unique<StubScene>(next, 3, nullptr); });
    Loading::loadLevel(e, next);
    e.frame(FRAME);
    e.frame(FRAME);
    const Loading* screen = e.findObjectOfType<Loading>();
    ASSERT_NE(screen, nullptr);
    EXPECT_EQ(screen->hint, std::string(next) == "MainMenu" ? std::nullopt
                                                             : Loading::hintFor(RaceType::Normal, PlayMethod::TimeTrail));
  }
}

TEST_F(LoadingTest, ADestinationWithoutASceneFallsBackToTheMenuOrStays) {
  struct Case {
    const char* next;
    bool menuExists;
    const char* endsIn;
    const char* error;
  };
  for (const Case c : {Case{"Nowhere", true, "MainMenu", "no scene named \"Nowhere\"; going to the main menu"},
                       Case{"Nowhere", false, "Loading", "no scene named \"Nowhere\" and no main menu"},
                       Case{"Loading", true, "MainMenu", "cannot lead to itself"}}) {
    SCOPED_TRACE(std::string(c.next) + (c.menuExists ? " with a menu" : " without a menu"));
    rv::Engine e;
    e.registerScene(Loading::LoadingLevelName, [] {
      return std::make_unique<StubScene>("L", 0, [](rv::Engine& en) { en.createObject("s").addComponent<Loading>(); });
    });
    if (c.menuExists) e.registerScene("MainMenu", [] { return std::make_unique<StubScene>("MainMenu", 1, nullptr); });
    rv::LogCapture log;
    Loading::loadLevel(e, c.next);
    for (int i = 0; i < 30; ++i) e.frame(FRAME);
    EXPECT_EQ(e.activeScene().name(), c.endsIn);
    EXPECT_EQ(log.countContaining(c.error), 1) << log.text();
    EXPECT_EQ(log.count(rv::LogLevel::Error), 1) << log.text();
  }
}

TEST_F(LoadingTest, WithoutALoadingSceneTheDestinationLoadsDirectly) {
  addScene("Racing");
  rv::LogCapture log;
  go("Racing");
  EXPECT_EQ(framesUntil("Racing", 2), 1);
  EXPECT_EQ(log.countContaining("no \"Loading\" scene"), 1) << log.text();
}

TEST_F(LoadingTest, TheShippedLoadingSceneCarriesTheScreenAndReleasesUnusedAssets) {
  rv::Resources store(rv::BuildInfo::cookedContentDir(), rv::BuildInfo::sourceContentDir());
  rv::registerDefaultLoaders(store);
  rv::registerUILoaders(store);
  rv::ComponentRegistry registry;
  rv::registerUIComponents(registry);
  registerLoadingComponents(registry);
  GlobalData::currentRaceType = RaceType::QuickRace;
  GlobalData::currentTrackID = 4;
  engine.setResources(&store);
  rv::installSceneResolver(engine, store, registry);
  addScene("Racing", 2);
  ASSERT_NE(store.load<rv::TextAsset>("gameData/levelData"), nullptr);
  ASSERT_TRUE(store.isCached(typeid(rv::TextAsset), "gameData/levelData"));

  rv::LogCapture log;
  go("Racing");
  engine.frame(FRAME);
  ASSERT_EQ(scene(), Loading::LoadingLevelName);
  Loading* screen = engine.findObjectOfType<Loading>();
  ASSERT_NE(screen, nullptr) << log.text();
  ASSERT_TRUE(screen->progressTXT && screen->circleSprite && screen->description && screen->currentTrack)
      << "the screen's widgets are wired";
  engine.frame(FRAME);
  EXPECT_EQ(screen->currentTrack->text, TrackData::trackName[4]);
  EXPECT_FALSE(screen->description->gameObject().activeSelf()) << "a quick race has no hint";
  EXPECT_EQ(screen->progressTXT->text, std::to_string(Loading::progress) + "%");
  ASSERT_GT(framesUntil("Racing"), 0);
  EXPECT_FALSE(store.isCached(typeid(rv::TextAsset), "gameData/levelData"));
  EXPECT_EQ(log.count(rv::LogLevel::Error), 0) << log.text();
}


}  // namespace
}  // namespace rivora
