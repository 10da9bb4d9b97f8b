#include <gtest/gtest.h>

#include "UiTestSupport.h"
#include "platform/ui/UIAnchor.h"

namespace rv {
namespace {

using uitest::UiFixture;

struct ScreenCase {
  const char* name;
  int width, height;
  UIRoot::Scaling scaling;
  float scale;        // pixels per design unit
  float activeWidth;  // design units across
  float activeHeight;
};

class UILayoutTest : public UiFixture, public ::testing::WithParamInterface<ScreenCase> {};

// A HUD corner button must sit in the same corner, the same design distance from both edges, at every shape.
TEST_P(UILayoutTest, RootScalesAndAnchorsFollowTheEdges) {
  const ScreenCase& c = GetParam();
  makeApp(c.width, c.height);
  root_->scaling = c.scaling;
  UISprite& corner = sprite("Pause", {0.f, 0.f}, 60.f, 60.f);
  auto* a = corner.gameObject().addComponent<UIAnchor>();
  a->side = UIAnchor::Side::TopRight;
  a->offset = {-50.f, -40.f};
  UISprite& full = sprite("Black", {0.f, 0.f}, 10.f, 10.f);
  auto* f = full.gameObject().addComponent<UIAnchor>();
  f->stretch = UIAnchor::Stretch::Both;
  frame();

  EXPECT_NEAR(root_->pixelScale(), c.scale, 1e-3f);
  EXPECT_NEAR(root_->activeWidth(), c.activeWidth, 0.05f);
  EXPECT_NEAR(root_->activeHeight(), c.activeHeight, 0.05f);
  const Vector3 p = corner.transform().position();
  EXPECT_NEAR(p.x, static_cast<float>(c.width) - 50.f * c.scale, 0.01f);
  EXPECT_NEAR(p.y, static_cast<float>(c.height) - 40.f * c.scale, 0.01f);
  // The stretched overlay covers exactly the visible design area.
  EXPECT_NEAR(full.width, c.activeWidth, 0.05f);
  EXPECT_NEAR(full.height, c.activeHeight, 0.05f);
  Vector3 corners[4];
  full.worldCorners(corners);
  EXPECT_NEAR(corners[0].x, 0.f, 0.05f);
  EXPECT_NEAR(corners[2].y, static_cast<float>(c.height), 0.05f);

  // Design-space round trip through the pixel mapping.
  const Vector2 d = root_->screenToDesign(root_->designToScreen({123.f, -45.f}));
  EXPECT_NEAR(d.x, 123.f, 1e-3f);
  EXPECT_NEAR(d.y, -45.f, 1e-3f);
}

INSTANTIATE_TEST_SUITE_P(
    Screens, UILayoutTest,
    ::testing::Values(ScreenCase{"wide16x9", 1280, 720, UIRoot::Scaling::FitHeight, 1.5f, 853.333f, 480.f},
                      ScreenCase{"square4x3", 1024, 768, UIRoot::Scaling::FitHeight, 1.6f, 640.f, 480.f},
                      ScreenCase{"design", 800, 480, UIRoot::Scaling::FitHeight, 1.f, 800.f, 480.f},
                      // Fit keeps all 800 design units across a 4:3 screen: taller than the design.
                      ScreenCase{"fit4x3", 1024, 768, UIRoot::Scaling::Fit, 1.28f, 800.f, 600.f}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(UiFixture, AnchorFollowsAScreenResize) {
  UISprite& s = sprite("Left", {0.f, 0.f}, 40.f, 40.f);
  auto* a = s.gameObject().addComponent<UIAnchor>();
  a->side = UIAnchor::Side::Left;
  a->offset = {30.f, 0.f};
  frame();
  EXPECT_NEAR(s.transform().position().x, 30.f * 1.5f, 0.01f);
  engine().screen().width = 960;
  engine().screen().height = 960;
  frame();
  EXPECT_NEAR(s.transform().position().x, 30.f * 2.f, 0.01f);
  EXPECT_NEAR(s.transform().position().y, 480.f, 0.01f);
}

}  // namespace
}  // namespace rv
