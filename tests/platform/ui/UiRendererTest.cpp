#include <gtest/gtest.h>

#include "UiTestSupport.h"
#include "platform/render/Camera.h"
#include "platform/render/NullRenderDevice.h"
#include "platform/render/RenderTexture.h"
#include "platform/render/Renderer.h"
#include "platform/resources/Resources.h"
#include "platform/ui/UIAnchor.h"
#include "platform/ui/UIAnimation.h"
#include "platform/ui/UIFont.h"
#include "platform/ui/UILabel.h"
#include "platform/ui/UIPanel.h"
#include "platform/ui/UiRenderer.h"
#include "support/AllocationCounter.h"

namespace rv {
namespace {

using uitest::UiFixture;

class UiRendererTest : public UiFixture {
 protected:
  void SetUp() override {
    UiFixture::SetUp();
    renderer = std::make_unique<Renderer>(device);
    app_->attachRenderer(*renderer);
  }
  void TearDown() override { app_->detachRenderer(); }
  UiRenderer* overlay() {
    // The application's overlay is private; draw through our own to read its counters.
    return &own;
  }
  NullRenderDevice device;
  std::unique_ptr<Renderer> renderer;
  UiRenderer own;
};

TEST_F(UiRendererTest, LabelLoadsTheDefaultFontAndLaysOutOnlyWhenTheTextChanges) {
  UILabel* l = engine().createObject("Speed", &rootTransform()).addComponent<UILabel>();
  ASSERT_NE(l->font, nullptr) << "fonts/DejaVuSans is cooked into the build's content";
  l->text = "123";
  l->fontSize = 40.f;
  l->effect = UILabel::Effect::Outline;
  const auto& g = l->geometry();
  EXPECT_EQ(g.size(), 3u * 9u * 4u) << "three glyphs, each with eight outline copies";
  const Vector2 size = l->printedSize();
  EXPECT_GT(size.x, 40.f);
  EXPECT_NEAR(size.y, l->font->lineHeight() * 40.f / UIFont::BAKED_SIZE, 0.01f);
  EXPECT_FLOAT_EQ(l->width, size.x) << "ResizeFreely takes the text's size";

  const auto builds = l->rebuildCount();
  for (int i = 0; i < 5; ++i) {
    l->text = "123";  // the HUD writes its read-outs every frame
    l->geometry();
  }
  EXPECT_EQ(l->rebuildCount(), builds);
  l->text = "124";
  l->geometry();
  EXPECT_EQ(l->rebuildCount(), builds + 1);
}

TEST_F(UiRendererTest, WrappingClampingAndShrinking) {
  UILabel* l = engine().createObject("Hint", &rootTransform()).addComponent<UILabel>();
  l->fontSize = 20.f;
  l->text = "Overtake the riders before the lap ends to stay in the race";
  l->overflow = UILabel::Overflow::ResizeHeight;
  l->setSize(200.f, 10.f);
  l->geometry();
  EXPECT_GT(l->lineCount(), 2);
  EXPECT_FLOAT_EQ(l->width, 200.f);
  EXPECT_LE(l->printedSize().x, 200.f + 1e-3f);
  const int lines = l->lineCount();
  l->overflow = UILabel::Overflow::ClampContent;
  l->height = 50.f;
  l->geometry();
  EXPECT_EQ(l->lineCount(), 2) << "two 23-unit lines fit in 50";
  EXPECT_LT(l->lineCount(), lines);
  l->overflow = UILabel::Overflow::ShrinkContent;
  l->geometry();
  EXPECT_LT(l->drawnScale(), 1.f);
  EXPECT_LE(l->printedSize().y, 50.f + 0.01f);
}

TEST_F(UiRendererTest, DrawsInDepthOrderBatchedByImageAndSkipsFadedAndClipped) {
  auto& a = sprite("A", {0.f, 0.f}, 50.f, 50.f);
  auto& b = sprite("B", {10.f, 0.f}, 50.f, 50.f);
  UILabel* l = engine().createObject("Text", &rootTransform()).addComponent<UILabel>();
  l->text = "ab";
  l->depth = 1;
  a.depth = 0;
  b.depth = 2;
  renderer->addOverlay(&own);
  renderer->render(engine());
  EXPECT_EQ(own.widgetsDrawn(), 3);
  EXPECT_EQ(own.batches(), 3) << "sprite, label, sprite: three runs of images";
  b.depth = 0;
  renderer->render(engine());
  EXPECT_EQ(own.batches(), 2) << "the two sprites of the same atlas now draw together";

  GameObject& fadedPanel = engine().createObject("Faded", &rootTransform());
  fadedPanel.addComponent<UIPanel>()->alpha = 0.f;
  sprite("Hidden", {}, 10.f, 10.f, &fadedPanel.transform());
  GameObject& clip = engine().createObject("Clip", &rootTransform());
  auto* cp = clip.addComponent<UIPanel>();
  cp->clipping = true;
  cp->clipSize = {100.f, 100.f};
  sprite("Outside", {300.f, 0.f}, 10.f, 10.f, &clip.transform());
  sprite("Half", {50.f, 0.f}, 20.f, 20.f, &clip.transform());
  const int quadsBefore = own.quadsDrawn();
  renderer->render(engine());
  EXPECT_EQ(own.quadsDrawn(), quadsBefore + 1) << "only the half-visible sprite, cut to the clip";
  renderer->removeOverlay(&own);
}

// The stereo view's eyes: each camera that asks for the overlays gets the UI in its own viewport of its image,
// right after its pass, the screen's layout scaled uniformly and centred; the window then gets none.
TEST_F(UiRendererTest, CamerasThatAskForTheOverlaysGetThemInTheirViewportsInsteadOfTheWindow) {
  sprite("Hud", {0.f, 0.f}, 50.f, 50.f);
  auto image = std::make_shared<RenderTexture>(1280, 720);
  Camera* eyes[2];
  for (int s = 0; s < 2; ++s) {
    eyes[s] = engine().createObject(s == 0 ? "LeftEye" : "RightEye").addComponent<Camera>();
    eyes[s]->targetTexture = image;
    eyes[s]->rect = {0.5f * static_cast<float>(s), 0.f, 0.5f, 1.f};
    eyes[s]->drawOverlays = true;
  }
  renderer->addOverlay(&own);
  renderer->render(engine());
  // Each eye's pass (it clears), then the overlays in it: the application's and ours.
  const std::vector<ViewState>& views = device.views();
  ASSERT_EQ(views.size(), 6u);
  for (int s = 0; s < 2; ++s) {
    SCOPED_TRACE(s);
    EXPECT_TRUE(views[static_cast<std::size_t>(3 * s)].clearColor) << "the eye's pass first";
    const ViewState& ui = views[static_cast<std::size_t>(3 * s + 2)];
    EXPECT_EQ(ui.target, image);
    EXPECT_EQ(ui.x, 640 * s);
    EXPECT_EQ(ui.y, 0);
    EXPECT_EQ(ui.width, 640);
    EXPECT_EQ(ui.height, 720);
    EXPECT_FALSE(ui.clearColor) << "over the eye's picture";
    // 1280 × 720 into 640 × 720: half size, centred in a 360-pixel band.
    EXPECT_FLOAT_EQ(ui.projection.at(0, 0), 2.f * 0.5f / 640.f);
    EXPECT_FLOAT_EQ(ui.projection.at(1, 1), 2.f * 0.5f / 720.f);
    EXPECT_FLOAT_EQ(ui.projection.at(0, 3), -1.f);
    EXPECT_FLOAT_EQ(ui.projection.at(1, 3), 2.f * 180.f / 720.f - 1.f);
  }
  EXPECT_EQ(own.widgetsDrawn(), 1);

  for (Camera* e : eyes) e->drawOverlays = false;
  renderer->render(engine());
  ASSERT_EQ(device.views().size(), 4u) << "the two passes, then both overlays over the window";
  const ViewState& window = device.views().back();
  EXPECT_EQ(window.target, nullptr) << "the window's overlay again";
  EXPECT_EQ(window.width, 1280);
  EXPECT_FLOAT_EQ(window.projection.at(0, 0), 2.f / 1280.f);
  EXPECT_FLOAT_EQ(window.projection.at(1, 3), -1.f);
  renderer->removeOverlay(&own);
}

// A HUD-like screen: labels that change every frame to values seen before, sprites with fills and a needle,
// an animation, buttons being hit-tested: after the first frames nothing allocates.
TEST_F(UiRendererTest, SteadyFramesAllocateNothing) {
  std::vector<UILabel*> labels;
  for (int i = 0; i < 6; ++i) {
    UILabel* l = engine().createObject("Label" + std::to_string(i), &rootTransform()).addComponent<UILabel>();
    l->effect = UILabel::Effect::Shadow;
    l->transform().setLocalPosition({-300.f + 100.f * static_cast<float>(i), 200.f, 0.f});
    auto* a = l->gameObject().addComponent<UIAnchor>();
    a->side = UIAnchor::Side::Top;
    labels.push_back(l);
  }
  auto& bar = sprite("Bar", {0.f, -100.f}, 300.f, 20.f);
  bar.type = UISprite::Type::Filled;
  bar.fillDirection = UISprite::FillDirection::Radial360;
  auto& needle = sprite("Needle", {200.f, -100.f}, 8.f, 80.f);
  Counts counts;
  button("Gas", {300.f, -180.f}, 100.f, 100.f, counts);
  auto* anim = rootTransform().gameObject().addComponent<UIAnimation>();
  UIAnimation::Clip pulse;
  pulse.name = "Pulse";
  pulse.wrapMode = UIAnimation::WrapMode::PingPong;
  pulse.tracks.push_back({"Bar", UIAnimation::Property::Alpha, {0.2f}, {1.f}, 1, 0.f, 0.5f, UIAnimation::Ease::Linear});
  anim->clips.push_back(pulse);
  anim->play("Pulse");
  renderer->addOverlay(&own);
  const Vector2 gas = pixel({300.f, -180.f});
  char buf[16];
  auto step = [&](int f) {
    for (std::size_t i = 0; i < labels.size(); ++i) {
      std::snprintf(buf, sizeof buf, "%d", (f * 7 + static_cast<int>(i)) % 200);  // speeds 0..199, seen before
      labels[i]->text = buf;
    }
    bar.fillAmount = static_cast<float>(f % 50) / 50.f;
    needle.transform().setLocalEulerAngles({0.f, 0.f, static_cast<float>(f % 90)});
    if (f % 20 == 0) send(InputEvent::touchBegin(0, gas));
    if (f % 20 == 10) send(InputEvent::touchEnd(0, gas));
    frame();
    renderer->render(engine());
  };
  for (int f = 0; f < 400; ++f) step(f);  // every text and state seen once
  const long long before = test::allocationCount();
  for (int f = 0; f < 400; ++f) step(f);
  EXPECT_EQ(test::allocationCount() - before, 0);
  EXPECT_GT(counts.clicks, 20);
  EXPECT_GT(own.quadsDrawn(), 20);
  renderer->removeOverlay(&own);
}

}  // namespace
}  // namespace rv
