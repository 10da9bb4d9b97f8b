#include "platform/input/Input.h"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "platform/core/Log.h"
#include "support/AllocationCounter.h"
#include "InputTestUtil.h"

namespace rv {
namespace {

using test::step;
using test::steps;
using E = InputEvent;

struct KeyState {
  bool held, down, up;
};

void expectKey(const Input& in, Key k, KeyState s, int frame) {
  EXPECT_EQ(in.getKey(k), s.held) << "frame " << frame;
  EXPECT_EQ(in.getKeyDown(k), s.down) << "frame " << frame;
  EXPECT_EQ(in.getKeyUp(k), s.up) << "frame " << frame;
}

TEST(InputKeys, DownHeldUpAcrossFrames) {
  struct Frame {
    std::vector<InputEvent> events;
    KeyState expected;
  };
  const Frame frames[] = {
      {{E::keyDown(Key::A)}, {true, true, false}},
      {{}, {true, false, false}},
      {{E::keyDown(Key::A)}, {true, false, false}},  // key repeat is not a new press
      {{E::keyUp(Key::A)}, {false, false, true}},
      {{}, {false, false, false}},
      {{E::keyDown(Key::A), E::keyUp(Key::A)}, {false, true, true}},  // tapped within one frame
      {{}, {false, false, false}},
      {{E::keyDown(Key::A), E::keyUp(Key::A), E::keyDown(Key::A)}, {true, true, true}},
      {{}, {true, false, false}},
  };
  Input in;
  for (int i = 0; i < static_cast<int>(std::size(frames)); ++i) {
    in.update(test::frameTime, frames[i].events);
    expectKey(in, Key::A, frames[i].expected, i);
    EXPECT_FALSE(in.getKey(Key::B)) << "frame " << i;
  }
}

TEST(InputKeys, AnyKeyAndBack) {
  Input in;
  step(in);
  EXPECT_FALSE(in.anyKey());
  EXPECT_FALSE(in.anyKeyDown());
  step(in, {E::keyDown(Key::Escape)});
  EXPECT_TRUE(in.backPressed());
  EXPECT_TRUE(in.anyKeyDown());
  step(in);
  EXPECT_FALSE(in.backPressed());
  EXPECT_TRUE(in.anyKey());
  EXPECT_FALSE(in.anyKeyDown());
  step(in, {E::keyUp(Key::Escape), E::mouseButtonDown(1, {5, 5})});
  EXPECT_TRUE(in.anyKeyDown());
  step(in, {E::mouseButtonUp(1, {5, 5}), E::gamepadButtonDown(GamepadButton::Start)});
  EXPECT_TRUE(in.anyKey());
  EXPECT_TRUE(in.backPressed());
  step(in, {E::gamepadButtonDown(GamepadButton::Back)});  // joins a press already held: not a second one
  EXPECT_FALSE(in.backPressed());
  step(in, {E::gamepadButtonUp(GamepadButton::Start), E::gamepadButtonUp(GamepadButton::Back)});
  EXPECT_FALSE(in.anyKey());
  step(in, {E::gamepadButtonDown(GamepadButton::Back)});
  EXPECT_TRUE(in.backPressed());
  step(in, {E::gamepadButtonDown(GamepadButton::Guide)});
  EXPECT_FALSE(in.backPressed());
}

TEST(InputMouse, ButtonsAndPosition) {
  Input in;
  step(in, {E::mouseMove({100, 50})});
  EXPECT_EQ(in.mousePosition(), Vector2(100, 50));
  step(in, {E::mouseButtonDown(2, {110, 60})});
  EXPECT_EQ(in.mousePosition(), Vector2(110, 60));
  EXPECT_TRUE(in.getMouseButtonDown(2));
  EXPECT_TRUE(in.getMouseButton(2));
  EXPECT_FALSE(in.getMouseButton(0));
  step(in);
  EXPECT_FALSE(in.getMouseButtonDown(2));
  EXPECT_TRUE(in.getMouseButton(2));
  step(in, {E::mouseButtonUp(2, {110, 60})});
  EXPECT_TRUE(in.getMouseButtonUp(2));
  EXPECT_FALSE(in.getMouseButton(2));
  // Buttons the game does not track read as released rather than reading out of bounds.
  step(in, {E::mouseButtonDown(9, {0, 0})});
  EXPECT_FALSE(in.getMouseButton(9));
  EXPECT_FALSE(in.getMouseButton(-1));
}

TEST(InputButtons, EachBindingDrivesItsButtonOnly) {
  struct Case {
    const char* button;
    InputEvent press, release;
  };
  const Case cases[] = {
      {"Jump", E::keyDown(Key::Space), E::keyUp(Key::Space)},
      {"Jump", E::gamepadButtonDown(GamepadButton::B), E::gamepadButtonUp(GamepadButton::B)},
      {"Fire1", E::keyDown(Key::LeftShift), E::keyUp(Key::LeftShift)},
      {"Fire1", E::gamepadButtonDown(GamepadButton::A), E::gamepadButtonUp(GamepadButton::A)},
      {"Fire1", E::gamepadButtonDown(GamepadButton::RightShoulder), E::gamepadButtonUp(GamepadButton::RightShoulder)},
      {"Fire3", E::keyDown(Key::LeftControl), E::keyUp(Key::LeftControl)},
      {"Fire3", E::gamepadButtonDown(GamepadButton::X), E::gamepadButtonUp(GamepadButton::X)},
      // Bound to nothing: the mouse is the touch screen, and the triggers drive "Vertical".
      {"", E::mouseButtonDown(0, {1, 1}), E::mouseButtonUp(0, {1, 1})},
      {"", E::gamepadAxis(GamepadAxis::RightTrigger, 1.f), E::gamepadAxis(GamepadAxis::RightTrigger, 0.f)},
      {"", E::keyDown(Key::RightShift), E::keyUp(Key::RightShift)},
  };
  const char* all[] = {"Jump", "Fire1", "Fire3"};
  for (const Case& c : cases) {
    SCOPED_TRACE(::testing::Message() << c.button << " via event type " << static_cast<int>(c.press.type));
    Input in;
    const bool bound = *c.button != '\0';
    auto expect = [&](bool held, bool down, bool up) {
      if (bound) {
        EXPECT_EQ(in.getButton(c.button), held);
        EXPECT_EQ(in.getButtonDown(c.button), down);
        EXPECT_EQ(in.getButtonUp(c.button), up);
      }
      EXPECT_FALSE(in.backPressed());
      for (const char* other : all) {
        if (std::string_view(other) != c.button) {
          EXPECT_FALSE(in.getButton(other) || in.getButtonUp(other)) << other;
        }
      }
    };
    step(in, {c.press});
    expect(true, true, false);
    step(in);
    expect(true, false, false);
    step(in, {c.release});
    expect(false, false, true);
    step(in);
    expect(false, false, false);
  }
}

TEST(InputButtons, SeveralInputsMakeOnePressAndTappingInOneFrameReadsBoth) {
  Input in;
  step(in, {E::keyDown(Key::Space)});
  EXPECT_TRUE(in.getButtonDown("Jump"));
  step(in, {E::gamepadButtonDown(GamepadButton::B)});
  EXPECT_FALSE(in.getButtonDown("Jump"));
  step(in, {E::keyUp(Key::Space)});
  EXPECT_TRUE(in.getButton("Jump"));
  EXPECT_FALSE(in.getButtonUp("Jump"));
  step(in, {E::gamepadButtonUp(GamepadButton::B)});
  EXPECT_TRUE(in.getButtonUp("Jump"));
  step(in, {E::keyDown(Key::Space), E::keyUp(Key::Space)});
  EXPECT_TRUE(in.getButtonDown("Jump"));
  EXPECT_TRUE(in.getButtonUp("Jump"));
  EXPECT_FALSE(in.getButton("Jump"));
}

TEST(InputButtons, RebindingReplacesTheOldInputs) {
  Input in;
  in.bindButton("Jump", {.keys = {Key::Return}});
  in.bindButton("Boost", {.keys = {Key::B}, .gamepadButtons = {GamepadButton::Y}});
  step(in, {E::keyDown(Key::Space), E::gamepadButtonDown(GamepadButton::Y)});
  EXPECT_FALSE(in.getButton("Jump"));
  EXPECT_TRUE(in.getButtonDown("Boost"));
  step(in, {E::keyDown(Key::Return)});
  EXPECT_TRUE(in.getButtonDown("Jump"));
}

TEST(InputButtons, UnknownNamesReadReleasedAndWarnOncePerName) {
  LogCapture log;
  Input in;
  step(in, {E::keyDown(Key::Space)});
  EXPECT_FALSE(in.getButton("Jumpp"));
  EXPECT_FALSE(in.getButtonDown("Jumpp"));
  EXPECT_FLOAT_EQ(in.getAxis("Steer"), 0.f);
  EXPECT_FLOAT_EQ(in.getAxisRaw("Steer"), 0.f);
  EXPECT_FLOAT_EQ(in.getAxis("Throttle"), 0.f);
  EXPECT_EQ(log.count(LogLevel::Warning), 3);
  EXPECT_EQ(log.countContaining("'Jumpp'"), 1);
  EXPECT_EQ(log.countContaining("'Steer'"), 1);
  EXPECT_EQ(log.countContaining("'Throttle'"), 1);
}

TEST(InputLifecycle, FocusLossReleasesEverythingAndReportsTheEvents) {
  Input in;
  step(in, {E::keyDown(Key::W), E::mouseButtonDown(0, {10, 10}), E::touchBegin(0, {50, 50})});
  ASSERT_EQ(in.touchCount(), 2);
  step(in, {E::focusLost()});
  EXPECT_FALSE(in.hasFocus());
  EXPECT_FALSE(in.getKey(Key::W));
  EXPECT_TRUE(in.getKeyUp(Key::W));
  EXPECT_TRUE(in.getMouseButtonUp(0));
  for (int i = 0; i < in.touchCount(); ++i) EXPECT_EQ(in.getTouch(i).phase, TouchPhase::Canceled);
  ASSERT_EQ(in.lifecycleEvents().size(), 1u);
  EXPECT_EQ(in.lifecycleEvents()[0].type, InputEvent::Type::FocusLost);

  step(in, {E::pause(), E::resume(), E::focusGained()});
  EXPECT_TRUE(in.hasFocus());
  EXPECT_FALSE(in.paused());
  EXPECT_EQ(in.touchCount(), 0);
  ASSERT_EQ(in.lifecycleEvents().size(), 3u);
  EXPECT_EQ(in.lifecycleEvents()[0].type, InputEvent::Type::Pause);
  EXPECT_EQ(in.lifecycleEvents()[2].type, InputEvent::Type::FocusGained);
  step(in);
  EXPECT_TRUE(in.lifecycleEvents().empty());
}

TEST(InputAccelerometer, KeyboardTiltsUntilTheSensorSpeaks) {
  Input in;
  step(in);
  EXPECT_EQ(in.acceleration(), Vector3(0, 0, -1));
  step(in, {E::keyDown(Key::RightArrow)});
  steps(in, 20);  // Horizontal is at 1 by now
  EXPECT_NEAR(in.acceleration().x, 0.5f, 1e-6f);
  EXPECT_NEAR(in.acceleration().y, 0.f, 1e-6f);
  EXPECT_NEAR(in.acceleration().z, -std::sqrt(0.75f), 1e-6f);
  EXPECT_NEAR(in.acceleration().magnitude(), 1.f, 1e-5f);

  const Vector3 sensor{-0.25f, 0.1f, -0.95f};
  step(in, {E::accelerometer(sensor)});
  EXPECT_EQ(in.acceleration(), sensor);
  // Once a sensor is known to exist the keyboard no longer tilts.
  step(in, {E::keyUp(Key::RightArrow), E::keyDown(Key::LeftArrow)});
  steps(in, 20);
  EXPECT_EQ(in.acceleration(), sensor);
}

TEST(InputAccelerometer, TiltKeysEaseToJustPastFullSteeringAndBack) {
  Input in;
  in.setTiltKeyEmulation(true);
  ASSERT_GE(Input::tiltKeyG * 1.4f, 1.f) << "tilt steering's gain of 1.4 must reach full lock";
  step(in, {E::keyDown(Key::RightArrow)});
  steps(in, 20);
  EXPECT_EQ(in.acceleration(), Vector3(0, 0, -1)) << "with the tilt keys on, the arrow keys leave the device level";
  step(in, {E::keyUp(Key::RightArrow)});

  struct Phase {
    std::vector<InputEvent> events;
    float target;
  };
  const Phase phases[] = {
      {{E::keyDown(Key::Q)}, -Input::tiltKeyG},                 // Q tilts left
      {{E::keyDown(Key::E)}, 0.f},                              // both held: level
      {{E::keyUp(Key::Q)}, Input::tiltKeyG},                    // E alone: right
      {{E::keyUp(Key::E)}, 0.f},                                // let go: back to level
  };
  for (const Phase& p : phases) {
    SCOPED_TRACE(p.target);
    float last = in.acceleration().x;
    const float from = last;
    in.update(test::frameTime, p.events);
    for (int frame = 1; frame <= 50; ++frame) {  // 1 s
      const float x = in.acceleration().x;
      EXPECT_LE(std::fabs(x - p.target), std::fabs(last - p.target) + 1e-7f) << "frame " << frame << ": never away";
      EXPECT_NEAR(in.acceleration().magnitude(), 1.f, 1e-5f);
      if (frame == 1) {
        EXPECT_NE(x, p.target) << "an ease, not a jump";
      }
      if (frame == 15) {
        EXPECT_LT(std::fabs(x - p.target), 0.1f * std::fabs(from - p.target)) << "most of it by 0.3 s";
      }
      last = x;
      step(in);
    }
    EXPECT_EQ(in.acceleration().x, p.target) << "arrives exactly";
  }

  const Vector3 sensor{0.3f, 0.f, -0.95f};
  step(in, {E::accelerometer(sensor), E::keyDown(Key::Q)});
  steps(in, 10);
  EXPECT_EQ(in.acceleration(), sensor) << "a real sensor wins over the keys";
}

TEST(Input, SteadyStateFramesDoNotAllocate) {
  Input in;
  const InputEvent frameA[] = {E::keyDown(Key::D), E::mouseButtonDown(0, {1, 2}), E::touchBegin(0, {3, 4}),
                               E::touchBegin(1, {5, 6}), E::gamepadAxis(GamepadAxis::LeftX, 0.7f),
                               E::focusLost(), E::focusGained(), E::accelerometer({0, 0, -1})};
  const InputEvent frameB[] = {E::keyUp(Key::D), E::mouseMove({7, 8}), E::mouseButtonUp(0, {7, 8}),
                               E::touchMove(0, {9, 9}), E::touchEnd(0, {9, 9}), E::touchCancel(1, {5, 6}),
                               E::pause(), E::resume()};
  auto run = [&](int frames) {
    float sink = 0.f;
    for (int i = 0; i < frames; ++i) {
      in.update(test::frameTime, i % 2 ? std::span<const InputEvent>(frameB) : std::span<const InputEvent>(frameA));
      sink += in.getAxis("Horizontal") + in.getAxisRaw("Vertical") + (in.getButtonDown("Fire1") ? 1.f : 0.f);
      for (int t = 0; t < in.touchCount(); ++t) sink += in.getTouch(t).position.x;
    }
    return sink;
  };
  run(10);
  const long before = test::allocationCount();
  const float sink = run(100);
  EXPECT_EQ(test::allocationCount() - before, 0);
  EXPECT_TRUE(std::isfinite(sink));
}

}  // namespace
}  // namespace rv
