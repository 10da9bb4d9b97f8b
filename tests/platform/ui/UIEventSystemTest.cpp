#include <gtest/gtest.h>

#include "UiTestSupport.h"
#include "platform/ui/UIEventListener.h"
#include "platform/ui/UILabel.h"
#include "platform/ui/UIPanel.h"
#include "platform/ui/UIScrollView.h"

namespace rv {
namespace {

using uitest::UiFixture;

class UIEventSystemTest : public UiFixture {};

TEST_F(UIEventSystemTest, HitsGoToTheTopmostByPanelDepthThenWidgetDepth) {
  Counts low, high, onTopPanel;
  UIButton& a = button("Low", {0.f, 0.f}, 200.f, 200.f, low);
  UIButton& b = button("High", {0.f, 0.f}, 200.f, 200.f, high);
  b.gameObject().getComponent<UISprite>()->depth = 5;
  a.gameObject().getComponent<UISprite>()->depth = 1;
  const Vector2 centre = pixel({0.f, 0.f});
  EXPECT_EQ(ui().hitTest(engine(), centre), b.gameObject().getComponent<UIWidget>());

  // A panel of higher depth draws, and takes hits, above any depth of a lower panel's widgets.
  GameObject& panel = engine().createObject("Dialog", &rootTransform());
  panel.addComponent<UIPanel>()->depth = 10;
  UIButton& c = button("OnTop", {0.f, 0.f}, 50.f, 50.f, onTopPanel, &panel.transform());
  c.gameObject().getComponent<UISprite>()->depth = -100;
  EXPECT_EQ(ui().hitTest(engine(), centre), c.gameObject().getComponent<UIWidget>());
  press(0, centre);
  release(0, centre);
  EXPECT_EQ(onTopPanel.clicks, 1);
  EXPECT_EQ(high.presses + low.presses, 0);

  // Outside the small one the high button gets it; a child label without a handler passes it to its button.
  UILabel* label = engine().createObject("Caption", &b.transform()).addComponent<UILabel>();
  label->text = "Go";
  label->raycastTarget = true;
  label->depth = 9;
  const Vector2 offCentre = pixel({60.f, 60.f});
  EXPECT_EQ(ui().hitTest(engine(), offCentre), b.gameObject().getComponent<UIWidget>());
  label->transform().setLocalPosition({60.f, 60.f, 0.f});
  EXPECT_EQ(ui().hitTest(engine(), offCentre), label);
  press(0, offCentre);
  release(0, offCentre);
  EXPECT_EQ(high.clicks, 1);
  EXPECT_EQ(low.clicks, 0);
}

TEST_F(UIEventSystemTest, PressReleaseAndClickSemantics) {
  Counts n;
  button("Go", {0.f, 0.f}, 100.f, 100.f, n);
  const Vector2 on = pixel({0.f, 0.f}), off = pixel({300.f, 0.f});

  press(0, on);
  EXPECT_EQ(n.presses, 1);
  EXPECT_EQ(n.releases, 0);
  release(0, on);
  EXPECT_EQ(n.releases, 1);
  EXPECT_EQ(n.clicks, 1);

  // Pressed on it, released elsewhere: a release but no click.
  press(0, on);
  moveTo(0, off);
  release(0, off);
  EXPECT_EQ(n.presses, 2);
  EXPECT_EQ(n.releases, 2);
  EXPECT_EQ(n.clicks, 1);

  // Pressed elsewhere and released on it: nothing at all.
  press(0, off);
  moveTo(0, on);
  release(0, on);
  EXPECT_EQ(n.presses, 2);
  EXPECT_EQ(n.clicks, 1);

  // Cancelled (focus lost): released, not clicked.
  press(0, on);
  send(InputEvent::focusLost());
  frame();
  frame();
  EXPECT_EQ(n.releases, 3);
  EXPECT_EQ(n.clicks, 1);
}

TEST_F(UIEventSystemTest, TwoTouchesHoldTwoButtonsAtOnce) {
  Counts throttle, steer;
  UIButton& gas = button("Gas", {300.f, -150.f}, 120.f, 120.f, throttle);
  UIButton& left = button("Left", {-300.f, -150.f}, 120.f, 120.f, steer);
  const Vector2 g = pixel({300.f, -150.f}), l = pixel({-300.f, -150.f});
  send(InputEvent::touchBegin(0, g));
  send(InputEvent::touchBegin(1, l));
  frame();
  EXPECT_TRUE(gas.isPressed());
  EXPECT_TRUE(left.isPressed());
  release(1, l);
  EXPECT_TRUE(gas.isPressed()) << "lifting the other thumb must not release the throttle";
  EXPECT_FALSE(left.isPressed());
  EXPECT_EQ(steer.clicks, 1);
  release(0, g);
  EXPECT_EQ(throttle.releases, 1);
  EXPECT_EQ(throttle.clicks, 1);
}

TEST_F(UIEventSystemTest, DisablingAHeldButtonReleasesItAndIgnoresPresses) {
  Counts n;
  UIButton& b = button("Left", {0.f, 0.f}, 100.f, 100.f, n);
  UISprite* look = b.gameObject().getComponent<UISprite>();
  const Color base = look->color;
  const Vector2 on = pixel({0.f, 0.f});
  press(0, on);
  b.setIsEnabled(false);
  EXPECT_EQ(n.releases, 1) << "a control turned off while held must not stay held";
  EXPECT_EQ(look->color, base * b.disabledColor);
  release(0, on);
  EXPECT_EQ(n.releases, 1);
  EXPECT_EQ(n.clicks, 0);
  press(0, on);
  release(0, on);
  EXPECT_EQ(n.presses, 1);
  b.setIsEnabled(true);
  EXPECT_EQ(look->color, base * b.normalColor);
}

TEST_F(UIEventSystemTest, DraggingAScrollViewCancelsTheClickOfTheCardUnderTheFinger) {
  GameObject& view = engine().createObject("Scroll", &rootTransform());
  auto* panel = view.addComponent<UIPanel>();
  panel->clipping = true;
  panel->clipSize = {400.f, 200.f};
  view.addComponent<UIWidget>()->setSize(400.f, 200.f);
  GameObject& content = engine().createObject("Content", &view.transform());
  auto* sv = view.addComponent<UIScrollView>();
  sv->content = &content.transform();
  Counts card;
  button("Card", {0.f, 0.f}, 100.f, 100.f, card, &content.transform());
  const Vector2 at = pixel({0.f, 0.f});
  press(0, at);
  moveTo(0, at + Vector2{60.f, 0.f});
  moveTo(0, at + Vector2{90.f, 0.f});
  EXPECT_TRUE(sv->isDragging());
  EXPECT_EQ(card.releases, 1) << "the drag takes the pointer from the card";
  release(0, at + Vector2{90.f, 0.f});
  EXPECT_EQ(card.clicks, 0);
  EXPECT_GT(content.transform().localPosition().x, 0.f);

  // What the clip cuts away takes no hits.
  EXPECT_EQ(ui().hitTest(engine(), pixel({230.f, 0.f})), nullptr);
}

TEST_F(UIEventSystemTest, ListenerOnAPlainWidget) {
  UISprite& s = sprite("Flag", {0.f, 0.f}, 80.f, 50.f);
  int clicks = 0;
  UIEventListener::get(s.gameObject()).onClick.push_back([&] { ++clicks; });
  const Vector2 on = pixel({0.f, 0.f});
  press(0, on);
  release(0, on);
  EXPECT_EQ(clicks, 1);
  // Deactivated: no hits, and a press in progress is dropped without calls into the dead widget.
  press(0, on);
  s.gameObject().setActive(false);
  release(0, on);
  EXPECT_EQ(clicks, 1);
}

}  // namespace
}  // namespace rv

namespace rv {
namespace {

class EmptyScene : public SceneSource {
 public:
  bool build(Engine&) override { return true; }
};

// The loading overlay lives across scene loads: its widgets must keep drawing and taking hits in the next scene.
TEST_F(UIEventSystemTest, WidgetsKeptAcrossASceneLoadStillTakeHits) {
  engine().registerScene("Next", [] { return std::make_unique<EmptyScene>(); });
  Counts n;
  button("Skip", {0.f, 0.f}, 100.f, 100.f, n);
  engine().dontDestroyOnLoad(root_->gameObject());
  frame();
  ASSERT_TRUE(engine().loadSceneNow("Next"));
  const Vector2 on = pixel({0.f, 0.f});
  press(0, on);
  release(0, on);
  EXPECT_EQ(n.clicks, 1);
}

TEST(UITextEventTest, LongTypedTextIsCutAtACharacterBoundary) {
  // 32 bytes: the last, two-byte character does not fit the 31 an event holds.
  const std::string_view text = "aaaaaaaaaaaaaaaaaaaaaaaaaaaaaa\xC3\xA9";
  ASSERT_EQ(text.size(), 32u);
  const InputEvent e = InputEvent::textInput(text);
  EXPECT_EQ(e.textView(), std::string(30, 'a'));
  EXPECT_EQ(InputEvent::textInput("Ré").textView(), "Ré");
}

}  // namespace
}  // namespace rv
