#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <string>
#include <vector>

#include "CoreTestSupport.h"
#include "core/ControlBindings.h"
#include "platform/core/Log.h"
#include "platform/input/Input.h"
#include "platform/prefs/PlainPrefs.h"

namespace rivora {
namespace {

using coretest::TempDir;
using Device = ControlBindings::Device;
using E = rv::InputEvent;
using rv::GamepadAxis;
using rv::GamepadButton;
using rv::Key;

void frame(rv::Input& in, std::initializer_list<rv::InputEvent> events = {}) {
  in.update(0.02f, std::span<const rv::InputEvent>(events.begin(), events.size()));
}

// What the input layer reads after a set of events, for comparing two bindings of the same controls.
struct Reading {
  float horizontal, vertical, horizontalPad, verticalPad;
  bool jump, fire1, fire3, pause, camera, lookBack;
  bool operator==(const Reading&) const = default;
};

Reading read(rv::Input& in, std::initializer_list<rv::InputEvent> events) {
  frame(in, events);
  for (int i = 0; i < 5; ++i) frame(in);
  return {in.getAxis("Horizontal"), in.getAxis("Vertical"), in.getAxisPad("Horizontal"), in.getAxisPad("Vertical"),
          in.getButton("Jump"), in.getButton("Fire1"), in.getButton("Fire3"), in.getButton("Pause"),
          in.getButton("Camera"), in.getButton("LookBack")};
}

TEST(ControlBindings, TheDefaultsDriveTheInputLayerExactlyAsItsOwnDefaults) {
  // Every input of the default table, one at a time: the bindings applied read what the input layer's built-in
  // bindings read, so that nothing changes for a player who never opens the page.
  const std::vector<std::vector<rv::InputEvent>> cases = {
      {E::keyDown(Key::UpArrow)}, {E::keyDown(Key::S)}, {E::keyDown(Key::A)}, {E::keyDown(Key::RightArrow)},
      {E::keyDown(Key::Space)}, {E::keyDown(Key::LeftShift)}, {E::keyDown(Key::LeftControl)},
      {E::gamepadAxis(GamepadAxis::LeftX, -0.7f)}, {E::gamepadAxis(GamepadAxis::LeftY, 0.15f)},
      {E::gamepadAxis(GamepadAxis::LeftY, -0.9f)}, {E::gamepadAxis(GamepadAxis::RightTrigger, 0.6f)},
      {E::gamepadAxis(GamepadAxis::LeftTrigger, 1.f), E::gamepadAxis(GamepadAxis::LeftY, 0.4f)},
      {E::gamepadButtonDown(GamepadButton::B)}, {E::gamepadButtonDown(GamepadButton::RightShoulder)},
      {E::gamepadButtonDown(GamepadButton::X)}, {E::keyDown(Key::P)}, {E::keyDown(Key::V)}, {E::keyDown(Key::B)},
      {E::gamepadButtonDown(GamepadButton::Y)}, {E::gamepadButtonDown(GamepadButton::LeftShoulder)},
  };
  for (std::size_t i = 0; i < cases.size(); ++i) {
    SCOPED_TRACE(i);
    rv::Input builtIn, bound;
    ControlBindings().applyTo(bound);
    for (const rv::InputEvent& e : cases[i]) {
      frame(builtIn, {e});
      frame(bound, {e});
    }
    EXPECT_EQ(read(builtIn, {}), read(bound, {}));
  }
}

TEST(ControlBindings, AReboundInputDrivesItsNewControlAndNotTheOldOne) {
  struct Case {
    const char* control;
    Device device;
    const char* input;
    rv::InputEvent press;
    const char* axis;  // read this axis (or the control as a button when empty)
    float expected;
  };
  const Case cases[] = {
      {"Vertical+", Device::Keyboard, "t", E::keyDown(Key::T), "Vertical", 1.f},
      {"Vertical+", Device::Pad, "a", E::gamepadButtonDown(GamepadButton::A), "Vertical", 1.f},
      {"Horizontal-", Device::Pad, "rightx-", E::gamepadAxis(GamepadAxis::RightX, -1.f), "Horizontal", -1.f},
      {"Vertical-", Device::Pad, "dpdown", E::gamepadButtonDown(GamepadButton::DpadDown), "Vertical", -1.f},
      {"Jump", Device::Keyboard, "f", E::keyDown(Key::F), "", 1.f},
      {"Jump", Device::Pad, "lefttrigger", E::gamepadAxis(GamepadAxis::LeftTrigger, 1.f), "", 1.f},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.control) + " " + c.input);
    ControlBindings b;
    ASSERT_TRUE(b.bind(c.control, c.device, 0, c.input));
    rv::Input in;
    b.applyTo(in);
    frame(in, {c.press});
    for (int i = 0; i < 20; ++i) frame(in);
    const float got = *c.axis ? in.getAxis(c.axis) : (in.getButton(c.control) ? 1.f : 0.f);
    EXPECT_FLOAT_EQ(got, c.expected);
  }
  // Taken from Fire1, the A button boosts no more.
  ControlBindings b;
  ASSERT_TRUE(b.bind("Vertical+", Device::Pad, 0, "a"));
  rv::Input in;
  b.applyTo(in);
  frame(in, {E::gamepadButtonDown(GamepadButton::A)});
  EXPECT_FALSE(in.getButton("Fire1"));
}

TEST(ControlBindings, BindingAHeldInputMovesItAndSaysFromWhere) {
  ControlBindings b;
  std::vector<ControlBindings::Conflict> conflict;
  // W throttles by default: binding it to the rear brake (as its second key) takes it from the throttle.
  ASSERT_TRUE(b.bind("Jump", Device::Keyboard, 1, "W", &conflict));
  ASSERT_EQ(conflict.size(), 1u);
  EXPECT_EQ(conflict[0].control, "Vertical+");
  EXPECT_EQ(conflict[0].input, "w");
  EXPECT_EQ(b.binding("Jump").keys, (std::vector<Key>{Key::Space, Key::W}));
  EXPECT_EQ(b.binding("Vertical+").keys, (std::vector<Key>{Key::UpArrow}));
  EXPECT_TRUE(b.conflicts().empty());
  // A and D steer in the race and in the VR ride, which are never read together: no conflict there.
  conflict.clear();
  ASSERT_TRUE(b.bind("VRHorizontal-", Device::Keyboard, 0, "left", &conflict));
  EXPECT_TRUE(conflict.empty());
  // Free ride reads the race's driving controls as well as its own keys.
  ASSERT_TRUE(b.bind("FreeRideReset", Device::Keyboard, 0, "space", &conflict));
  ASSERT_EQ(conflict.size(), 1u);
  EXPECT_EQ(conflict[0].control, "Jump");
  // The pad's Y is the camera's in the race and in free ride: both give it up.
  conflict.clear();
  ASSERT_TRUE(b.bind("LookBack", Device::Pad, 0, "y", &conflict));
  ASSERT_EQ(conflict.size(), 2u);
  EXPECT_EQ(conflict[0].control, "Camera");
  EXPECT_EQ(conflict[1].control, "FreeRideCamera");
  // The back key's inputs and unknown names are refused, changing nothing.
  const ControlBindings before = b;
  EXPECT_FALSE(b.bind("Pause", Device::Keyboard, 0, "escape"));
  EXPECT_FALSE(b.bind("Pause", Device::Keyboard, 0, "f3"));
  EXPECT_FALSE(b.bind("Pause", Device::Pad, 0, "start"));
  EXPECT_FALSE(b.bind("Pause", Device::Pad, 0, "back"));
  EXPECT_FALSE(b.bind("Pause", Device::Keyboard, 0, "hyper"));
  EXPECT_FALSE(b.bind("Jump", Device::Pad, 0, "leftx-"));  // a stick direction is not a button
  EXPECT_FALSE(b.bind("Nitro", Device::Keyboard, 0, "n"));
  for (const ControlBindings::Control& c : ControlBindings::controls())
    EXPECT_EQ(b.binding(c.name), before.binding(c.name)) << c.name;
  // Reset takes every default back.
  b.resetToDefaults();
  EXPECT_EQ(b.binding("Jump").keys, (std::vector<Key>{Key::Space}));
  EXPECT_EQ(b.binding("Vertical+").keys, (std::vector<Key>{Key::UpArrow, Key::W}));
}

TEST(ControlBindings, ResettingOneControlTakesItsDefaultsBackFromWhoeverHoldsThem) {
  ControlBindings b;
  ASSERT_TRUE(b.bind("Jump", Device::Keyboard, 0, "up"));
  b.resetToDefaults("Vertical+");
  EXPECT_EQ(b.binding("Vertical+").keys, (std::vector<Key>{Key::UpArrow, Key::W}));
  EXPECT_TRUE(b.binding("Jump").keys.empty());
  EXPECT_TRUE(b.conflicts().empty());
}

TEST(ControlBindings, BindingsRoundTripThroughTheSettingsFile) {
  TempDir dir;
  ControlBindings b;
  ASSERT_TRUE(b.bind("Vertical+", Device::Keyboard, 0, "t"));
  ASSERT_TRUE(b.bind("Vertical+", Device::Keyboard, 1, "left shift"));  // taken from Fire1
  ASSERT_TRUE(b.bind("Fire1", Device::Pad, 2, "dpright"));              // appended
  b.unbind("Fire3", Device::Keyboard, 0);
  {
    rv::PlainPrefs store(dir.path());
    b.save(store);
    ASSERT_TRUE(store.save());
  }
  rv::PlainPrefs store(dir.path());
  ControlBindings loaded;
  EXPECT_TRUE(loaded.load(store).empty());
  for (const ControlBindings::Control& c : ControlBindings::controls())
    EXPECT_EQ(loaded.binding(c.name), b.binding(c.name)) << c.name;
  EXPECT_EQ(store.getString("keys.Vertical+"), "t,left shift");
  EXPECT_EQ(loaded.binding("Fire1").pad, (std::vector<std::string>{"a", "dpright"}));
}

TEST(ControlBindings, AnOlderOrHandEditedFileKeepsWhatItCanAndDefaultsTheRest) {
  TempDir dir;
  {
    // A file from before the free ride and VR rows (and the pause, camera and look-back rows) existed: only the
    // race's controls, plus a control that no longer exists.
    std::ofstream(dir / "settings.json") << R"({"format": 1, "values": {
      "issoundon": 1,
      "keys.Vertical+": "t", "pad.Vertical+": "righttrigger",
      "keys.Jump": "space,nosuchkey", "pad.Jump": 3,
      "keys.Fire1": "j,k,l",
      "keys.Fire3": "f,f",
      "keys.Horizontal-": "q",  "keys.Horizontal+": "q",
      "keys.Turbo": "n"}})";
  }
  rv::LogCapture quiet;
  rv::PlainPrefs store(dir.path());
  ControlBindings b;
  std::vector<std::string> damaged = b.load(store);
  std::sort(damaged.begin(), damaged.end());
  EXPECT_EQ(damaged, (std::vector<std::string>{"keys.Fire1", "keys.Fire3", "keys.Jump", "pad.Jump"}));
  EXPECT_EQ(b.binding("Vertical+").keys, (std::vector<Key>{Key::T}));
  EXPECT_EQ(b.binding("Vertical+").pad, (std::vector<std::string>{"righttrigger"}));
  EXPECT_EQ(b.binding("Jump").keys, (std::vector<Key>{Key::Space}));
  EXPECT_EQ(b.binding("Fire1").keys, (std::vector<Key>{Key::LeftShift}));
  // Q on both steering halves: the first keeps it, the second loses it.
  EXPECT_EQ(b.binding("Horizontal-").keys, (std::vector<Key>{Key::Q}));
  EXPECT_TRUE(b.binding("Horizontal+").keys.empty());
  EXPECT_EQ(b.binding("FreeRideReset").keys, (std::vector<Key>{Key::G}));
  EXPECT_TRUE(b.conflicts().empty());
  // The throttle's trigger alone still throttles; the stick's up, no longer bound, does not.
  rv::Input in;
  b.applyTo(in);
  frame(in, {E::gamepadAxis(GamepadAxis::LeftY, 1.f)});
  EXPECT_FLOAT_EQ(in.getAxis("Vertical"), 0.f);
  frame(in, {E::gamepadAxis(GamepadAxis::RightTrigger, 1.f)});
  EXPECT_FLOAT_EQ(in.getAxis("Vertical"), 1.f);
}

TEST(ControlBindings, SteeringSensitivityAndDeadZoneShapeOnlyTheSteering) {
  ControlBindings b;
  rv::Input slow, wide;
  b.applyTo(slow, 0.5f, 0.19f);
  b.applyTo(wide, 1.f, 0.5f);
  frame(slow, {E::keyDown(Key::RightArrow), E::keyDown(Key::UpArrow)});
  EXPECT_FLOAT_EQ(slow.getAxis("Horizontal"), 0.03f);  // half of 3 units/s over 0.02 s
  EXPECT_FLOAT_EQ(slow.getAxis("Vertical"), 0.06f);
  frame(wide, {E::gamepadAxis(GamepadAxis::LeftX, 0.4f)});
  EXPECT_FLOAT_EQ(wide.getAxis("Horizontal"), 0.f);
  frame(wide, {E::gamepadAxis(GamepadAxis::LeftX, 0.75f)});
  EXPECT_NEAR(wide.getAxis("Horizontal"), 0.5f, 1e-5f);
}

}  // namespace
}  // namespace rivora
