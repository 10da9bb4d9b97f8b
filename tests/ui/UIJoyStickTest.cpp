// The on-screen stick: the thumb follows its finger within the clamp radius along its axes, and springs back to
// the centre when the finger lifts.
#include <gtest/gtest.h>

#include <cmath>
#include <initializer_list>
#include <span>

#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/Transform.h"
#include "platform/input/Input.h"
#include "platform/input/InputEvent.h"
#include "platform/ui/UIEventHandler.h"
#include "ui/UIJoyStick.h"

namespace rivora {
namespace {

constexpr float STICK_FRAME = 1.f / 60.f;
const rv::Vector3 STICK_BASE{300.f, 200.f, 0.f};  // with no UI root above, world units are screen pixels

// A stick at STICK_BASE with its thumb as a child at the centre, on an engine with an input state. Presses come as
// the UI event system would deliver them; the finger's moves come through the input, as on a device.
class UIJoyStickTest : public testing::Test {
 protected:
  void SetUp() override {
    engine.setInput(&input);
    rv::GameObject& base = engine.createObject("directionJoy");
    base.transform().setPosition(STICK_BASE);
    thumb = &engine.createObject("Thumb", &base.transform()).transform();
    stick = base.addComponent<UIJoyStick>();
    stick->setTarget(thumb);
  }
  void frame(std::initializer_list<rv::InputEvent> events = {}) {
    input.update(STICK_FRAME, std::span<const rv::InputEvent>(events.begin(), events.size()));
    engine.frame(STICK_FRAME);
  }
  // Finger 0 goes down at STICK_BASE + offset and the event system hands the press to the stick.
  void press(rv::Vector2 offset) {
    const rv::Vector2 at{STICK_BASE.x + offset.x, STICK_BASE.y + offset.y};
    frame({rv::InputEvent::touchBegin(0, at)});
    stick->handlePress(true, pointer(at));
  }
  void lift() {
    const rv::Vector2 at{input.getTouch(0).position};
    frame({rv::InputEvent::touchEnd(0, at)});
    stick->handlePress(false, pointer(at));
  }
  static rv::UIPointer pointer(rv::Vector2 at) { return {rv::Input::touchFingerIdOffset, at, at, {}}; }
  float distanceFromCentre() const { return rv::Vector3::distance(thumb->localPosition(), stick->targetPosition); }

  rv::Engine engine;
  rv::Input input;
  rv::Transform* thumb = nullptr;
  UIJoyStick* stick = nullptr;
};

TEST_F(UIJoyStickTest, TheThumbIsClampedToTheRadiusAlongItsAxes) {
  struct Case {
    int axis;
    rv::Vector2 finger;  // from the centre, pixels
    rv::Vector2 thumb;   // expected local offset
  };
  const Case cases[] = {
      {UIJoyStick::AXIS_BOTH, {30, -40}, {30, -40}},   // inside: followed exactly
      {UIJoyStick::AXIS_BOTH, {300, 400}, {60, 80}},   // outside: on the rim, same direction
      {UIJoyStick::AXIS_X, {30, 90}, {30, 0}},         // x only: the height is ignored
      {UIJoyStick::AXIS_X, {-250, 10}, {-100, 0}},     // and clamped per axis
      {UIJoyStick::AXIS_Y, {-70, 160}, {0, 100}},
      {UIJoyStick::AXIS_Y, {5, -40}, {0, -40}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "axis " << c.axis << " finger " << c.finger.x << "," << c.finger.y);
    stick->resetPos();
    stick->currentAxis = c.axis;
    press(c.finger);
    EXPECT_NEAR(thumb->localPosition().x, c.thumb.x, 1e-3f);
    EXPECT_NEAR(thumb->localPosition().y, c.thumb.y, 1e-3f);
    EXPECT_NEAR(stick->joyStickPosX, c.thumb.x / 100.f, 1e-5f);
    EXPECT_NEAR(stick->joyStickPosY, c.thumb.y / 100.f, 1e-5f);
    lift();
  }
}

TEST_F(UIJoyStickTest, TheThumbFollowsItsOwnFingerOnly) {
  stick->ClampRadius = 50.f;
  press({10, 0});
  frame({rv::InputEvent::touchMove(0, {STICK_BASE.x - 20.f, STICK_BASE.y + 5.f}),
         rv::InputEvent::touchBegin(1, {STICK_BASE.x + 40.f, STICK_BASE.y})});
  stick->handlePress(true, {rv::Input::touchFingerIdOffset + 1, {STICK_BASE.x + 40.f, STICK_BASE.y}, {}, {}});
  EXPECT_NEAR(stick->joyStickPosX, -0.4f, 1e-5f) << "a second finger on the base does not take the stick";
  EXPECT_NEAR(stick->joyStickPosY, 0.1f, 1e-5f);
  frame({rv::InputEvent::touchMove(0, {STICK_BASE.x + 200.f, STICK_BASE.y})});
  EXPECT_NEAR(stick->joyStickPosX, 1.f, 1e-5f);
  stick->handlePress(false, {rv::Input::touchFingerIdOffset + 1, {STICK_BASE.x + 40.f, STICK_BASE.y}, {}, {}});
  EXPECT_TRUE(stick->isHeld()) << "the other finger's lift is not this stick's";
}

TEST_F(UIJoyStickTest, OnReleaseTheThumbSpringsHomeAndSnapsWithinAThousandthOfItsStart) {
  press({80, 0});
  lift();
  ASSERT_TRUE(stick->isSpringing());
  // Strength 10 closes 1/100 of the way per millisecond; a frame of 1/60 s counts 17 of them.
  const float keepPerFrame = std::pow(0.99f, 17.f);
  const int framesToSnap = static_cast<int>(std::ceil(std::log(UIJoyStick::snapShare) / std::log(keepPerFrame)));
  float expected = 80.f;
  for (int i = 1; i < framesToSnap; ++i) {
    frame();
    expected *= keepPerFrame;
    ASSERT_TRUE(stick->isSpringing()) << "frame " << i;
    EXPECT_NEAR(distanceFromCentre(), expected, expected * 1e-3f) << "frame " << i;
    EXPECT_NEAR(stick->joyStickPosX, expected / 100.f, 1e-4f) << "the published value follows the thumb";
  }
  EXPECT_GT(distanceFromCentre(), 80.f * UIJoyStick::snapShare) << "not home before the threshold";
  frame();
  EXPECT_FALSE(stick->isSpringing());
  EXPECT_EQ(thumb->localPosition(), stick->targetPosition) << "snapped exactly home";
  EXPECT_EQ(stick->joyStickPosX, 0.f);
  EXPECT_EQ(stick->joyStickPosY, 0.f);
}

TEST_F(UIJoyStickTest, SwitchingTheStickOffOrResettingItCentresItAtOnce) {
  press({-40, 30});
  stick->setEnabled(false);
  EXPECT_FALSE(stick->isHeld());
  EXPECT_EQ(thumb->localPosition(), stick->targetPosition);
  EXPECT_EQ(stick->joyStickPosX, 0.f);
  EXPECT_EQ(stick->joyStickPosY, 0.f);
  frame({rv::InputEvent::touchMove(0, {STICK_BASE.x + 90.f, STICK_BASE.y})});
  EXPECT_EQ(thumb->localPosition(), stick->targetPosition) << "a stick that is off follows nothing";

  stick->setEnabled(true);
  frame({rv::InputEvent::touchEnd(0, {STICK_BASE.x, STICK_BASE.y})});
  press({50, 0});
  lift();
  frame();
  ASSERT_TRUE(stick->isSpringing());
  stick->resetPos();
  EXPECT_FALSE(stick->isSpringing());
  EXPECT_EQ(thumb->localPosition(), stick->targetPosition);
  EXPECT_EQ(stick->joyStickPosX, 0.f);
}

TEST(UIJoyStickSpring, FactorCountsWholeMillisecondsUpToOneSecond) {
  EXPECT_NEAR(UIJoyStick::springFactor(10.f, 1.f / 60.f), 1.f - std::pow(0.99f, 17.f), 1e-6f);
  EXPECT_NEAR(UIJoyStick::springFactor(10.f, 0.001f), 0.01f, 1e-6f);
  EXPECT_EQ(UIJoyStick::springFactor(10.f, 0.f), 0.f);
  EXPECT_EQ(UIJoyStick::springFactor(10.f, 5.f), UIJoyStick::springFactor(10.f, 1.f)) << "a stall counts as 1 s";
  EXPECT_EQ(UIJoyStick::springFactor(2000.f, 0.01f), 1.f) << "a spring too strong arrives in one step";
}

}  // namespace
}  // namespace rivora
