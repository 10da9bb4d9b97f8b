// The desktop's dummy adverts: reward countdown and interstitial on real time, banners by orientation, size and
// position, toasts, and a reward answer that outlives the scene that asked for it.
#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/app/Application.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/resources/Prefab.h"
#include "platform/resources/Resources.h"
#include "platform/ui/UILabel.h"
#include "platform/ui/UIPanel.h"
#include "services/AdsSamplerController.h"
#include "services/ApiAds.h"
#include "support/GameApplication.h"
#include "support/TempDir.h"

namespace rivora {
namespace {

using P = ApiAds::BannerPosition;
using T = ApiAds::TypeBanner;
using O = ApiAds::GameOrientation;

/// The game's application with the advert stand-in attached and set up, as the rivora executable has it.
class AdsRig {
 public:
  explicit AdsRig(bool init = true) {
    ApiAds::reset();
    app = test::gameApplication(dir.path());
    ApiAds::attach(&app->engine());
    if (init) ApiAds::Init();
    engine().frame(0.02f);
  }
  ~AdsRig() {
    app.reset();
    ApiAds::reset();
  }
  rv::Engine& engine() { return app->engine(); }
  /// `n` frames of `dt` real seconds each.
  void frames(int n, float dt = 0.02f) {
    for (int i = 0; i < n; ++i) engine().frame(dt);
  }
  rv::GameObject* dummy(const char* name) { return engine().find(std::string("AdsSamplerController/") + name); }
  int dummies(const char* name) {
    int n = 0;
    if (AdsSamplerController::instance)
      for (rv::Transform* c : AdsSamplerController::instance->transform().children())
        if (c->gameObject().name() == name && !c->gameObject().destroyed()) ++n;
    return n;
  }
  static int depthOf(rv::GameObject* o) { return o->getComponent<rv::UIPanel>()->depth; }

  rv::test::TempDir dir{"rivora-ads"};
  std::unique_ptr<rv::Application> app;
};

TEST(DummyAds, RewardIsGrantedAfterExactlyFiveStepsOfRealTimeAlsoWhilePaused) {
  struct Case {
    const char* what;
    float timeScale;
    float dt;
  };
  const Case cases[] = {{"racing, 50 fps", 1.f, 0.02f}, {"paused, 50 fps", 0.f, 0.02f}, {"paused, 10 fps", 0.f, 0.1f}};
  for (const Case& c : cases) {
    AdsRig rig;
    rig.engine().time().timeScale = c.timeScale;
    std::vector<bool> answers;
    ASSERT_TRUE(ApiAds::IsRewardReady()) << c.what;
    ApiAds::ShowRewardVideo([&answers](bool rewarded) { answers.push_back(rewarded); });
    EXPECT_TRUE(answers.empty()) << c.what << ": the dummy video answers after its countdown, not at once";
    rv::GameObject* card = rig.dummy("RewardSample");
    ASSERT_NE(card, nullptr) << c.what;
    EXPECT_EQ(AdsRig::depthOf(card), AdsSamplerController::advertDepth);
    rv::UILabel* text = card->transform().find("Ad/Text")->gameObject().getComponent<rv::UILabel>();
    EXPECT_EQ(text->text, "5 second(s) remaining") << c.what;

    const int perStep = static_cast<int>(0.2f / c.dt + 0.5f);
    rig.frames(perStep - 1, c.dt);
    EXPECT_EQ(AdsSamplerController::instance->CountReward, 5) << c.what << ": just before the first step";
    rig.frames(1, c.dt);
    EXPECT_EQ(text->text, "4 second(s) remaining") << c.what;
    rig.frames(3 * perStep, c.dt);
    EXPECT_EQ(text->text, "1 second(s) remaining") << c.what;
    rig.frames(perStep - 1, c.dt);
    EXPECT_TRUE(answers.empty()) << c.what << ": one frame short of 1 s";
    EXPECT_NE(rig.dummy("RewardSample"), nullptr) << c.what;
    rig.frames(1, c.dt);
    EXPECT_EQ(answers, std::vector<bool>{true}) << c.what;
    EXPECT_EQ(rig.dummy("RewardSample"), nullptr) << c.what << ": the card goes with the answer";
    rig.frames(3 * perStep, c.dt);
    EXPECT_EQ(answers.size(), 1u) << c.what << ": answered once";
  }
}

TEST(DummyAds, AVideoClosedBeforeTheEndGoesAtItsFirstStepWithoutAReward) {
  AdsRig rig;
  ApiAds::desktopRewardGranted = false;
  std::vector<bool> answers;
  ApiAds::ShowRewardVideo([&answers](bool rewarded) { answers.push_back(rewarded); });
  ASSERT_NE(rig.dummy("RewardSample"), nullptr);
  rig.frames(9);  // 0.18 s: still up
  EXPECT_TRUE(answers.empty());
  EXPECT_NE(rig.dummy("RewardSample"), nullptr);
  rig.frames(1);
  EXPECT_EQ(answers, std::vector<bool>{false});
  EXPECT_EQ(rig.dummy("RewardSample"), nullptr);
  rig.frames(50);
  EXPECT_EQ(answers.size(), 1u);
}

TEST(DummyAds, ASecondRewardVideoRestartsTheCountdownAndOnlyItsCallbackIsAnswered) {
  AdsRig rig;
  std::vector<int> answered;
  ApiAds::ShowRewardVideo([&answered](bool) { answered.push_back(1); });
  rig.frames(30);  // 0.6 s
  ApiAds::ShowRewardVideo([&answered](bool) { answered.push_back(2); });
  rig.frames(1);
  EXPECT_EQ(rig.dummies("RewardSample"), 1);
  rig.frames(48);  // 0.98 s after the second
  EXPECT_TRUE(answered.empty());
  rig.frames(1);
  EXPECT_EQ(answered, std::vector<int>{2});
}

TEST(DummyAds, InterstitialStaysOneSecondOfRealTimeAlsoWhilePaused) {
  for (const float timeScale : {1.f, 0.f}) {
    AdsRig rig;
    rig.engine().time().timeScale = timeScale;
    rv::LogCapture log;
    ApiAds::ShowInterstitialAds();
    EXPECT_EQ(log.countContaining("Show Inter Landscape"), 1) << log.text();
    rv::GameObject* inter = rig.dummy("InterstitialSample");
    ASSERT_NE(inter, nullptr);
    EXPECT_EQ(AdsRig::depthOf(inter), AdsSamplerController::advertDepth);
    rig.frames(25);  // 0.5 s: a second one replaces it and starts its own second
    ApiAds::ShowInterstitialAds();
    rig.frames(1);
    EXPECT_EQ(rig.dummies("InterstitialSample"), 1) << "time scale " << timeScale;
    rig.frames(48);
    EXPECT_NE(rig.dummy("InterstitialSample"), nullptr) << "time scale " << timeScale << ": 0.98 s";
    rig.frames(1);
    EXPECT_EQ(rig.dummy("InterstitialSample"), nullptr) << "time scale " << timeScale << ": 1 s";
  }
}

TEST(DummyAds, BannerResourceFollowsOrientationSizeAndPosition) {
  struct Case {
    O orientation;
    T size;
    P position;
    const char* resource;  // "" for none
  };
  const Case cases[] = {
      {O::LANDSCAPE, T::SMART_BANNER, P::ATAS_KIRI, "DummyAds/Banners/SMART_BANNER"},
      {O::LANDSCAPE, T::SMART_BANNER, P::BAWAH_FULL, "DummyAds/Banners/SMART_BANNER"},
      {O::LANDSCAPE, T::MEDIUM_BANNER, P::BAWAH_KANAN, "DummyAds/Banners/MEDIUM_RECTANGLE"},
      {O::LANDSCAPE, T::BANNER, P::ATAS_KIRI, "DummyAds/Banners/BANNER_LANDSCAPE_ATAS_KR"},
      {O::LANDSCAPE, T::BANNER, P::ATAS_TENGAH, "DummyAds/Banners/BANNER_LANDSCAPE_ATAS_TENGAH"},
      {O::LANDSCAPE, T::BANNER, P::ATAS_KANAN, "DummyAds/Banners/BANNER_LANDSCAPE_ATAS_KANAN"},
      {O::LANDSCAPE, T::BANNER, P::BAWAH_KIRI, "DummyAds/Banners/BANNER_LANDSCAPE_BW_KR"},
      {O::LANDSCAPE, T::BANNER, P::BAWAH_TENGAH, "DummyAds/Banners/BANNER_LANDSCAPE_BW_TENGAH"},
      {O::LANDSCAPE, T::BANNER, P::BAWAH_KANAN, "DummyAds/Banners/BANNER_LANDSCAPE_BW_KN"},
      {O::LANDSCAPE, T::BANNER, P::ATAS_FULL, ""},
      {O::LANDSCAPE, T::BANNER, P::BAWAH_FULL, ""},
      {O::POTRAIT, T::MEDIUM_BANNER, P::ATAS_TENGAH, "DummyAds/Banners/MEDIUM_RECTANGLE"},
      {O::POTRAIT, T::SMART_BANNER, P::BAWAH_KIRI, "DummyAds/Banners/SMART_BANNER_BAWAH"},
      {O::POTRAIT, T::SMART_BANNER, P::BAWAH_FULL, "DummyAds/Banners/SMART_BANNER_BAWAH"},
      {O::POTRAIT, T::SMART_BANNER, P::ATAS_FULL, "DummyAds/Banners/SMART_BANNER_ATAS"},
      {O::POTRAIT, T::BANNER, P::ATAS_KIRI, "DummyAds/Banners/BANNER_ATAS_KIRI"},
      {O::POTRAIT, T::BANNER, P::BAWAH_KANAN, "DummyAds/Banners/BANNER_BAWAH_KANAN"},
      {O::POTRAIT, T::BANNER, P::BAWAH_FULL, ""},
  };
  AdsRig rig;
  for (const Case& c : cases) {
    const std::string_view r = AdsSamplerController::bannerResource(c.orientation, c.size, c.position);
    EXPECT_EQ(r, c.resource) << ApiAds::name(c.orientation) << " " << ApiAds::name(c.size) << " "
                             << ApiAds::name(c.position);
    if (!r.empty()) {
      EXPECT_NE(rig.engine().resources().load<rv::Prefab>(r), nullptr) << r << " is shipped";
    }
  }
  for (O o : {O::LANDSCAPE, O::POTRAIT}) {
    EXPECT_NE(rig.engine().resources().load<rv::Prefab>(AdsSamplerController::interstitialResource(o)), nullptr);
    EXPECT_NE(rig.engine().resources().load<rv::Prefab>(AdsSamplerController::rewardResource(o)), nullptr);
  }
  EXPECT_EQ(AdsSamplerController::orientationOf(rv::Screen{1280, 720}), O::LANDSCAPE);
  EXPECT_EQ(AdsSamplerController::orientationOf(rv::Screen{720, 1280}), O::POTRAIT);
}

TEST(DummyAds, ABannerReplacesTheLastOneAndShowsAndHidesOnRequest) {
  AdsRig rig;
  rv::LogCapture log;
  ApiAds::CreateBannerAds(T::BANNER, P::BAWAH_TENGAH);
  EXPECT_EQ(log.countContaining("Create Banner BANNER:BAWAH_TENGAH"), 1) << log.text();
  rig.frames(1);
  rv::GameObject* banner = rig.dummy("BannerSample");
  ASSERT_NE(banner, nullptr);
  EXPECT_EQ(AdsRig::depthOf(banner), AdsSamplerController::bannerDepth);
  ApiAds::HideBanner();
  EXPECT_FALSE(banner->activeSelf());
  ApiAds::ShowBanner();
  EXPECT_TRUE(banner->activeSelf());

  ApiAds::CreateBannerAds(T::SMART_BANNER, P::ATAS_KIRI);
  rig.frames(1);
  EXPECT_EQ(rig.dummies("BannerSample"), 1);
  ApiAds::CreateBannerAds(T::BANNER, P::ATAS_FULL);  // no dummy for a full-width plain banner
  rig.frames(1);
  EXPECT_EQ(rig.dummies("BannerSample"), 0);
  EXPECT_EQ(log.count(rv::LogLevel::Warning), 0) << log.text();
  ApiAds::ShowBanner();  // nothing to show: harmless
}

TEST(DummyAds, AToastShowsForTwoSecondsAndANewerOneReplacesIt) {
  AdsRig rig;
  rig.engine().time().timeScale = 0.f;
  AdsSamplerController& ads = *AdsSamplerController::instance;
  EXPECT_FALSE(ads.toastShown());
  ApiAds::ShowToast("Reward ads not ready!");
  EXPECT_TRUE(ads.toastShown());
  EXPECT_EQ(ads.toastMessage(), "Reward ads not ready!");
  EXPECT_EQ(ApiAds::countCalls("ShowToast Reward ads not ready!"), 1) << "still recorded";
  rig.frames(50);  // 1 s
  ApiAds::ShowToast("Reward ads not complete!");
  EXPECT_EQ(ads.toastMessage(), "Reward ads not complete!");
  rig.frames(99);  // 1.98 s after the newer one
  EXPECT_TRUE(ads.toastShown()) << "the newer toast has its own two seconds";
  rig.frames(1);
  EXPECT_FALSE(ads.toastShown());
}

TEST(DummyAds, BeforeInitTheStandInShowsNothingAndAnswersNothing) {
  AdsRig rig(false);
  std::vector<bool> answers;
  EXPECT_FALSE(ApiAds::IsRewardReady());
  ApiAds::ShowRewardVideo([&answers](bool r) { answers.push_back(r); });
  ApiAds::ShowInterstitialAds();
  ApiAds::ShowToast("hello");
  rig.frames(100);
  EXPECT_TRUE(answers.empty());
  EXPECT_EQ(AdsSamplerController::instance, nullptr);
  EXPECT_EQ(ApiAds::countCalls("ShowRewardVideo"), 1) << "recorded all the same";
  ApiAds::Init();
  ASSERT_NE(AdsSamplerController::instance, nullptr);
  EXPECT_TRUE(ApiAds::IsRewardReady());
}

/// A screen that asks for a reward and is gone (its scene replaced) before the answer comes.
class RewardAsker : public rv::Behaviour<RewardAsker> {
 public:
  static RewardAsker* instance;
  static int orphanedAnswers;
  int granted = 0;
  void awake() override { instance = this; }
  void onDestroy() override { instance = nullptr; }
  void ask() {
    ApiAds::ShowRewardVideo([](bool rewarded) {
      if (RewardAsker* a = instance) a->granted += rewarded ? 1 : 0;
      else ++orphanedAnswers;
    });
  }
};
RewardAsker* RewardAsker::instance = nullptr;
int RewardAsker::orphanedAnswers = 0;

class EmptyScene : public rv::SceneSource {
 public:
  bool build(rv::Engine& engine) override {
    engine.createObject("Next");
    return true;
  }
};

TEST(DummyAds, ARewardAnswerOutlivesTheSceneThatAskedForIt) {
  AdsRig rig;
  RewardAsker::orphanedAnswers = 0;
  rig.engine().registerScene("Next", [] { return std::make_unique<EmptyScene>(); });
  rig.engine().createObject("Asker").addComponent<RewardAsker>()->ask();
  AdsSamplerController* controller = AdsSamplerController::instance;
  rig.frames(20);  // 0.4 s into the countdown
  rig.engine().loadScene("Next");
  rig.frames(1);
  EXPECT_EQ(RewardAsker::instance, nullptr) << "the asking screen is gone";
  EXPECT_EQ(AdsSamplerController::instance, controller) << "the dummy controller survives scene changes";
  EXPECT_NE(rig.dummy("RewardSample"), nullptr) << "and so does its card";
  rig.frames(40);
  EXPECT_EQ(RewardAsker::orphanedAnswers, 1) << "answered once, to nobody, safely";
  EXPECT_EQ(rig.dummy("RewardSample"), nullptr);
}

}  // namespace
}  // namespace rivora
