// The advert bridge on a phone, played by a scripted host: the set-up calls and the configuration text in their
// order, each operation's method, the reward and banner messages with their checks, and pause, resume and quit.
#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "core/GameData.h"
#include "platform/app/Application.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/device/ScriptedHost.h"
#include "platform/prefs/PlainPrefs.h"
#include "services/AdsPlatformController.h"
#include "services/AdsSamplerController.h"
#include "services/ApiAds.h"
#include "services/CustomBannerMessage.h"
#include "services/Platform.h"
#include "support/GameApplication.h"
#include "support/TempDir.h"

namespace rivora {
namespace {

const std::string ADS = ApiAds::defaultClassJavaBridge;

/// The game's application on a scripted phone that has the advert class.
class AdsOnDevice : public testing::Test {
 protected:
  // ApiAds, Platform and GameData are static, so leftovers of an earlier test are cleared first.
  // The host needs its advert class and must be current before Init runs, because Init looks there
  // to decide between phone and desktop.
  void SetUp() override {
    ApiAds::reset();
    Platform::reset();
    GameData::reset();
    host.addClass(ADS);
    rv::HostBridge::setCurrent(&host);
    app = test::gameApplication(dir.path());
    ApiAds::attach(&app->engine());
  }
  void TearDown() override {
    app.reset();
    // The host is held by address; it is let go here, before the member `host` is destroyed.
    rv::HostBridge::setCurrent(nullptr);
    ApiAds::reset();
    Platform::reset();
    GameData::reset();
  }
  rv::Engine& engine() { return app->engine(); }
  // Runs the set-up and then forgets the calls it made, so a test sees just the calls of its own
  // operations.
  void init() {
    ApiAds::Init();
    engine().frame(0.02f);
    host.clearCalls();
  }
  /// The host delivers a message to the controller; the next frame hands it over.
  void message(const char* method, const std::string& text) {
    host.send(AdsPlatformController::objectName, method, text);
    engine().frame(0.02f);
  }

  rv::ScriptedHost host;
  rv::test::TempDir dir{"rivora-ads-device"};
  std::unique_ptr<rv::Application> app;
};

TEST_F(AdsOnDevice, InitBindsTheClassPassesTheActivityThenSendsTheConfigurationOnce) {
  rv::LogCapture log;
  ApiAds::Init();
  ApiAds::Init();
  engine().frame(0.02f);
  EXPECT_TRUE(ApiAds::onDevice());
  EXPECT_EQ(ApiAds::boundClass(), ADS);
  ASSERT_NE(AdsPlatformController::instance, nullptr);
  const std::string config = AdsPlatformController::instance->configuration();
  // a1 is called twice with different arguments: the activity first, then the configuration text,
  // which the host's record puts in quotes without escaping the quotes inside.
  EXPECT_EQ(host.callLines(), (std::vector<std::string>{ADS + ".a1(activity:MainActivity)",
                                                        ADS + ".a1(\"" + config + "\")"}));
  EXPECT_EQ(AdsSamplerController::instance, nullptr) << "no dummy adverts on a phone";
  EXPECT_EQ(engine().find(AdsPlatformController::objectName), &AdsPlatformController::instance->gameObject());
  EXPECT_EQ(log.countContaining("Init Api Ads Success"), 1);
  // The shipped resource: every unit id empty, test adverts on.
  EXPECT_EQ(config, R"({"test_ads":"1","delay":"30","data":[]})");
}

TEST_F(AdsOnDevice, TheClassIsASettingAndAHostWithoutItIsTheDesktop) {
  rv::PlainPrefs plain(dir.path() / "plain");
  GameData::attach(nullptr, &plain);
  plain.setString(ApiAds::classSettingKey, "org.other.Bridge");
  host.addClass("org.other.Bridge");
  ApiAds::Init();
  EXPECT_EQ(ApiAds::boundClass(), "org.other.Bridge");
  // The default class is still on this host, so the setting alone decides which one is bound.
  EXPECT_EQ(host.methodsCalled(ADS), std::vector<std::string>{});
  // A repeated Init changes nothing, so the binding has to be dropped before the new setting can
  // take effect. The engine is then attached again, as in SetUp.
  ApiAds::reset();
  ApiAds::attach(&engine());
  plain.setString(ApiAds::classSettingKey, "org.absent.Bridge");
  ApiAds::Init();
  EXPECT_FALSE(ApiAds::onDevice()) << "the host lacks that class: a run without a device";
  EXPECT_TRUE(ApiAds::isInit);
  // `plain` is local to this test, so GameData must let go of its address before it is destroyed.
  GameData::attach(nullptr, nullptr);
}

TEST_F(AdsOnDevice, BeforeInitNothingReachesTheHostAndTheAnswersAreNo) {
  ApiAds::Init();  // binds; then forget the set-up as a process before Init would be
  // Only the flag is cleared and the class stays bound, so it is the isInit check that keeps the
  // calls below from the host.
  ApiAds::isInit = false;
  host.clearCalls();
  ApiAds::ShowBanner();
  ApiAds::ShowToast("x");
  EXPECT_FALSE(ApiAds::IsRewardReady());
  EXPECT_FALSE(ApiAds::OpenApplicationPlayStore());
  EXPECT_FALSE(ApiAds::cusBanner());
  EXPECT_TRUE(host.calls().empty());
}

TEST_F(AdsOnDevice, EachOperationIsItsMethodWithItsArguments) {
  init();
  using P = ApiAds::BannerPosition;
  using T = ApiAds::TypeBanner;
  struct Case {
    std::function<void()> call;
    std::string line;
  };
  // Each row pairs an operation with the one call it makes. Orientation goes over as a number, 1
  // for POTRAIT and 2 for LANDSCAPE, while banner size and position go as the enumerators' names.
  // The reward callback is not passed on: a7 has no arguments, and the answer comes back later as
  // a message.
  const std::vector<Case> cases = {
      {[] { ApiAds::SetOrientationGame(ApiAds::GameOrientation::POTRAIT); }, ".a32(1)"},
      {[] { ApiAds::SetOrientationGame(ApiAds::GameOrientation::LANDSCAPE); }, ".a32(2)"},
      {[] { ApiAds::CreateBannerAds(T::SMART_BANNER, P::BAWAH_TENGAH); }, ".a28(\"SMART_BANNER\", \"BAWAH_TENGAH\")"},
      {[] { ApiAds::ShowBanner(); }, ".a4()"},
      {[] { ApiAds::HideBanner(); }, ".a5()"},
      {[] { ApiAds::CreateInterstitialAds(); }, ".a29()"},
      {[] { ApiAds::ShowInterstitialAds(); }, ".a19()"},
      {[] { ApiAds::CreateHouseAdsInterstitial(); }, ".a21()"},
      {[] { ApiAds::ShowHouseAdsInterstitial(); }, ".a20()"},
      {[] { ApiAds::CreateRewardVideo(); }, ".a8()"},
      {[] { ApiAds::IsRewardReady(); }, ".a16()"},
      {[] { ApiAds::ShowRewardVideo([](bool) {}); }, ".a7()"},
      {[] { ApiAds::ShowToast("Reward ads not ready!!"); }, ".a12(\"Reward ads not ready!!\")"},
      {[] { ApiAds::ShowRateUsDialog(); }, ".a11()"},
      {[] { ApiAds::CheckAppUpdateVersion(); }, ".a2()"},
      {[] { ApiAds::OpenApplicationPlayStore(); }, ".a14()"},
      {[] { ApiAds::MoreAppOnApplicationPlayStore(); }, ".a13()"},
      {[] { ApiAds::cusBanner(); }, ".b1()"},
      {[] { ApiAds::onAppPause(); }, ".b4()"},
      {[] { ApiAds::onAppResume(); }, ".b3()"},
      {[] { ApiAds::onAppQuit(); }, ".b2()"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.line);
    // Cleared for each row, so the comparison also fails when an operation makes a second call.
    host.clearCalls();
    c.call();
    EXPECT_EQ(host.callLines(), std::vector<std::string>{ADS + c.line});
  }
}

TEST_F(AdsOnDevice, TheReadyFlagIsTheHostsAnswer) {
  init();
  EXPECT_FALSE(ApiAds::IsRewardReady()) << "no answer is not ready";
  host.answer(ADS, "a16", true);
  EXPECT_TRUE(ApiAds::IsRewardReady());
  // The number 1 is not converted: an answer of another type than bool reads as not ready.
  host.answer(ADS, "a16", 1);
  EXPECT_FALSE(ApiAds::IsRewardReady()) << "only a flag counts";
}

TEST_F(AdsOnDevice, ARewardIsOnlyAOneAndTheCallbackStaysSet) {
  init();
  std::vector<bool> answers;
  ApiAds::ShowRewardVideo([&answers](bool rewarded) { answers.push_back(rewarded); });
  EXPECT_TRUE(answers.empty()) << "the video is on the phone's screen";
  // Only the exact text 1 grants a reward; " 1" is not trimmed and "true" is a no. The last 1
  // comes after five answers, so it arrives only if the callback is still set.
  for (const char* text : {"1", "0", "", "true", " 1", "1"}) message("Android_OnRewardClosed", text);
  EXPECT_EQ(answers, (std::vector<bool>{true, false, false, false, false, true}));
  ASSERT_NE(AdsPlatformController::instance, nullptr);
  EXPECT_TRUE(AdsPlatformController::instance->OnRewardClose);
}

TEST_F(AdsOnDevice, ABannerMessageIsCheckedAndABadOneDroppedWithOneLineThatLeavesItsTextOut) {
  init();
  const std::string good =
      R"({"id":"7","com":"com.maker.other","title":"Other Game","desc":"Race on","imgUrl":"promo/other.png"})";
  // This banner stays pending through the loop below, because nothing there calls cusBanner, which
  // would take it.
  message("Android_BannerJson", good);
  ASSERT_TRUE(ApiAds::customBanner);
  EXPECT_EQ(ApiAds::customBanner->title, "Other Game");
  // `warnings` is the number of log lines expected: 0 for blank text, which is dropped silently,
  // and 1 for a message that is refused.
  struct Case {
    const char* name;
    std::string text;
    int warnings;
  };
  // The rows cover missing and blank fields, wrong JSON types, text that is too long as a whole or
  // in one field, and a com that is neither a package id nor a web address. The last row nests
  // 5000 arrays, which has to end in a refusal and not in an exhausted stack.
  const std::vector<Case> bad = {
      {"blank", "  \n", 0},
      {"empty", "", 0},
      {"no com", R"({"title":"Secret Words","imgUrl":"a.png"})", 1},
      {"blank com", R"({"com":"  ","title":"Secret Words","imgUrl":"a.png"})", 1},
      {"no title", R"({"com":"com.a.b","imgUrl":"a.png"})", 1},
      {"blank image", R"({"com":"com.a.b","title":"Secret Words","imgUrl":" "})", 1},
      {"malformed", R"({"com":"com.a.b","title":"Secret Words)", 1},
      {"an array", R"(["com.a.b"])", 1},
      {"title a number", R"({"com":"com.a.b","title":7,"imgUrl":"a.png"})", 1},
      {"com an object", R"({"com":{"x":1},"title":"Secret Words","imgUrl":"a.png"})", 1},
      {"huge", R"({"com":"com.a.b","title":")" + std::string(100000, 'S') + R"(","imgUrl":"a.png"})", 1},
      {"huge field", R"({"com":"com.a.b","title":")" + std::string(3000, 'S') + R"(","imgUrl":"a.png"})", 1},
      {"com a command", R"({"com":"com.a.b; rm -rf","title":"Secret Words","imgUrl":"a.png"})", 1},
      {"deep", std::string(5000, '[') + std::string(5000, ']'), 1},
  };
  for (const Case& c : bad) {
    SCOPED_TRACE(c.name);
    rv::LogCapture log;
    message("Android_BannerJson", c.text);
    EXPECT_EQ(log.count(rv::LogLevel::Warning), c.warnings) << log.text();
    EXPECT_EQ(log.countContaining("Secret Words"), 0) << "advert text is never logged above debug";
    ASSERT_TRUE(ApiAds::customBanner) << "the earlier banner stays";
    EXPECT_EQ(ApiAds::customBanner->title, "Other Game");
  }
}

TEST_F(AdsOnDevice, EachTileReadTakesThePendingBannerAndAsksForTheNext) {
  init();
  message("Android_BannerJson", R"({"com":"com.maker.other","title":"Other","imgUrl":"p.png"})");
  // cusBanner hands out the pending banner, empties the slot and calls b1 to ask for another. The
  // host sends none here, so the second read finds nothing.
  const std::optional<ApiAds::CustomBanner> first = ApiAds::cusBanner();
  const std::optional<ApiAds::CustomBanner> second = ApiAds::cusBanner();
  ASSERT_TRUE(first);
  EXPECT_EQ(first->com, "com.maker.other");
  EXPECT_FALSE(second) << "the first reader took it";
  EXPECT_EQ(host.methodsCalled(ADS), (std::vector<std::string>{"b1", "b1"}));
}

TEST_F(AdsOnDevice, PauseResumeAndQuitReachTheHost) {
  init();
  engine().dispatchPause(true);
  engine().dispatchPause(false);
  Platform::quitGame();
  EXPECT_EQ(host.methodsCalled(ADS), (std::vector<std::string>{"b4", "b3", "b2"}));
}

TEST(DesktopBanner, APushedBannerIsTakenOnceThenTheTestBannerAnswers) {
  ApiAds::reset();
  ApiAds::customBanner = ApiAds::CustomBanner{"", "com.maker.other", "Other", "", "p.png"};
  const auto pushed = ApiAds::cusBanner();
  const auto next = ApiAds::cusBanner();
  ASSERT_TRUE(pushed && next);
  EXPECT_EQ(pushed->com, "com.maker.other");
  // On a phone the second read is empty; on the desktop the built-in test banner fills in.
  EXPECT_EQ(next->title, "Tes App Banner Custom");
  ApiAds::reset();
}

TEST(AdsConfiguration, KeysAndEntriesInTheirOrderWithBlankIdsSkippedAfterTrimming) {
  AdsPlatformController c;
  c.DELAY_ADS = 12;
  c.TEST_ADS = false;
  // The number is the Sort value; the three texts are the banner, interstitial and reward ids. "
  // ca-r " loses its spaces, and the tab and the space of ADS_ZENOR trim to nothing, so that
  // network gets no entry.
  c.ADS_ADMOB = {1, "ca-b", "", " ca-r "};
  c.ADS_STARTAPP = {5, "", "sa-i", ""};
  c.ADS_ZENOR = {4, "\t", " ", ""};
  c.ADS_APPLOVIN = {2, "", "", "al-r"};
  c.ADS_HUAWEI = {3, "hw-b", "hw-i", "hw-r"};
  // The entries come out by rising Sort, 1, 2, 3, 5, and within a network as banner, interstitial,
  // reward, although the assignments above are in another order.
  EXPECT_EQ(c.configuration(),
            R"({"test_ads":"0","delay":"12","data":[)"
            R"({"ID":"BANNER ADMOB","UnitID":"ca-b","Sort":1},{"ID":"REWARD ADMOB","UnitID":"ca-r","Sort":1},)"
            R"({"ID":"REWARD APPLOVIN","UnitID":"al-r","Sort":2},)"
            R"({"ID":"BANNER HUAWEI","UnitID":"hw-b","Sort":3},{"ID":"INTER HUAWEI","UnitID":"hw-i","Sort":3},)"
            R"({"ID":"REWARD HUAWEI","UnitID":"hw-r","Sort":3},)"
            R"({"ID":"INTER STARTAPP","UnitID":"sa-i","Sort":5}]})");
  AdsPlatformController none;
  EXPECT_EQ(none.configuration(), R"({"test_ads":"1","delay":"0","data":[]})");
}

TEST(CustomBannerMessage, PackageIdsAndWebAddresses) {
  for (const char* ok : {"com.maker.game", "a.b", "com.Maker_2.x9"}) EXPECT_TRUE(CustomBannerMessage::isPackageId(ok)) << ok;
  // An id needs at least two parts with dots between them; no part may be empty or begin with a
  // digit, and a slash, space or semicolon is refused.
  for (const char* no : {"", "com", "com..x", ".com.x", "com.x.", "com.9x", "com.x/y", "com.x y", "../x.y",
                         "com.x;y", "https://a.b"})
    EXPECT_FALSE(CustomBannerMessage::isPackageId(no)) << no;
  EXPECT_TRUE(CustomBannerMessage::isWebAddress("https://play.google.com/store"));
  EXPECT_TRUE(CustomBannerMessage::isWebAddress("http://x"));
  EXPECT_FALSE(CustomBannerMessage::isWebAddress("ftp://x"));
  // com may hold a web address instead of a package id, and it is kept as it came.
  const auto web = CustomBannerMessage::parse(R"({"com":"https://example.org/x","title":"T","imgUrl":"i"})");
  ASSERT_TRUE(web.banner) << web.reason;
  EXPECT_EQ(web.banner->com, "https://example.org/x");
  const auto nulls = CustomBannerMessage::parse(R"({"id":null,"desc":null,"com":"a.b","title":"","imgUrl":"i"})");
  ASSERT_TRUE(nulls.banner) << "null fields are absent ones, and an empty title is still a title";
}

}  // namespace
}  // namespace rivora
