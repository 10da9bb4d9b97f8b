#include <gtest/gtest.h>

#include <cmath>

#include "UiTestSupport.h"
#include "platform/resources/Texture.h"
#include "platform/ui/UIAtlas.h"
#include "platform/ui/UISpriteAnimation.h"

namespace rv {
namespace {

using uitest::UiFixture;

// Area of the quads (each 0-1-2 and 0-2-3) and their bounding box, in the widget's space.
struct Cover {
  float area = 0.f;
  Vector2 lo{1e9f, 1e9f}, hi{-1e9f, -1e9f};
};
Cover cover(const std::vector<UIVertex>& g) {
  Cover c;
  auto tri = [](Vector2 a, Vector2 b, Vector2 d) {
    return std::fabs((b.x - a.x) * (d.y - a.y) - (d.x - a.x) * (b.y - a.y)) * 0.5f;
  };
  for (std::size_t i = 0; i + 3 < g.size(); i += 4) {
    c.area += tri(g[i].position, g[i + 1].position, g[i + 2].position) +
              tri(g[i].position, g[i + 2].position, g[i + 3].position);
    for (std::size_t k = i; k < i + 4; ++k) {
      c.lo = {std::min(c.lo.x, g[k].position.x), std::min(c.lo.y, g[k].position.y)};
      c.hi = {std::max(c.hi.x, g[k].position.x), std::max(c.hi.y, g[k].position.y)};
    }
  }
  return c;
}

struct FillCase {
  const char* name;
  UISprite::FillDirection direction;
  bool invert;
  float fill;
  float area;    // share of the 100 × 100 rectangle
  Vector2 lo, hi;  // bounding box of what shows, centred sprite (−50..50)
};

class UISpriteFillTest : public UiFixture, public ::testing::WithParamInterface<FillCase> {};

TEST_P(UISpriteFillTest, ShowsTheFilledShare) {
  const FillCase& c = GetParam();
  UISprite& s = sprite("Bar", {0.f, 0.f}, 100.f, 100.f);
  s.type = UISprite::Type::Filled;
  s.fillDirection = c.direction;
  s.invert = c.invert;
  s.fillAmount = c.fill;
  const Cover got = cover(s.geometry());
  EXPECT_NEAR(got.area / 10000.f, c.area, 0.002f);
  if (c.area > 0.f) {
    EXPECT_NEAR(got.lo.x, c.lo.x, 0.01f);
    EXPECT_NEAR(got.lo.y, c.lo.y, 0.01f);
    EXPECT_NEAR(got.hi.x, c.hi.x, 0.01f);
    EXPECT_NEAR(got.hi.y, c.hi.y, 0.01f);
  }
}

using D = UISprite::FillDirection;
INSTANTIATE_TEST_SUITE_P(
    Fills, UISpriteFillTest,
    ::testing::Values(FillCase{"horizontalQuarter", D::Horizontal, false, 0.25f, 0.25f, {-50, -50}, {-25, 50}},
                      FillCase{"horizontalInverted", D::Horizontal, true, 0.25f, 0.25f, {25, -50}, {50, 50}},
                      FillCase{"verticalHalf", D::Vertical, false, 0.5f, 0.5f, {-50, -50}, {50, 0}},
                      FillCase{"verticalFromTop", D::Vertical, true, 0.3f, 0.3f, {-50, 20}, {50, 50}},
                      FillCase{"empty", D::Horizontal, false, 0.f, 0.f, {}, {}},
                      FillCase{"overfullClamps", D::Vertical, false, 1.7f, 1.f, {-50, -50}, {50, 50}},
                      // Clockwise from straight up: half a turn is the right half.
                      FillCase{"radialHalf", D::Radial360, false, 0.5f, 0.5f, {0, -50}, {50, 50}},
                      FillCase{"radialHalfCounter", D::Radial360, true, 0.5f, 0.5f, {-50, -50}, {0, 50}},
                      // An eighth of a turn from up: the triangle from the centre to the top edge's right half.
                      FillCase{"radialEighth", D::Radial360, false, 0.125f, 0.125f, {0, 0}, {50, 50}},
                      FillCase{"radialFull", D::Radial360, false, 1.f, 1.f, {-50, -50}, {50, 50}},
                      FillCase{"radial180Half", D::Radial180, false, 0.5f, 0.5f, {-50, -50}, {0, 50}},
                      FillCase{"radial90Half", D::Radial90, false, 0.5f, 0.5f, {-50, -50}, {50, 50}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(UiFixture, SpriteUsesItsAtlasRectangleAndSlicesKeepTheBorder) {
  // A 64 × 32 image with one 16 × 16 sprite at (32, 8), border 4.
  auto tex = std::make_shared<Texture>(64, 32, std::vector<std::uint8_t>(64 * 32 * 4, 255));
  std::map<std::string, UIAtlas::Sprite, std::less<>> sprites;
  sprites["box"] = {32, 8, 16, 16, 4, 4, 4, 4};
  auto atlas = std::make_shared<UIAtlas>(tex, std::move(sprites));
  UISprite& s = sprite("Box", {0.f, 0.f}, 100.f, 40.f);
  s.atlas = atlas;
  s.spriteName = "box";
  const auto& simple = s.geometry();
  ASSERT_EQ(simple.size(), 4u);
  // Bottom-left corner samples the sprite's bottom-left texel edge; v runs down the image.
  EXPECT_FLOAT_EQ(simple[0].uv.x, 32.f / 64.f);
  EXPECT_FLOAT_EQ(simple[0].uv.y, 24.f / 32.f);
  EXPECT_FLOAT_EQ(simple[2].uv.x, 48.f / 64.f);
  EXPECT_FLOAT_EQ(simple[2].uv.y, 8.f / 32.f);

  s.type = UISprite::Type::Sliced;
  const auto& sliced = s.geometry();
  ASSERT_EQ(sliced.size(), 9u * 4u);
  // The bottom-left patch stays 4 × 4 design units whatever the widget's size.
  EXPECT_FLOAT_EQ(sliced[2].position.x - sliced[0].position.x, 4.f);
  EXPECT_FLOAT_EQ(sliced[2].position.y - sliced[0].position.y, 4.f);
  EXPECT_NEAR(cover(sliced).area, 100.f * 40.f, 0.01f);

  // Geometry is rebuilt only when something it depends on changed.
  const auto builds = s.rebuildCount();
  s.geometry();
  s.fillAmount = 0.5f;  // not filled: still rebuilt (the field is part of the look), but only once
  s.geometry();
  s.geometry();
  EXPECT_EQ(s.rebuildCount(), builds + 1);
}

TEST_F(UiFixture, SpriteAnimationStepsThroughItsFramesInNameOrderOnUnscaledTime) {
  auto tex = std::make_shared<Texture>(32, 8, std::vector<std::uint8_t>(32 * 8 * 4, 255));
  std::map<std::string, UIAtlas::Sprite, std::less<>> sprites;
  for (int i = 0; i < 3; ++i) sprites["wrong" + std::to_string(i)] = {i * 8, 0, 8, 8, 0, 0, 0, 0};
  sprites["other"] = {24, 0, 8, 8, 0, 0, 0, 0};
  UISprite& s = sprite("WrongWay", {}, 80.f, 80.f);
  s.atlas = std::make_shared<UIAtlas>(tex, std::move(sprites));
  auto* a = s.gameObject().addComponent<UISpriteAnimation>();
  a->namePrefix = "wrong";
  a->framesPerSecond = 10.f;
  a->loop = false;
  engine().time().timeScale = 0.f;  // it warns in a paused game too
  frame(0.01f);
  EXPECT_EQ(a->frameCount(), 3);
  EXPECT_EQ(s.spriteName, "wrong0");
  frame(0.1f);
  EXPECT_EQ(s.spriteName, "wrong1");
  frame(0.5f);
  EXPECT_EQ(s.spriteName, "wrong2") << "without loop it stops on the last frame";
  EXPECT_FALSE(a->isPlaying());
  a->loop = true;
  a->reset();
  frame(0.31f);
  EXPECT_EQ(s.spriteName, "wrong0") << "looping: three frames on, back at the first";
}

}  // namespace
}  // namespace rv
