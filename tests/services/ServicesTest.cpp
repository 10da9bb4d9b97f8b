// The desktop advert bridge and device-service hooks: what each call logs and records, and what it answers.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "platform/core/Log.h"
#include "services/ApiAds.h"
#include "services/Platform.h"

namespace rivora {
namespace {

class ServicesTest : public testing::Test {
 protected:
  void SetUp() override {
    ApiAds::reset();
    Platform::reset();
  }
  void TearDown() override {
    ApiAds::reset();
    Platform::reset();
  }
};

TEST_F(ServicesTest, EveryAdvertCallIsLoggedAndRecordedWithItsArgument) {
  struct Case {
    std::function<void()> call;
    const char* record;
  };
  const std::vector<Case> cases = {
      {[] { ApiAds::InitBridge("{\"unit\":\"x\"}"); }, "InitBridge (12 characters)"},
      {[] { ApiAds::SetOrientationGame(ApiAds::GameOrientation::LANDSCAPE); }, "SetOrientationGame LANDSCAPE"},
      {[] { ApiAds::CreateBannerAds(ApiAds::TypeBanner::SMART_BANNER, ApiAds::BannerPosition::BAWAH_TENGAH); },
       "CreateBannerAds SMART_BANNER BAWAH_TENGAH"},
      {[] { ApiAds::CreateBannerAds(ApiAds::TypeBanner::MEDIUM_BANNER, ApiAds::BannerPosition::ATAS_KIRI); },
       "CreateBannerAds MEDIUM_BANNER ATAS_KIRI"},
      {[] { ApiAds::ShowBanner(); }, "ShowBanner"},
      {[] { ApiAds::HideBanner(); }, "HideBanner"},
      {[] { ApiAds::CreateInterstitialAds(); }, "CreateInterstitialAds"},
      {[] { ApiAds::ShowInterstitialAds(); }, "ShowInterstitialAds"},
      {[] { ApiAds::CreateHouseAdsInterstitial(); }, "CreateHouseAdsInterstitial"},
      {[] { ApiAds::ShowHouseAdsInterstitial(); }, "ShowHouseAdsInterstitial"},
      {[] { ApiAds::CreateRewardVideo(); }, "CreateRewardVideo"},
      {[] { ApiAds::ShowToast("Reward ads not ready!"); }, "ShowToast Reward ads not ready!"},
      {[] { ApiAds::ShowRateUsDialog(); }, "ShowRateUsDialog"},
      {[] { ApiAds::CheckAppUpdateVersion(); }, "CheckAppUpdateVersion"},
      {[] { ApiAds::OpenApplicationPlayStore(); }, "OpenApplicationPlayStore"},
      {[] { ApiAds::MoreAppOnApplicationPlayStore(); }, "MoreAppOnApplicationPlayStore"},
      {[] { ApiAds::onAppPause(); }, "onAppPause"},
      {[] { ApiAds::onAppResume(); }, "onAppResume"},
      {[] { ApiAds::onAppQuit(); }, "onAppQuit"},
      {[] { Platform::rating(); }, "OpenApplicationPlayStore"},
  };
  for (const Case& c : cases) {
    ApiAds::clearCalls();
    rv::LogCapture log;
    c.call();
    EXPECT_EQ(ApiAds::calls(), std::vector<std::string>{c.record});
    EXPECT_EQ(log.countContaining(std::string("ApiAds: ") + c.record), 1) << log.text();
    EXPECT_EQ(log.count(rv::LogLevel::Info), 0) << "debug level only: " << log.text();
  }
}

TEST_F(ServicesTest, InitRunsOnce) {
  rv::LogCapture log;
  ApiAds::Init();
  ApiAds::Init();
  EXPECT_TRUE(ApiAds::isInit);
  EXPECT_EQ(log.countContaining("Init Api Ads"), 1);
  EXPECT_EQ(ApiAds::countCalls("Init"), 1);
}

TEST_F(ServicesTest, TheDesktopGrantsRewardsAtOnceUnlessATestSaysOtherwise) {
  struct Case {
    bool ready, granted;
  };
  for (const Case c : {Case{true, true}, Case{false, false}}) {
    ApiAds::desktopRewardReady = c.ready;
    ApiAds::desktopRewardGranted = c.granted;
    EXPECT_EQ(ApiAds::IsRewardReady(), c.ready);
    std::vector<bool> answers;
    ApiAds::ShowRewardVideo([&answers](bool rewarded) { answers.push_back(rewarded); });
    EXPECT_EQ(answers, std::vector<bool>{c.granted}) << "answered once, before ShowRewardVideo returns";
  }
  ApiAds::ShowRewardVideo({});  // no callback: nothing to answer
  EXPECT_EQ(ApiAds::countCalls("ShowRewardVideo"), 3);
}

TEST_F(ServicesTest, TheHouseBannerIsTheTestBanner) {
  const auto banner = ApiAds::cusBanner();
  ASSERT_TRUE(banner.has_value());
  EXPECT_EQ(*banner, (ApiAds::CustomBanner{"Tes", "Tes.app", "Tes App Banner Custom", "Tes", "Tes"}));
}

TEST_F(ServicesTest, TheCallRecordKeepsTheNewestCallsWithinItsBound) {
  for (std::size_t i = 0; i < 3 * ApiAds::maxRecordedCalls; ++i) ApiAds::ShowToast(std::to_string(i));
  EXPECT_LE(ApiAds::calls().size(), ApiAds::maxRecordedCalls);
  EXPECT_GE(ApiAds::calls().size(), ApiAds::maxRecordedCalls / 2);
  EXPECT_EQ(ApiAds::calls().back(), "ShowToast " + std::to_string(3 * ApiAds::maxRecordedCalls - 1));
}

TEST_F(ServicesTest, PlatformInitWaitsAtLeastATenthOfASecondOnce) {
  rv::LogCapture log;
  Platform::init();
  EXPECT_TRUE(Platform::isInit);
  EXPECT_FLOAT_EQ(Platform::lanuchWaitTime, 0.1f);
  EXPECT_EQ(log.countContaining("lanuchWaitTime:0"), 1) << log.text();
  Platform::lanuchWaitTime = 2.f;
  Platform::init();
  EXPECT_FLOAT_EQ(Platform::lanuchWaitTime, 2.f) << "a second init changes nothing";
  EXPECT_EQ(log.countContaining("lanuchWaitTime:"), 1);
}

TEST_F(ServicesTest, AnalyticsEventsAreAcceptedAndLoggedWithTheirValues) {
  struct Case {
    std::function<void()> call;
    const char* line;
  };
  const std::vector<Case> cases = {
      {[] { Platform::flurryEvent_onRetryTime(12); }, "flurryEvent_onRetryTime levelID=12"},
      {[] { Platform::flurryEvent_onLogLevelSecondDay(3); }, "flurryEvent_onLogLevelSecondDay levelID=3"},
      {[] { Platform::flurryEvent_onLogMotoLevel(7, 4); }, "flurryEvent_onLogMotoLevel motoID=7 motoLevel=4"},
  };
  for (const Case& c : cases) {
    rv::LogCapture log;
    c.call();
    EXPECT_EQ(log.countContaining(c.line), 1) << log.text();
    EXPECT_EQ(log.count(rv::LogLevel::Info), 0);
  }
}

}  // namespace
}  // namespace rivora
