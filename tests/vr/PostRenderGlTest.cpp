// The stereo view drawn by the GL backend on the "VRMode" scene: both eyes' pictures upright and whole inside the
// lens-shaped mesh, black outside it, and the single view filling the screen.
#include <gtest/gtest.h>

#include <cstdint>
#include <utility>
#include <memory>

#include "core/DataCommands.h"
#include "platform/app/Application.h"
#include "platform/app/Window.h"
#include "platform/core/Engine.h"
#include "platform/render/GlRenderDevice.h"
#include "platform/render/Renderer.h"
#include "platform/resources/Texture.h"
#include "support/GameApplication.h"
#include "support/OffscreenGl.h"
#include "support/TempDir.h"
#include "vr/PostRender.h"
#include "vr/VRCameraController.h"

namespace rivora {
namespace {

constexpr int W = 1280, H = 720;

struct Rgb {
  int r, g, b;
  int sum() const { return r + g + b; }
};

// A pixel with row 0 at the top of the picture.
Rgb at(const rv::Texture& t, int x, int y) {
  const std::uint32_t p = t.pixel(x, y);
  return {static_cast<int>(p >> 24), static_cast<int>((p >> 16) & 0xFF), static_cast<int>((p >> 8) & 0xFF)};
}

class PostRenderGlTest : public testing::Test {
 protected:
  static void SetUpTestSuite() { rv::test::openOffscreenGl(W, H, window_, device_); }
  static void TearDownTestSuite() { rv::test::closeOffscreenGl(window_, device_); }
  void SetUp() override {
    if (!device_ || !device_->ok()) GTEST_SKIP() << "no GL context offscreen";
    app = test::gameApplication(save.path(), 7);
    window_->bindScreen(app->engine().screen());
    ASSERT_TRUE(initialiseGameData(app->resources(), app->saveDir()));
    renderer = std::make_unique<rv::Renderer>(*device_);
    app->engine().loadScene("VRMode");
    frames(2);
    stereo = app->engine().findObjectOfType<PostRender>();
    ASSERT_NE(stereo, nullptr);
    ASSERT_NE(VRCameraController::instance, nullptr);
    // The rider stays at the start, where the road runs straight ahead under an open sky.
    VRCameraController::instance->setEnabled(false);
  }
  void TearDown() override {
    renderer.reset();
    app.reset();
  }
  void frames(int n) {
    for (int i = 0; i < n; ++i) app->engine().frame(0.02f);
  }
  std::shared_ptr<rv::Texture> draw() {
    frames(1);
    renderer->render(app->engine());
    return renderer->readPixels();
  }
  static bool black(Rgb c) { return c.sum() < 12; }
  static bool sky(Rgb c) { return c.b > c.r + 30 && c.b > 120; }
  static bool road(Rgb c) { return !sky(c) && !black(c); }

  static rv::Window* window_;
  static rv::GlRenderDevice* device_;
  rv::test::TempDir save{"rivora-vr-gl"};
  std::unique_ptr<rv::Application> app;
  std::unique_ptr<rv::Renderer> renderer;
  PostRender* stereo = nullptr;
};
rv::Window* PostRenderGlTest::window_ = nullptr;
rv::GlRenderDevice* PostRenderGlTest::device_ = nullptr;

TEST_F(PostRenderGlTest, EachEyeShowsTheRideUprightInsideTheLensShapeAndBlackOutsideIt) {
  const std::shared_ptr<rv::Texture> shot = draw();
  ASSERT_TRUE(shot);
  ASSERT_EQ(shot->width(), W);
  ASSERT_EQ(shot->height(), H);
  // The pre-distorted grid pulls its corners in: the screen's corners stay black.
  for (const auto& [x, y] : {std::pair{2, 2}, std::pair{W - 3, 2}, std::pair{2, H - 3}, std::pair{W - 3, H - 3}})
    EXPECT_TRUE(black(at(*shot, x, y))) << x << ", " << y;
  // Each eye, both of its triangles' windings drawn: the sky above, the road below.
  for (const int centre : {W / 4, 3 * W / 4}) {
    SCOPED_TRACE(centre);
    EXPECT_TRUE(sky(at(*shot, centre, H / 6)));
    EXPECT_TRUE(road(at(*shot, centre, H - H / 8)));
    EXPECT_TRUE(sky(at(*shot, centre - W / 8, H / 4))) << "the eye's outer and inner halves alike";
    EXPECT_TRUE(sky(at(*shot, centre + W / 8, H / 4)));
  }
}

TEST_F(PostRenderGlTest, TheSingleViewFillsTheScreen) {
  stereo->setFlatView(true, false);
  const std::shared_ptr<rv::Texture> shot = draw();
  ASSERT_TRUE(shot);
  EXPECT_TRUE(sky(at(*shot, 2, 2)));
  EXPECT_TRUE(sky(at(*shot, W - 3, 2)));
  EXPECT_TRUE(road(at(*shot, W / 2, H - 3)));
  stereo->setFlatView(false, false);
  const std::shared_ptr<rv::Texture> again = draw();
  ASSERT_TRUE(again);
  EXPECT_TRUE(black(at(*again, 2, 2))) << "the stereo view again";
}

}  // namespace
}  // namespace rivora
