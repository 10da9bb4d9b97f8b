#include "platform/input/SdlInputSource.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <optional>
#include <vector>

#include "platform/input/InputEvent.h"
#include "support/AllocationCounter.h"

namespace rv {
namespace {

using E = InputEvent;
using Size = SdlInputSource::Size;

// A hidden offscreen window for the events to belong to, and a fresh source on an empty queue for each test.
class SdlInputSourceTest : public ::testing::Test {
 protected:
  static constexpr int width = 640, height = 480;

  static void SetUpTestSuite() {
    setenv("SDL_VIDEODRIVER", "offscreen", 0);
    setenv("SDL_AUDIODRIVER", "dummy", 0);
    // The offscreen window never has keyboard focus, and without it SDL drops controller input.
    SDL_SetHint(SDL_HINT_JOYSTICK_ALLOW_BACKGROUND_EVENTS, "1");
    if (SDL_Init(SDL_INIT_VIDEO) == 0) {
      window_ = SDL_CreateWindow("input test", 0, 0, width, height, SDL_WINDOW_HIDDEN);
    }
  }
  static void TearDownTestSuite() {
    if (window_) SDL_DestroyWindow(window_);
    window_ = nullptr;
    SDL_Quit();
  }

  void SetUp() override {
    ASSERT_NE(window_, nullptr) << "SDL offscreen window: " << SDL_GetError();
    SDL_FlushEvents(SDL_FIRSTEVENT, SDL_LASTEVENT);
    source_.emplace(window_);
    source_->onWindowEvent = [this](const SDL_Event& e) { forwarded_.push_back(e.type); };
    events_.reserve(64);
    forwarded_.reserve(1024);
  }
  void TearDown() override { source_.reset(); }

  static Uint32 windowId() { return SDL_GetWindowID(window_); }

  static void push(SDL_Event e) { ASSERT_EQ(SDL_PushEvent(&e), 1) << SDL_GetError(); }
  static void key(SDL_EventType type, SDL_Scancode code, bool repeat = false) {
    SDL_Event e{};
    e.type = type;
    e.key.windowID = windowId();
    e.key.keysym.scancode = code;
    e.key.repeat = repeat ? 1 : 0;
    push(e);
  }
  static void mouseButton(SDL_EventType type, Uint8 button, int x, int y, Uint32 which = 0) {
    SDL_Event e{};
    e.type = type;
    e.button.windowID = windowId();
    e.button.which = which;
    e.button.button = button;
    e.button.x = x;
    e.button.y = y;
    push(e);
  }
  static void finger(SDL_EventType type, SDL_FingerID id, float x, float y, SDL_TouchID touch = 1) {
    SDL_Event e{};
    e.type = type;
    e.tfinger.windowID = windowId();
    e.tfinger.touchId = touch;
    e.tfinger.fingerId = id;
    e.tfinger.x = x;
    e.tfinger.y = y;
    push(e);
  }
  static void windowEvent(SDL_WindowEventID id) {
    SDL_Event e{};
    e.type = SDL_WINDOWEVENT;
    e.window.windowID = windowId();
    e.window.event = id;
    push(e);
  }
  static void plain(Uint32 type) {
    SDL_Event e{};
    e.type = type;
    push(e);
  }

  const std::vector<InputEvent>& poll() {
    events_.clear();
    source_->poll(events_);
    return events_;
  }

  static SDL_Window* window_;
  std::optional<SdlInputSource> source_;
  std::vector<InputEvent> events_;
  std::vector<Uint32> forwarded_;
};

SDL_Window* SdlInputSourceTest::window_ = nullptr;

TEST(SdlInputConversion, ScancodesToKeys) {
  const struct {
    SDL_Scancode code;
    Key key;
  } cases[] = {
      {SDL_SCANCODE_A, Key::A},           {SDL_SCANCODE_W, Key::W},           {SDL_SCANCODE_Z, Key::Z},
      {SDL_SCANCODE_1, Key::Alpha1},      {SDL_SCANCODE_9, Key::Alpha9},      {SDL_SCANCODE_0, Key::Alpha0},
      {SDL_SCANCODE_UP, Key::UpArrow},    {SDL_SCANCODE_DOWN, Key::DownArrow}, {SDL_SCANCODE_LEFT, Key::LeftArrow},
      {SDL_SCANCODE_RIGHT, Key::RightArrow}, {SDL_SCANCODE_SPACE, Key::Space}, {SDL_SCANCODE_ESCAPE, Key::Escape},
      {SDL_SCANCODE_AC_BACK, Key::Escape},  {SDL_SCANCODE_RETURN, Key::Return}, {SDL_SCANCODE_KP_ENTER, Key::Return},
      {SDL_SCANCODE_BACKSPACE, Key::Backspace}, {SDL_SCANCODE_TAB, Key::Tab},
      {SDL_SCANCODE_LSHIFT, Key::LeftShift}, {SDL_SCANCODE_RSHIFT, Key::RightShift},
      {SDL_SCANCODE_LCTRL, Key::LeftControl}, {SDL_SCANCODE_RCTRL, Key::RightControl},
      {SDL_SCANCODE_LALT, Key::LeftAlt},    {SDL_SCANCODE_RALT, Key::RightAlt},
      {SDL_SCANCODE_F1, Key::F1},           {SDL_SCANCODE_F12, Key::F12},
      {SDL_SCANCODE_F13, Key::None},        {SDL_SCANCODE_CAPSLOCK, Key::None}, {SDL_SCANCODE_UNKNOWN, Key::None},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(SdlInputSource::keyFromScancode(c.code), c.key) << SDL_GetScancodeName(c.code);
  }
}

TEST(SdlInputConversion, PositionsAreDrawablePixelsFromTheBottomLeft) {
  const struct {
    float x, y;
    Size window, drawable;
    Vector2 expected;
  } mouse[] = {
      {0, 0, {640, 480}, {640, 480}, {0.5f, 479.5f}},     // the top-left pixel's centre
      {639, 479, {640, 480}, {640, 480}, {639.5f, 0.5f}},  // the bottom-right one's
      {10, 20, {640, 480}, {1280, 960}, {21.f, 919.f}},    // high DPI: two pixels a point
      {10, 20, {0, 0}, {0, 0}, {10.5f, -20.5f}},           // no size known yet: unscaled, and no crash
  };
  for (const auto& c : mouse) {
    EXPECT_EQ(SdlInputSource::windowToPixels(c.x, c.y, c.window, c.drawable), c.expected) << c.x << ", " << c.y;
  }
  const struct {
    float x, y;
    Vector2 expected;
  } fingers[] = {{0, 0, {0, 960}}, {1, 1, {1280, 0}}, {0.25f, 0.75f, {320, 240}}};
  for (const auto& c : fingers) {
    EXPECT_EQ(SdlInputSource::normalisedToPixels(c.x, c.y, {1280, 960}), c.expected) << c.x << ", " << c.y;
  }
}

TEST(SdlInputConversion, SensorAndControllerUnits) {
  const float g = SDL_STANDARD_GRAVITY;
  const struct {
    float sdl[3];
    Vector3 expected;
  } accel[] = {
      {{0, 0, g}, {0, 0, -1}},         // flat on its back, screen up
      {{0, g, 0}, {0, -1, 0}},         // upright in portrait
      {{-g / 2, 0, g / 2}, {0.5f, 0, -0.5f}},
  };
  for (const auto& c : accel) {
    const Vector3 v = SdlInputSource::accelerationFromSensor(c.sdl);
    EXPECT_NEAR((v - c.expected).magnitude(), 0.f, 1e-6f) << c.sdl[0] << " " << c.sdl[1] << " " << c.sdl[2];
  }
  // A controller held level reads as a phone lying flat; rolled right (its right side down) it steers right.
  const struct {
    float sdl[3];
    Vector3 expected;
  } pad[] = {
      {{0, g, 0}, {0, 0, -1}},                        // held level
      {{-g / 2, g * 0.8660254f, 0}, {0.5f, 0, -0.8660254f}},  // rolled right by 30 degrees
      {{g / 2, g * 0.8660254f, 0}, {-0.5f, 0, -0.8660254f}},  // rolled left
      {{0, g * 0.8660254f, g / 2}, {0, 0.5f, -0.8660254f}},   // near edge tipped down towards the player
  };
  for (const auto& c : pad) {
    const Vector3 v = SdlInputSource::accelerationFromControllerSensor(c.sdl);
    EXPECT_NEAR((v - c.expected).magnitude(), 0.f, 1e-6f) << c.sdl[0] << " " << c.sdl[1] << " " << c.sdl[2];
  }
  const struct {
    SDL_GameControllerAxis axis;
    std::int16_t raw;
    float expected;
  } axes[] = {
      {SDL_CONTROLLER_AXIS_LEFTX, 32767, 1.f},         {SDL_CONTROLLER_AXIS_LEFTX, -32768, -1.f},
      {SDL_CONTROLLER_AXIS_LEFTY, 32767, -1.f},        {SDL_CONTROLLER_AXIS_RIGHTY, -16384, 0.5f},
      {SDL_CONTROLLER_AXIS_RIGHTX, 0, 0.f},            {SDL_CONTROLLER_AXIS_TRIGGERRIGHT, 32767, 1.f},
      {SDL_CONTROLLER_AXIS_TRIGGERLEFT, 16384, 0.5f},  {SDL_CONTROLLER_AXIS_TRIGGERLEFT, -100, 0.f},
  };
  for (const auto& c : axes) {
    EXPECT_NEAR(SdlInputSource::gamepadAxisValue(c.axis, c.raw), c.expected, 1e-4f) << c.axis << " at " << c.raw;
  }
}

TEST_F(SdlInputSourceTest, KeysWithoutRepeatsAndEveryKeyEventForwarded) {
  key(SDL_KEYDOWN, SDL_SCANCODE_A);
  key(SDL_KEYDOWN, SDL_SCANCODE_A, true);
  key(SDL_KEYDOWN, SDL_SCANCODE_F11);
  key(SDL_KEYDOWN, SDL_SCANCODE_CAPSLOCK);
  key(SDL_KEYUP, SDL_SCANCODE_A);
  EXPECT_EQ(poll(), (std::vector<InputEvent>{E::keyDown(Key::A), E::keyDown(Key::F11), E::keyUp(Key::A)}));
  EXPECT_EQ(forwarded_, (std::vector<Uint32>{SDL_KEYDOWN, SDL_KEYDOWN, SDL_KEYDOWN, SDL_KEYDOWN, SDL_KEYUP}));
  EXPECT_TRUE(poll().empty());
}

TEST_F(SdlInputSourceTest, MouseButtonsAndMotionInPixels) {
  mouseButton(SDL_MOUSEBUTTONDOWN, SDL_BUTTON_LEFT, 10, 20);
  mouseButton(SDL_MOUSEBUTTONUP, SDL_BUTTON_RIGHT, 0, 0);
  mouseButton(SDL_MOUSEBUTTONDOWN, SDL_BUTTON_MIDDLE, 0, 0);
  mouseButton(SDL_MOUSEBUTTONDOWN, SDL_BUTTON_X2, 0, 0);
  mouseButton(SDL_MOUSEBUTTONDOWN, SDL_BUTTON_LEFT, 5, 5, SDL_TOUCH_MOUSEID);  // made up from a finger: dropped
  SDL_Event move{};
  move.type = SDL_MOUSEMOTION;
  move.motion.windowID = windowId();
  move.motion.x = 100;
  move.motion.y = 0;
  push(move);
  EXPECT_EQ(poll(), (std::vector<InputEvent>{E::mouseButtonDown(0, {10.5f, 459.5f}), E::mouseButtonUp(1, {0.5f, 479.5f}),
                                             E::mouseButtonDown(2, {0.5f, 479.5f}), E::mouseButtonDown(4, {0.5f, 479.5f}),
                                             E::mouseMove({100.5f, 479.5f})}));
  EXPECT_TRUE(forwarded_.empty());
}

TEST_F(SdlInputSourceTest, FingersGetTheLowestFreeIndexAndPixelPositions) {
  finger(SDL_FINGERDOWN, 1001, 0.25f, 0.75f);
  finger(SDL_FINGERDOWN, 77, 0.5f, 0.5f);
  finger(SDL_FINGERMOTION, 1001, 0.5f, 0.25f);
  finger(SDL_FINGERUP, 1001, 0.5f, 0.25f);
  finger(SDL_FINGERDOWN, 55, 0.f, 0.f);  // takes the index 1001 left
  finger(SDL_FINGERMOTION, 9999, 0.f, 0.f);  // never seen going down
  finger(SDL_FINGERDOWN, 1, 0.f, 0.f, SDL_MOUSE_TOUCHID);  // made up from the mouse: dropped
  finger(SDL_FINGERUP, 77, 1.f, 1.f);
  EXPECT_EQ(poll(), (std::vector<InputEvent>{E::touchBegin(0, {160, 120}), E::touchBegin(1, {320, 240}),
                                             E::touchMove(0, {320, 360}), E::touchEnd(0, {320, 360}),
                                             E::touchBegin(0, {0, 480}), E::touchEnd(1, {640, 0})}));

  // Past the fingers we follow the rest are ignored until one lifts.
  for (int f = 0; f < SdlInputSource::maxFingers; ++f) finger(SDL_FINGERDOWN, 100 + f, 0.5f, 0.5f);
  finger(SDL_FINGERUP, 100, 0.5f, 0.5f);
  finger(SDL_FINGERDOWN, 500, 0.5f, 0.5f);
  const std::vector<InputEvent>& out = poll();
  ASSERT_EQ(out.size(), static_cast<std::size_t>(SdlInputSource::maxFingers) + 1);
  EXPECT_EQ(out[SdlInputSource::maxFingers - 2], E::touchBegin(9, {320, 240}));  // 55 still holds index 0
  EXPECT_EQ(out[SdlInputSource::maxFingers - 1], E::touchEnd(1, {320, 240}));
  EXPECT_EQ(out[SdlInputSource::maxFingers], E::touchBegin(1, {320, 240}));
}

TEST_F(SdlInputSourceTest, FocusMinimiseAndQuit) {
  windowEvent(SDL_WINDOWEVENT_FOCUS_LOST);
  windowEvent(SDL_WINDOWEVENT_FOCUS_LOST);
  windowEvent(SDL_WINDOWEVENT_FOCUS_GAINED);
  windowEvent(SDL_WINDOWEVENT_SIZE_CHANGED);
  windowEvent(SDL_WINDOWEVENT_MINIMIZED);
  windowEvent(SDL_WINDOWEVENT_RESTORED);
  windowEvent(SDL_WINDOWEVENT_RESTORED);  // un-maximising restores too: not a second resume
  plain(SDL_APP_WILLENTERBACKGROUND);
  plain(SDL_APP_DIDENTERFOREGROUND);
  EXPECT_EQ(poll(), (std::vector<InputEvent>{E::focusLost(), E::focusGained(), E::pause(), E::resume(), E::pause(),
                                             E::resume()}));
  EXPECT_EQ(forwarded_, (std::vector<Uint32>{SDL_WINDOWEVENT, SDL_WINDOWEVENT, SDL_WINDOWEVENT, SDL_WINDOWEVENT,
                                             SDL_WINDOWEVENT, SDL_WINDOWEVENT, SDL_WINDOWEVENT,
                                             SDL_APP_WILLENTERBACKGROUND, SDL_APP_DIDENTERFOREGROUND}));
  EXPECT_FALSE(source_->quitRequested());
  plain(SDL_QUIT);
  EXPECT_TRUE(poll().empty());
  EXPECT_TRUE(source_->quitRequested());
  EXPECT_EQ(forwarded_.size(), 9u);
}

TEST_F(SdlInputSourceTest, FocusLossForgetsHeldFingersSoTheyStartAfresh) {
  finger(SDL_FINGERDOWN, 5, 0.5f, 0.5f);
  windowEvent(SDL_WINDOWEVENT_FOCUS_LOST);
  finger(SDL_FINGERUP, 5, 0.5f, 0.5f);  // Input already cancelled it
  windowEvent(SDL_WINDOWEVENT_FOCUS_GAINED);
  finger(SDL_FINGERDOWN, 6, 0.5f, 0.5f);
  EXPECT_EQ(poll(), (std::vector<InputEvent>{E::touchBegin(0, {320, 240}), E::focusLost(), E::focusGained(),
                                             E::touchBegin(0, {320, 240})}));
}

/// A virtual game controller that SDL reports through its GameController API.
class VirtualPad {
 public:
  VirtualPad() {
    SDL_VirtualJoystickDesc d;
    SDL_zero(d);
    d.version = SDL_VIRTUAL_JOYSTICK_DESC_VERSION;
    d.type = SDL_JOYSTICK_TYPE_GAMECONTROLLER;
    d.naxes = SDL_CONTROLLER_AXIS_MAX;
    d.nbuttons = SDL_CONTROLLER_BUTTON_MAX;
    d.name = "test pad";
    const int index = SDL_JoystickAttachVirtualEx(&d);
    if (index >= 0) {
      joystick_ = SDL_JoystickOpen(index);
      id_ = SDL_JoystickInstanceID(joystick_);
    }
  }
  ~VirtualPad() { detach(); }
  void detach() {
    if (!joystick_) return;
    SDL_JoystickClose(joystick_);
    joystick_ = nullptr;
    for (int i = 0; i < SDL_NumJoysticks(); ++i) {
      if (SDL_JoystickGetDeviceInstanceID(i) == id_) SDL_JoystickDetachVirtual(i);
    }
  }
  bool ok() const { return joystick_ != nullptr; }
  SDL_JoystickID id() const { return id_; }
  void button(SDL_GameControllerButton b, bool down) { SDL_JoystickSetVirtualButton(joystick_, b, down ? 1 : 0); }
  void axis(SDL_GameControllerAxis a, std::int16_t v) { SDL_JoystickSetVirtualAxis(joystick_, a, v); }

 private:
  SDL_Joystick* joystick_ = nullptr;
  SDL_JoystickID id_ = -1;
};

TEST_F(SdlInputSourceTest, ControllersHotPlugAndTheOneUsedLastIsReported) {
  VirtualPad first, second;
  ASSERT_TRUE(first.ok() && second.ok()) << SDL_GetError();
  EXPECT_TRUE(poll().empty());  // plugging in is not using
  EXPECT_EQ(source_->connectedGamepads(), 2);
  EXPECT_FALSE(source_->hasCurrentGamepad());

  first.button(SDL_CONTROLLER_BUTTON_A, true);
  first.axis(SDL_CONTROLLER_AXIS_LEFTX, 32767);
  // SDL reports one update's axes and buttons in an order of its own.
  EXPECT_THAT(poll(), ::testing::UnorderedElementsAre(E::gamepadButtonDown(GamepadButton::A),
                                                      E::gamepadAxis(GamepadAxis::LeftX, 1.f)));
  EXPECT_EQ(source_->currentGamepad(), first.id());

  second.axis(SDL_CONTROLLER_AXIS_LEFTY, 3000);  // resting noise does not take over
  EXPECT_TRUE(poll().empty());
  EXPECT_EQ(source_->currentGamepad(), first.id());

  second.button(SDL_CONTROLLER_BUTTON_B, true);
  const std::vector<InputEvent> switched = poll();
  EXPECT_EQ(source_->currentGamepad(), second.id());
  // What the first held is let go, then the second's whole state is reported, its stick included.
  const std::vector<InputEvent> expected{E::gamepadButtonUp(GamepadButton::A), E::gamepadAxis(GamepadAxis::LeftX, 0.f),
                                         E::gamepadAxis(GamepadAxis::LeftY, -3000.f / 32767.f),
                                         E::gamepadButtonDown(GamepadButton::B)};
  EXPECT_EQ(switched, expected);

  first.button(SDL_CONTROLLER_BUTTON_A, false);  // the old one's releases: already reported
  first.axis(SDL_CONTROLLER_AXIS_LEFTX, 0);
  first.axis(SDL_CONTROLLER_AXIS_TRIGGERRIGHT, 32767);  // and it takes over again by a trigger
  EXPECT_EQ(poll(), (std::vector<InputEvent>{E::gamepadButtonUp(GamepadButton::B),
                                             E::gamepadAxis(GamepadAxis::LeftY, 0.f),
                                             E::gamepadAxis(GamepadAxis::RightTrigger, 1.f)}));

  first.detach();  // unplugging the current one releases what it held
  EXPECT_EQ(poll(), (std::vector<InputEvent>{E::gamepadAxis(GamepadAxis::RightTrigger, 0.f)}));
  EXPECT_EQ(source_->connectedGamepads(), 1);
  EXPECT_FALSE(source_->hasCurrentGamepad());
}

TEST_F(SdlInputSourceTest, AControllersMotionSensorTiltsAndUnpluggingItLevelsTheTilt) {
  VirtualPad pad, other;
  ASSERT_TRUE(pad.ok() && other.ok()) << SDL_GetError();
  poll();
  auto sensor = [](SDL_JoystickID which, SDL_SensorType type, float x, float y, float z) {
    SDL_Event e{};
    e.type = SDL_CONTROLLERSENSORUPDATE;
    e.csensor.which = which;
    e.csensor.sensor = type;
    e.csensor.data[0] = x;
    e.csensor.data[1] = y;
    e.csensor.data[2] = z;
    push(e);
  };
  const float g = SDL_STANDARD_GRAVITY;
  sensor(pad.id(), SDL_SENSOR_ACCEL, 0, g, 0);
  sensor(pad.id(), SDL_SENSOR_GYRO, 1, 2, 3);             // turn rates: not a tilt
  sensor(pad.id(), SDL_SENSOR_ACCEL, -g / 2, g * 0.8660254f, 0);  // the last reading of the poll is handed on
  std::vector<InputEvent> got = poll();
  ASSERT_EQ(got.size(), 1u);
  EXPECT_NEAR((got[0].acceleration - Vector3{0.5f, 0, -0.8660254f}).magnitude(), 0.f, 1e-5f);

  pad.button(SDL_CONTROLLER_BUTTON_A, true);  // `pad` is now the controller in use
  poll();
  sensor(other.id(), SDL_SENSOR_ACCEL, g, 0, 0);
  EXPECT_TRUE(poll().empty()) << "a controller lying on the desk does not steer";

  pad.detach();
  got = poll();
  EXPECT_NE(std::find(got.begin(), got.end(), E::accelerometer({0, 0, -1})), got.end())
      << "unplugged: the tilt goes level instead of staying where it was";
}

TEST_F(SdlInputSourceTest, SteadyStatePollsDoNotAllocate) {
  auto frame = [this](int i) {
    key(i % 2 ? SDL_KEYUP : SDL_KEYDOWN, SDL_SCANCODE_W);
    mouseButton(i % 2 ? SDL_MOUSEBUTTONUP : SDL_MOUSEBUTTONDOWN, SDL_BUTTON_LEFT, i, i);
    finger(i % 2 ? SDL_FINGERUP : SDL_FINGERDOWN, 42, 0.5f, 0.5f);
    windowEvent(i % 2 ? SDL_WINDOWEVENT_FOCUS_GAINED : SDL_WINDOWEVENT_FOCUS_LOST);
    poll();
  };
  for (int i = 0; i < 10; ++i) frame(i);
  const long before = test::allocationCount();
  for (int i = 0; i < 100; ++i) frame(i);
  EXPECT_EQ(test::allocationCount() - before, 0);
  EXPECT_FALSE(events_.empty());
}

}  // namespace
}  // namespace rv
