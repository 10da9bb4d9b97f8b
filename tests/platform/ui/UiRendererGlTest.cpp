#include <gtest/gtest.h>

#include <cstdlib>

#include "UiTestSupport.h"
#include "platform/app/Window.h"
#include "platform/render/Camera.h"
#include "platform/render/GlRenderDevice.h"
#include "platform/render/PngWriter.h"
#include "platform/render/Renderer.h"
#include "platform/resources/Prefab.h"
#include "platform/resources/Resources.h"
#include "platform/resources/Texture.h"
#include "platform/ui/UILabel.h"
#include "platform/ui/UiRenderer.h"
#include "support/OffscreenGl.h"

namespace rv {
namespace {

constexpr int W = 400, H = 240;  // half the design size: 0.5 pixels per design unit

struct Rgb {
  int r, g, b;
};

// A pixel with y up from the bottom row, as the UI measures.
Rgb at(const Texture& t, int x, int yUp) {
  const std::uint32_t p = t.pixel(x, t.height() - 1 - yUp);
  return {static_cast<int>(p >> 24), static_cast<int>((p >> 16) & 0xFF), static_cast<int>((p >> 8) & 0xFF)};
}

// One offscreen window and GL backend for the suite: contexts are slow to make.
class UiRendererGlTest : public uitest::UiFixture {
 protected:
  static void SetUpTestSuite() { rv::test::openOffscreenGl(W, H, window_, device_); }
  static void TearDownTestSuite() { rv::test::closeOffscreenGl(window_, device_); }
  void SetUp() override {
    if (!device_ || !device_->ok()) GTEST_SKIP() << "no GL context offscreen";
    makeApp(W, H);
    renderer_ = std::make_unique<Renderer>(*device_);
    app_->attachRenderer(*renderer_);
    // A camera clearing to dark blue: the UI must draw over what the cameras drew.
    auto* cam = engine().createObject("Camera").addComponent<Camera>();
    cam->clearFlags = CameraClearFlags::SolidColor;
    cam->backgroundColor = {0.f, 0.f, 0.4f, 1.f};
  }
  void TearDown() override {
    if (app_) app_->detachRenderer();
  }
  std::shared_ptr<Texture> draw() {
    frame();
    renderer_->render(engine());
    auto shot = renderer_->readPixels();
    if (const char* out = std::getenv("RIVORA_UI_SHOT"); out && shot)
      PngWriter::write(*shot, std::string(out) + "-" + ::testing::UnitTest::GetInstance()->current_test_info()->name() + ".png");
    return shot;
  }

  static Window* window_;
  static GlRenderDevice* device_;
  std::unique_ptr<Renderer> renderer_;
};
Window* UiRendererGlTest::window_ = nullptr;
GlRenderDevice* UiRendererGlTest::device_ = nullptr;

TEST_F(UiRendererGlTest, LabelPixelsAppearWhereItIsLaidOut) {
  UILabel* l = engine().createObject("Rank", &rootTransform()).addComponent<UILabel>();
  l->text = "HH";
  l->fontSize = 120.f;  // 60 pixels high on this screen
  l->transform().setLocalPosition({-200.f, 60.f, 0.f});
  l->effect = UILabel::Effect::Outline;
  l->geometry();
  Vector3 c[4];
  frame();
  l->worldCorners(c);
  auto shot = draw();
  ASSERT_TRUE(shot);
  int whiteInside = 0, whiteOutside = 0, blueOutside = 0, samples = 0;
  for (int y = 0; y < H; ++y)
    for (int x = 0; x < W; ++x) {
      const Rgb p = at(*shot, x, y);
      const bool white = p.r > 200 && p.g > 200 && p.b > 200;
      const bool inside = x >= c[0].x - 2 && x <= c[2].x + 2 && y >= c[0].y - 2 && y <= c[2].y + 2;
      if (inside) whiteInside += white;
      else {
        whiteOutside += white;
        blueOutside += p.r < 10 && p.g < 10 && p.b > 90 && p.b < 115;
        ++samples;
      }
    }
  EXPECT_GT(whiteInside, 300) << "the glyphs' strokes";
  EXPECT_EQ(whiteOutside, 0);
  EXPECT_EQ(blueOutside, samples) << "everything else is the camera's clear colour";
  // The outline is dark: next to the strokes, inside the box, some pixels are darker than the background.
  int dark = 0;
  for (int y = static_cast<int>(c[0].y); y < static_cast<int>(c[2].y); ++y)
    for (int x = static_cast<int>(c[0].x); x < static_cast<int>(c[2].x); ++x) {
      const Rgb p = at(*shot, x, y);
      dark += p.b < 60;
    }
  EXPECT_GT(dark, 50);
}

TEST_F(UiRendererGlTest, AButtonIsHitWhereItIsDrawnAndShowsItsPress) {
  UISprite& s = sprite("Gas", {250.f, -120.f}, 120.f, 80.f);
  s.color = {0.9f, 0.1f, 0.1f, 1.f};
  Counts n;
  auto* b = s.gameObject().addComponent<UIButton>();
  b->onClick.push_back([&n] { ++n.clicks; });
  auto shot = draw();
  ASSERT_TRUE(shot);
  Vector3 c[4];
  s.worldCorners(c);
  const Vector2 centre{(c[0].x + c[2].x) * 0.5f, (c[0].y + c[2].y) * 0.5f};
  EXPECT_NEAR(centre.x, W * 0.5f + 250.f * 0.5f, 0.01f);
  const Rgb p = at(*shot, static_cast<int>(centre.x), static_cast<int>(centre.y));
  EXPECT_GT(p.r, 215);
  EXPECT_LT(p.g, 40);
  const Rgb outside = at(*shot, static_cast<int>(c[0].x) - 3, static_cast<int>(centre.y));
  EXPECT_LT(outside.r, 10);
  EXPECT_EQ(ui().hitTest(engine(), centre), &s);
  EXPECT_EQ(ui().hitTest(engine(), {c[0].x - 3.f, centre.y}), nullptr);

  send(InputEvent::touchBegin(0, centre));
  auto held = draw();
  const Rgb q = at(*held, static_cast<int>(centre.x), static_cast<int>(centre.y));
  EXPECT_LT(q.r, p.r - 30) << "pressed, the button darkens";
  send(InputEvent::touchEnd(0, centre));
  draw();
  EXPECT_EQ(n.clicks, 1);
}

TEST_F(UiRendererGlTest, DemoPanelLoadsAsAResourceAndDraws) {
  auto prefab = engine().resources().load<Prefab>("UI/Demo");
  ASSERT_NE(prefab, nullptr);
  GameObject* panel = prefab->instantiate(engine(), engine().registry(), &rootTransform());
  ASSERT_NE(panel, nullptr);
  for (int i = 0; i < 30; ++i) frame();  // the intro animation ends
  auto shot = draw();
  ASSERT_TRUE(shot);
  Transform* retry = panel->transform().find("Retry");
  ASSERT_NE(retry, nullptr);
  UIWidget* w = retry->gameObject().getComponent<UIWidget>();
  Vector3 c[4];
  w->worldCorners(c);
  // Left of the caption, inside the button: its own red.
  const Rgb p = at(*shot, static_cast<int>(c[0].x + 10.f), static_cast<int>((c[0].y + c[2].y) * 0.5f));
  EXPECT_GT(p.r, 180);
  EXPECT_LT(p.b, 90);
  EXPECT_EQ(UIEventSystem::handlerObject(*ui().hitTest(engine(), {c[0].x + 10.f, (c[0].y + c[2].y) * 0.5f})),
            &retry->gameObject());
  // The disabled button is greyed: its blue is dimmed.
  Transform* next = panel->transform().find("Next");
  ASSERT_NE(next, nullptr);
  next->gameObject().getComponent<UIWidget>()->worldCorners(c);
  const Rgb d = at(*shot, static_cast<int>(c[0].x + 10.f), static_cast<int>((c[0].y + c[2].y) * 0.5f));
  EXPECT_LT(d.b, 0.9f * 0.5f * 255.f + 40.f);
}

}  // namespace
}  // namespace rv
