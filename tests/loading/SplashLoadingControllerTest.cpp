// The splash start controller: its own launch counter, its advert set-up order, the five-second bar and the house
// interstitial of every second launch.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "core/GameData.h"
#include "loading/SplashLoadingController.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/prefs/PlainPrefs.h"
#include "platform/resources/SceneLoading.h"
#include "platform/ui/UISprite.h"
#include "services/ApiAds.h"
#include "support/TempDir.h"

namespace rivora {
namespace {

constexpr float SPLASH_FRAME = 0.02f;  // s

class MenuStandIn : public rv::SceneSource {
 public:
  bool build(rv::Engine& engine) override {
    engine.createObject("MainMenu");
    return true;
  }
};

class SplashLoadingControllerTest : public testing::Test {
 protected:
  void SetUp() override {
    ApiAds::reset();
    GameData::reset();
    // Creates the first store. It comes after GameData::reset(), so the attachment is made on
    // fresh state.
    reopen();
    engine.registerScene("MainMenu", [] { return std::make_unique<MenuStandIn>(); });
  }
  void TearDown() override {
    GameData::reset();
    ApiAds::reset();
  }
  /// A new process on the same save folder.
  void reopen() {
    // The old store is destroyed here while GameData was last given its address, so the next line
    // must follow before anything is read.
    plain = std::make_unique<rv::PlainPrefs>(dir.path());
    GameData::attach(nullptr, plain.get());
  }
  SplashLoadingController& launch() {
    rv::GameObject& o = engine.createObject("Splash");
    bar = o.addComponent<rv::UISprite>();
    auto* s = o.addComponent<SplashLoadingController>();
    s->loadingSprite = bar;
    return *s;
  }
  void run(float seconds) {
    // The margin keeps rounding in the summed steps from adding a frame: run(0.6f) is 30 frames.
    for (float t = 0.f; t < seconds - 1e-4f; t += SPLASH_FRAME) engine.frame(SPLASH_FRAME);
  }

  rv::test::TempDir dir;
  std::unique_ptr<rv::PlainPrefs> plain;
  rv::Engine engine;
  rv::UISprite* bar = nullptr;
};

TEST_F(SplashLoadingControllerTest, SetsUpTheAdvertsInItsOrderAndLoadsTheMenuWhenTheBarIsFullAfterFiveSeconds) {
  SplashLoadingController& s = launch();
  // 0.6 s at 20 percent a second gives a fill of 0.12, with the whole advert set-up already done.
  run(0.6f);
  EXPECT_EQ(ApiAds::calls(), (std::vector<std::string>{"Init", "CreateHouseAdsInterstitial", "CreateRewardVideo",
                                                        "CreateInterstitialAds", "CreateBannerAds BANNER BAWAH_TENGAH",
                                                        "SetOrientationGame LANDSCAPE", "HideBanner"}));
  EXPECT_NEAR(bar->fillAmount, 0.12f, 0.01f) << "20 percent a second";
  ApiAds::clearCalls();
  // 0.6 + 4.3 = 4.9 s, so the fill is 0.98 and the menu must not have been asked for.
  run(4.3f);
  EXPECT_FALSE(s.isLoad) << "not full at 4.9 s";
  EXPECT_NEAR(bar->fillAmount, 0.98f, 0.01f);
  EXPECT_TRUE(ApiAds::calls().empty());
  run(0.2f);  // full: the menu is loaded at the end of that frame, and the splash with its bar is gone
  // The update check comes before the rating dialog here, the reverse of the start scene's
  // controller, and no ShowBanner follows.
  EXPECT_EQ(ApiAds::calls(), (std::vector<std::string>{"CheckAppUpdateVersion", "ShowRateUsDialog"}))
      << "no house interstitial on the first launch";
  EXPECT_EQ(engine.activeScene().name(), "MainMenu");
}

TEST_F(SplashLoadingControllerTest, CountsItsOwnLaunchesAndOpensEverySecondOneWithTheHouseInterstitial) {
  for (int n = 1; n <= 4; ++n) {
    SCOPED_TRACE("launch " + std::to_string(n));
    ApiAds::clearCalls();
    SplashLoadingController& s = launch();
    run(0.1f);
    // Read after five frames, while the splash object still exists; the next run takes the scene
    // to the menu.
    EXPECT_EQ(s.AppOpen, n);
    run(5.1f);
    EXPECT_EQ(ApiAds::countCalls("ShowHouseAdsInterstitial"), n % 2 == 0 ? 1 : 0);
    // Reading through a new store shows that the count reached the save folder and not only
    // memory.
    reopen();
    EXPECT_EQ(GameData::readAppOpenOpen(), n) << "saved at the start";
    EXPECT_EQ(GameData::readAppShowGameOpen(), 0) << "the other controller's counter is left alone";
  }
}

}  // namespace
}  // namespace rivora
