#include <gtest/gtest.h>

#include <vector>

#include "InputTestUtil.h"
#include "platform/input/Input.h"

namespace rv {
namespace {

using test::step;
using E = InputEvent;

// At 0.02 s a frame the default sensitivity and gravity of 3 units/s move the axis 0.06 a frame.
TEST(InputAxis, RampsHoldsReturnsAndSnaps) {
  struct Step {
    std::vector<InputEvent> events;  // at the first of the frames
    int frames;
    float value, raw;  // after the frames
  };
  const Step script[] = {
      {{E::keyDown(Key::RightArrow)}, 1, 0.06f, 1.f},
      {{}, 9, 0.60f, 1.f},
      {{}, 7, 1.f, 1.f},  // 1.02 is capped
      {{}, 5, 1.f, 1.f},
      {{E::keyUp(Key::RightArrow)}, 1, 0.94f, 0.f},
      {{}, 9, 0.40f, 0.f},
      {{}, 7, 0.f, 0.f},  // and not below
      {{E::keyDown(Key::D)}, 10, 0.60f, 1.f},
      {{E::keyUp(Key::D), E::keyDown(Key::A)}, 1, -0.06f, -1.f},  // snapped to 0 first, then ramped
      {{}, 9, -0.60f, -1.f},
      {{E::keyDown(Key::RightArrow)}, 1, -0.54f, 0.f},  // both held: no target, so gravity, not snap
      {{E::keyUp(Key::A), E::keyUp(Key::RightArrow)}, 9, 0.f, 0.f},
  };
  Input in;
  int frame = 0;
  for (const Step& s : script) {
    in.update(test::frameTime, s.events);
    for (int i = 1; i < s.frames; ++i) step(in);
    frame += s.frames;
    EXPECT_NEAR(in.getAxis("Horizontal"), s.value, 1e-5f) << "after frame " << frame;
    EXPECT_EQ(in.getAxisRaw("Horizontal"), s.raw) << "after frame " << frame;
    EXPECT_EQ(in.getAxis("Vertical"), 0.f);
  }
}

TEST(InputAxis, KeysOfBothAxes) {
  struct Case {
    Key key;
    float horizontal, vertical;  // raw
  };
  const Case cases[] = {
      {Key::LeftArrow, -1, 0}, {Key::A, -1, 0},        {Key::RightArrow, 1, 0}, {Key::D, 1, 0},
      {Key::UpArrow, 0, 1},    {Key::W, 0, 1},         {Key::DownArrow, 0, -1}, {Key::S, 0, -1},
      {Key::Space, 0, 0},      {Key::LeftShift, 0, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(keyName(c.key));
    Input in;
    step(in, {E::keyDown(c.key)});
    EXPECT_EQ(in.getAxisRaw("Horizontal"), c.horizontal);
    EXPECT_EQ(in.getAxisRaw("Vertical"), c.vertical);
    EXPECT_NEAR(in.getAxis("Horizontal"), c.horizontal * 0.06f, 1e-6f);
    EXPECT_NEAR(in.getAxis("Vertical"), c.vertical * 0.06f, 1e-6f);
  }
}

TEST(InputAxis, StickDeadZoneIsRescaled) {
  struct Case {
    GamepadAxis axis;
    float value;
    float horizontal, vertical;
  };
  const Case cases[] = {
      {GamepadAxis::LeftX, 0.1f, 0, 0},       {GamepadAxis::LeftX, -0.19f, 0, 0},
      {GamepadAxis::LeftX, 0.595f, 0.5f, 0},  {GamepadAxis::LeftX, -0.595f, -0.5f, 0},
      {GamepadAxis::LeftX, 1.f, 1.f, 0},      {GamepadAxis::LeftX, 3.f, 1.f, 0},  // out of range is clamped
      {GamepadAxis::LeftY, -1.f, 0, -1.f},    {GamepadAxis::LeftY, 0.18f, 0, 0},
      {GamepadAxis::LeftY, 0.3925f, 0, 0.25f},
      {GamepadAxis::RightX, 1.f, 0, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(::testing::Message() << "axis " << static_cast<int>(c.axis) << " at " << c.value);
    Input in;
    step(in, {E::gamepadAxis(c.axis, c.value)});
    EXPECT_NEAR(in.getAxis("Horizontal"), c.horizontal, 1e-5f);
    EXPECT_NEAR(in.getAxisRaw("Horizontal"), c.horizontal, 1e-5f);
    EXPECT_NEAR(in.getAxis("Vertical"), c.vertical, 1e-5f);
    EXPECT_NEAR(in.getAxisRaw("Vertical"), c.vertical, 1e-5f);
  }
}

// Right trigger is throttle, left trigger brake / reverse, both on "Vertical" beside the left stick.
TEST(InputAxis, TriggersPushVerticalBothWays) {
  struct Case {
    float right, left, stickY;
    float vertical;
  };
  const Case cases[] = {
      {1.f, 0.f, 0.f, 1.f},      {0.f, 1.f, 0.f, -1.f},       {1.f, 1.f, 0.f, 0.f},
      {0.595f, 0.f, 0.f, 0.5f},  {0.f, 0.3925f, 0.f, -0.25f}, {0.15f, 0.f, 0.f, 0.f},  // dead zone
      {0.3925f, 0.f, -0.595f, -0.5f},  // the stick further out wins
      {1.f, 0.f, -0.595f, 1.f},
      {-1.f, -1.f, 0.f, 0.f},  // a trigger reading below its rest pushes nothing
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(::testing::Message() << "right " << c.right << " left " << c.left << " stick " << c.stickY);
    Input in;
    step(in, {E::gamepadAxis(GamepadAxis::RightTrigger, c.right), E::gamepadAxis(GamepadAxis::LeftTrigger, c.left),
              E::gamepadAxis(GamepadAxis::LeftY, c.stickY)});
    EXPECT_NEAR(in.getAxis("Vertical"), c.vertical, 1e-5f);
    EXPECT_NEAR(in.getAxisRaw("Vertical"), c.vertical, 1e-5f);
    EXPECT_EQ(in.getAxis("Horizontal"), 0.f);
  }
}

TEST(InputAxis, StickAndKeysTakeTheLargerMagnitude) {
  struct Case {
    int framesRightHeld;  // 0.06 a frame
    float stick;
    float value, raw;
  };
  const Case cases[] = {
      {1, -0.595f, -0.5f, 1.f},  // stick further out than the ramping key
      {20, -0.595f, 1.f, 1.f},   // key fully ramped beats the stick
      {0, 0.595f, 0.5f, 0.5f},
      {5, 0.1f, 0.3f, 1.f},  // stick in its dead zone takes no part
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(::testing::Message() << c.framesRightHeld << " frames, stick " << c.stick);
    Input in;
    std::vector<InputEvent> first{E::gamepadAxis(GamepadAxis::LeftX, c.stick)};
    if (c.framesRightHeld > 0) first.push_back(E::keyDown(Key::RightArrow));
    in.update(test::frameTime, first);
    for (int i = 1; i < c.framesRightHeld; ++i) step(in);
    EXPECT_NEAR(in.getAxis("Horizontal"), c.value, 1e-5f);
    EXPECT_NEAR(in.getAxisRaw("Horizontal"), c.raw, 1e-5f);
  }
}

TEST(InputAxis, CustomBindingUsesItsOwnRates) {
  Input in;
  in.bindAxis("Throttle", {.negativeKeys = {Key::S}, .positiveKeys = {Key::W}, .sensitivity = 1.f, .gravity = 5.f});
  step(in, {E::keyDown(Key::W)});
  test::steps(in, 24);
  EXPECT_NEAR(in.getAxis("Throttle"), 0.5f, 1e-5f);
  step(in, {E::keyUp(Key::W)});
  EXPECT_NEAR(in.getAxis("Throttle"), 0.4f, 1e-5f);
}

}  // namespace
}  // namespace rv
