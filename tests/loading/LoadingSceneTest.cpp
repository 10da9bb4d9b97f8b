// The start scene's controller: the launch counter in the plain store, the advert set-up order, and the house-ad
// interstitial of every second launch on the way to the main menu.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "core/GameData.h"
#include "loading/LoadingComponents.h"
#include "loading/LoadingScene.h"
#include "platform/app/BuildInfo.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/prefs/PlainPrefs.h"
#include "platform/resources/ComponentRegistry.h"
#include "platform/resources/DefaultLoaders.h"
#include "platform/resources/Resources.h"
#include "platform/resources/SceneLoading.h"
#include "platform/ui/UIComponents.h"
#include "platform/ui/UISprite.h"
#include "services/ApiAds.h"
#include "services/Platform.h"
#include "services/ServicesComponents.h"
#include "support/TempDir.h"

namespace rivora {
namespace {

// Runs the start scene's controller in an engine stepped at a fixed 0.02 s a frame and judges it
// by its traces: the ordered calls ApiAds records, the values GameData gives back, the bar's fill
// and the active scene. A test calls launch() to put the controller on a new object, then run() to
// pass time, so the checks between two runs sit at known moments. ApiAds, GameData and Platform
// are reached through static members that outlive an engine, hence the resets around the tests.
// GameData needs its store attached before the controller runs.
constexpr float START_FRAME = 0.02f;  // s

class NamedScene : public rv::SceneSource {
 public:
  explicit NamedScene(std::string name) : name_(std::move(name)) {}
  bool build(rv::Engine& engine) override {
    engine.createObject(name_);
    return true;
  }

 private:
  std::string name_;
};

class LoadingSceneTest : public testing::Test {
 protected:
  void SetUp() override {
    ApiAds::reset();
    GameData::reset();
    plain = std::make_unique<rv::PlainPrefs>(dir.path());
    // GameData gets a plain pointer; the fixture keeps owning the store through `plain`.
    GameData::attach(nullptr, plain.get());
    engine.registerScene("MainMenu", [] { return std::make_unique<NamedScene>("MainMenu"); });
  }
  void TearDown() override {
    // Runs while `plain` is still alive, as the fixture's members are destroyed only after
    // TearDown.
    GameData::reset();
    ApiAds::reset();
    Platform::reset();
  }
  /// One launch: a fresh start scene, run until it has left for the menu (or `seconds` have passed).
  LoadingScene& launch() {
    // The object joins whatever scene is active: the unnamed one on an engine that has loaded
    // nothing, or the menu that the previous launch in the same test reached.
    rv::GameObject& o = engine.createObject("Start");
    bar = o.addComponent<rv::UISprite>();
    LoadingScene* s = o.addComponent<LoadingScene>();
    s->loadingSprite = bar;
    return *s;
  }
  void run(float seconds) {
    // The 1e-4 margin absorbs the rounding of the summed steps: run(0.4f) gives 20 frames, without
    // a 21st when the sum ends a hair below 0.4.
    for (float t = 0.f; t < seconds - 1e-4f; t += START_FRAME) engine.frame(START_FRAME);
  }
  /// The calls since the last clear, without the toast and house-banner queries.
  std::vector<std::string> calls() const { return ApiAds::calls(); }

  rv::test::TempDir dir;
  std::unique_ptr<rv::PlainPrefs> plain;
  rv::Engine engine;
  rv::UISprite* bar = nullptr;
};

TEST_F(LoadingSceneTest, SetsUpTheAdvertsInTheirOrderHalfASecondInAndLeavesForTheMenuAfterThreeAndAHalf) {
  LoadingScene& s = launch();
  run(0.4f);
  EXPECT_TRUE(calls().empty()) << "nothing before 0.5 s";
  EXPECT_EQ(GameData::readShowRateUsDialog(), 1) << "raised while the start scene runs";
  // 0.4 + 0.2 = 0.6 s in total, just past the 0.5 s mark of the set-up.
  run(0.2f);
  const std::vector<std::string> setUp = {"Init",
                                          "SetOrientationGame LANDSCAPE",
                                          "CreateBannerAds BANNER BAWAH_TENGAH",
                                          "HideBanner",
                                          "CreateRewardVideo",
                                          "CreateInterstitialAds",
                                          "CreateHouseAdsInterstitial"};
  EXPECT_EQ(calls(), setUp);
  ApiAds::clearCalls();
  // 0.6 + 2.8 = 3.4 s, a tenth before the departure. The start object lives until the menu loads,
  // so `bar` and `s` can still be read here.
  run(2.8f);
  EXPECT_EQ(engine.activeScene().name(), "") << "still the start scene at 3.4 s";
  EXPECT_NEAR(bar->fillAmount, 3.4f / 3.5f, 0.02f) << "the bar fills over the wait";
  EXPECT_EQ(s.appOpen, 1);
  run(0.2f);
  EXPECT_EQ(engine.activeScene().name(), "MainMenu");
  EXPECT_EQ(calls(), (std::vector<std::string>{"ShowRateUsDialog", "CheckAppUpdateVersion", "ShowBanner"}))
      << "the first launch has no house interstitial";
  EXPECT_EQ(GameData::readShowRateUsDialog(), 0);
  EXPECT_EQ(GameData::readAppShowGameOpen(), 1);
}

TEST_F(LoadingSceneTest, EverySecondLaunchFromTheSecondOnOpensWithTheHouseInterstitialAndTheCountIsSaved) {
  for (int n = 1; n <= 5; ++n) {
    SCOPED_TRACE("launch " + std::to_string(n));
    ApiAds::clearCalls();
    LoadingScene& s = launch();
    run(0.1f);
    // Read early because the reference is of no use once the menu has replaced the start object.
    EXPECT_EQ(s.appOpen, n);
    run(3.5f);
    ASSERT_EQ(engine.activeScene().name(), "MainMenu");
    // Launches 2 and 4 show it; 1, 3 and 5 do not.
    EXPECT_EQ(ApiAds::countCalls("ShowHouseAdsInterstitial"), n % 2 == 0 ? 1 : 0);
    // A later launch is a new process: it reads the file the last one saved.
    plain = std::make_unique<rv::PlainPrefs>(dir.path());
    GameData::attach(nullptr, plain.get());
    EXPECT_EQ(GameData::readAppShowGameOpen(), n) << "the count was flushed to disk";
    EXPECT_EQ(GameData::readShowRateUsDialog(), 0);
  }
}

TEST_F(LoadingSceneTest, WithoutAMenuSceneTheStartSceneStaysAndSaysSo) {
  rv::Engine bare;
  rv::LogCapture log;
  rv::GameObject& o = bare.createObject("Start");
  o.addComponent<LoadingScene>();
  // 200 frames of 0.02 s are 4 s, half a second past the normal departure, so a message repeated
  // every frame would be counted more than once below.
  for (int i = 0; i < 200; ++i) bare.frame(START_FRAME);
  EXPECT_NE(bare.find("Start"), nullptr);
  EXPECT_EQ(log.countContaining("no \"MainMenu\" scene"), 1);
}

TEST_F(LoadingSceneTest, TheShippedStartSceneCarriesTheControllerWithItsBarAndLeavesForTheMenu) {
  rv::Resources store(rv::BuildInfo::cookedContentDir(), rv::BuildInfo::sourceContentDir());
  rv::registerDefaultLoaders(store);
  rv::registerUILoaders(store);
  rv::ComponentRegistry registry;
  rv::registerUIComponents(registry);
  registerLoadingComponents(registry);
  registerServicesComponents(registry);
  engine.setResources(&store);
  rv::installSceneResolver(engine, store, registry);
  // Captured before the load, so errors raised while the scene is built count in the last check
  // too.
  rv::LogCapture log;
  ASSERT_TRUE(engine.loadSceneNow("Start")) << log.text();
  ASSERT_NE(Platform::instance, nullptr) << "the start scene carries the Platform object";
  LoadingScene* s = engine.findObjectOfType<LoadingScene>();
  ASSERT_NE(s, nullptr);
  ASSERT_NE(s->loadingSprite, nullptr) << "the bar is wired";
  // 2 of 3.5 s fill the bar to about 0.57; the 1.6 s further down bring the total to 3.6 s, past
  // the departure.
  run(2.f);
  EXPECT_GT(s->loadingSprite->fillAmount, 0.5f);
  run(1.6f);
  EXPECT_EQ(engine.activeScene().name(), "MainMenu");
  EXPECT_NE(engine.find(Platform::objectName), nullptr) << "and keeps it in the menu";
  EXPECT_EQ(GameData::readAppShowGameOpen(), 1);
  EXPECT_EQ(log.count(rv::LogLevel::Error), 0) << log.text();
}

}  // namespace
}  // namespace rivora
