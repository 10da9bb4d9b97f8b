// A plain dummy banner sized by the screen's density step and pushed into its corner, in screen pixels.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "platform/app/Application.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/ui/UIWidget.h"
#include "services/AdsSamplerController.h"
#include "services/ApiAds.h"
#include "services/BannerSizer.h"
#include "support/GameApplication.h"
#include "support/TempDir.h"

namespace rivora {
namespace {

using P = ApiAds::BannerPosition;

TEST(BannerSizer, NearestWholeStepRoundsHalvesToEven) {
  struct Case {
    double value;
    int step;
  };
  for (const Case c : {Case{0.5, 0}, Case{1.0, 1}, Case{1.4, 1}, Case{1.5, 2}, Case{1.6, 2}, Case{2.5, 2},
                       Case{3.5, 4}, Case{0.49, 0}})
    EXPECT_EQ(BannerSizer::nearestEven(c.value), c.step) << c.value;
}

TEST(BannerSizer, PlacesThePlainBannerInItsCornerOnTwoScreens) {
  struct Case {
    int screenW, screenH;
    P position;
    float x, y;  // the banner's centre from the screen's centre, pixels
    float w, h;  // its size, pixels
  };
  // 800 × 480 is step 1 both ways: 320 × 50. 1280 × 720 rounds 1.6 and 1.5 up to 2: 640 × 100.
  const Case cases[] = {
      {800, 480, P::ATAS_KIRI, -240, 215, 320, 50},    {800, 480, P::ATAS_TENGAH, 0, 215, 320, 50},
      {800, 480, P::ATAS_KANAN, 240, 215, 320, 50},    {800, 480, P::BAWAH_KIRI, -240, -215, 320, 50},
      {800, 480, P::BAWAH_TENGAH, 0, -215, 320, 50},   {800, 480, P::BAWAH_KANAN, 240, -215, 320, 50},
      {1280, 720, P::ATAS_KIRI, -320, 310, 640, 100},  {1280, 720, P::ATAS_TENGAH, 0, 310, 640, 100},
      {1280, 720, P::ATAS_KANAN, 320, 310, 640, 100},  {1280, 720, P::BAWAH_KIRI, -320, -310, 640, 100},
      {1280, 720, P::BAWAH_TENGAH, 0, -310, 640, 100}, {1280, 720, P::BAWAH_KANAN, 320, -310, 640, 100},
  };
  rv::test::TempDir dir{"rivora-banner"};
  ApiAds::reset();
  auto app = test::gameApplication(dir.path());
  rv::Engine& engine = app->engine();
  ApiAds::attach(&engine);
  ApiAds::Init();
  for (const Case& c : cases) {
    engine.screen().width = c.screenW;
    engine.screen().height = c.screenH;
    ApiAds::CreateBannerAds(ApiAds::TypeBanner::BANNER, c.position);
    engine.frame(0.02f);
    engine.frame(0.02f);  // the layout pass after the banner's start
    const std::string what = std::to_string(c.screenW) + "x" + std::to_string(c.screenH) + " " + ApiAds::name(c.position);
    rv::GameObject* banner = AdsSamplerController::instance->objBanner;
    ASSERT_NE(banner, nullptr) << what;
    rv::UIWidget* body = banner->transform().child(0)->gameObject().getComponent<rv::UIWidget>();
    ASSERT_NE(body, nullptr) << what;
    EXPECT_FLOAT_EQ(body->width, c.w) << what;
    EXPECT_FLOAT_EQ(body->height, c.h) << what;
    // On screen, in pixels from the bottom-left: the body's units are pixels whatever the UI's design scale.
    rv::Vector3 corners[4];
    body->worldCorners(corners);
    EXPECT_NEAR(corners[2].x - corners[0].x, c.w, 0.01f) << what;
    EXPECT_NEAR(corners[2].y - corners[0].y, c.h, 0.01f) << what;
    EXPECT_NEAR((corners[0].x + corners[2].x) * 0.5f, c.screenW / 2 + c.x, 0.01f) << what;
    EXPECT_NEAR((corners[0].y + corners[2].y) * 0.5f, c.screenH / 2 + c.y, 0.01f) << what;
  }
  app.reset();
  ApiAds::reset();
}

TEST(BannerSizer, LeavesFullWidthPositionsAndOtherSizesAsTheyAre) {
  const BannerSizer::Layout full = BannerSizer::layoutFor(ApiAds::TypeBanner::BANNER, P::BAWAH_FULL, 1280, 720);
  EXPECT_TRUE(full.sized);
  EXPECT_FALSE(full.placed);
  const BannerSizer::Layout smart = BannerSizer::layoutFor(ApiAds::TypeBanner::SMART_BANNER, P::ATAS_KIRI, 800, 480);
  EXPECT_FALSE(smart.sized);
  EXPECT_TRUE(smart.placed);
  // An odd screen: whole-pixel halves, 801 / 2 = 400.
  const BannerSizer::Layout odd = BannerSizer::layoutFor(ApiAds::TypeBanner::BANNER, P::ATAS_KANAN, 801, 481);
  EXPECT_EQ(odd.center.x, 400.f - 160.f);
  EXPECT_EQ(odd.center.y, 240.f - 25.f);
}

}  // namespace
}  // namespace rivora
