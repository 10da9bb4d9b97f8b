#include "platform/input/SdlInputSource.h"

#include <algorithm>
#include <cmath>

#include "platform/core/Log.h"
#include "platform/input/InputEvent.h"

namespace rv {
namespace {

// Gamepad.h keeps SDL's game-controller order, so SDL's numbers are ours as they stand.
static_assert(SDL_CONTROLLER_AXIS_LEFTX == static_cast<int>(GamepadAxis::LeftX));
static_assert(SDL_CONTROLLER_AXIS_TRIGGERRIGHT == static_cast<int>(GamepadAxis::RightTrigger));
static_assert(SDL_CONTROLLER_BUTTON_A == static_cast<int>(GamepadButton::A));
static_assert(SDL_CONTROLLER_BUTTON_START == static_cast<int>(GamepadButton::Start));
static_assert(SDL_CONTROLLER_BUTTON_DPAD_RIGHT == static_cast<int>(GamepadButton::DpadRight));

constexpr float axisFullScale = 32767.f;

bool isPadEvent(Uint32 type) { return type >= SDL_JOYAXISMOTION && type < SDL_FINGERDOWN; }

}  // namespace

SdlInputSource::SdlInputSource(SDL_Window* window) : window_(window) {
  pads_.reserve(8);
  sensors_.reserve(2);
  for (Uint32 flag : {Uint32{SDL_INIT_GAMECONTROLLER}, Uint32{SDL_INIT_SENSOR}}) {
    if (SDL_InitSubSystem(flag) == 0) {
      subsystems_ |= flag;
    } else {
      Log::warning("input: ", flag == SDL_INIT_SENSOR ? "sensors" : "game controllers",
                   " unavailable (SDL: ", SDL_GetError(), "); playing without them");
    }
  }
  // Controllers already plugged in arrive as SDL_CONTROLLERDEVICEADDED events at the first poll.
  if (subsystems_ & SDL_INIT_SENSOR) openAccelerometers();
}

SdlInputSource::~SdlInputSource() {
  // After an SDL_Quit elsewhere the handles are already gone; closing them again would free them twice.
  if (SDL_WasInit(SDL_INIT_GAMECONTROLLER)) {
    for (const Pad& p : pads_) SDL_GameControllerClose(p.controller);
  }
  if (SDL_WasInit(SDL_INIT_SENSOR)) {
    for (SDL_Sensor* s : sensors_) SDL_SensorClose(s);
  }
  if (subsystems_) SDL_QuitSubSystem(subsystems_);
}

void SdlInputSource::openAccelerometers() {
  for (int i = 0, n = SDL_NumSensors(); i < n; ++i) {
    if (SDL_SensorGetDeviceType(i) != SDL_SENSOR_ACCEL) continue;
    if (SDL_Sensor* s = SDL_SensorOpen(i)) {
      sensors_.push_back(s);
    } else {
      Log::warning("input: accelerometer ", i, " could not be opened (SDL: ", SDL_GetError(), ")");
    }
  }
}

SDL_JoystickID SdlInputSource::currentGamepad() const {
  return current_ >= 0 ? pads_[static_cast<std::size_t>(current_)].id : -1;
}

bool SdlInputSource::rumble(float low, float high, float seconds) {
  if (current_ < 0) return false;
  SDL_GameController* pad = pads_[static_cast<std::size_t>(current_)].controller;
  if (!pad || !SDL_GameControllerHasRumble(pad)) return false;
  const auto motor = [](float v) { return static_cast<Uint16>(std::lround(v * 65535.f)); };
  return SDL_GameControllerRumble(pad, motor(low), motor(high), static_cast<Uint32>(std::lround(seconds * 1000.f))) == 0;
}

void SdlInputSource::poll(std::vector<InputEvent>& out) {
  SDL_Event e;
  while (SDL_PollEvent(&e)) handle(e, out);
  if (accelPending_) {
    out.push_back(InputEvent::accelerometer(accel_));
    accelPending_ = false;
  }
}

Key SdlInputSource::editingKey(const SDL_Keysym& key) {
  switch (key.scancode) {
    case SDL_SCANCODE_BACKSPACE:
    case SDL_SCANCODE_DELETE:
    case SDL_SCANCODE_LEFT:
    case SDL_SCANCODE_RIGHT:
    case SDL_SCANCODE_HOME:
    case SDL_SCANCODE_END:
    case SDL_SCANCODE_RETURN:
    case SDL_SCANCODE_KP_ENTER: return keyFromScancode(key.scancode);
    default: break;
  }
  if (!(key.mod & KMOD_CTRL)) return Key::None;
  switch (key.sym) {  // shortcuts follow the label on the key, not its place
    case SDLK_a: return Key::A;
    case SDLK_c: return Key::C;
    case SDLK_v: return Key::V;
    case SDLK_x: return Key::X;
    default: return Key::None;
  }
}

void SdlInputSource::handle(const SDL_Event& e, std::vector<InputEvent>& out) {
  switch (e.type) {
    case SDL_QUIT:
      quitRequested_ = true;
      return;

    case SDL_KEYDOWN:
    case SDL_KEYUP:
      if (!e.key.repeat) {
        const Key k = keyFromScancode(e.key.keysym.scancode);
        if (k != Key::None) out.push_back(e.type == SDL_KEYDOWN ? InputEvent::keyDown(k) : InputEvent::keyUp(k));
      }
      // Text fields also get the editing keys with their repeats, and the shortcuts by the key's label.
      if (e.type == SDL_KEYDOWN && SDL_IsTextInputActive()) {
        const Key k = editingKey(e.key.keysym);
        if (k != Key::None)
          out.push_back(InputEvent::textKey(k, (e.key.keysym.mod & KMOD_SHIFT) != 0, (e.key.keysym.mod & KMOD_CTRL) != 0));
      }
      forward(e);
      return;

    case SDL_TEXTINPUT:
      out.push_back(InputEvent::textInput(e.text.text));
      return;

    case SDL_MOUSEMOTION:
      if (e.motion.which == SDL_TOUCH_MOUSEID) return;  // a finger, which arrives as a finger too
      measure(e.motion.windowID);
      out.push_back(InputEvent::mouseMove(windowToPixels(static_cast<float>(e.motion.x), static_cast<float>(e.motion.y),
                                                         windowSize_, drawableSize_)));
      return;

    case SDL_MOUSEBUTTONDOWN:
    case SDL_MOUSEBUTTONUP: {
      if (e.button.which == SDL_TOUCH_MOUSEID) return;
      int button = -1;
      switch (e.button.button) {
        case SDL_BUTTON_LEFT: button = 0; break;
        case SDL_BUTTON_RIGHT: button = 1; break;
        case SDL_BUTTON_MIDDLE: button = 2; break;
        case SDL_BUTTON_X1: button = 3; break;
        case SDL_BUTTON_X2: button = 4; break;
        default: return;
      }
      measure(e.button.windowID);
      const Vector2 pos =
          windowToPixels(static_cast<float>(e.button.x), static_cast<float>(e.button.y), windowSize_, drawableSize_);
      out.push_back(e.type == SDL_MOUSEBUTTONDOWN ? InputEvent::mouseButtonDown(button, pos)
                                                  : InputEvent::mouseButtonUp(button, pos));
      return;
    }

    case SDL_FINGERDOWN:
    case SDL_FINGERMOTION:
    case SDL_FINGERUP:
      handleFinger(e.tfinger, out);
      return;

    case SDL_CONTROLLERDEVICEADDED:
      addPad(e.cdevice.which);  // a device index here
      return;
    case SDL_CONTROLLERDEVICEREMOVED:
      removePad(e.cdevice.which, out);  // an instance id here
      return;

    case SDL_CONTROLLERAXISMOTION: {
      const int i = padIndex(e.caxis.which);
      if (i < 0 || e.caxis.axis >= gamepadAxisCount) return;
      const auto axis = static_cast<SDL_GameControllerAxis>(e.caxis.axis);
      const float v = gamepadAxisValue(axis, e.caxis.value);
      if (i != current_) {
        if (std::fabs(v) < takeOverAxis) return;  // resting noise of a controller nobody holds
        switchTo(i, out);
      }
      reportAxis(e.caxis.axis, v, out);
      return;
    }

    case SDL_CONTROLLERBUTTONDOWN:
    case SDL_CONTROLLERBUTTONUP: {
      const int i = padIndex(e.cbutton.which);
      if (i < 0 || e.cbutton.button >= gamepadButtonCount) return;
      const bool down = e.type == SDL_CONTROLLERBUTTONDOWN;
      if (i != current_) {
        if (!down) return;
        switchTo(i, out);
      }
      reportButton(e.cbutton.button, down, out);
      return;
    }

    case SDL_CONTROLLERSENSORUPDATE: {
      if (e.csensor.sensor != SDL_SENSOR_ACCEL) return;
      const int i = padIndex(e.csensor.which);
      if (i < 0 || (current_ >= 0 && i != current_)) return;  // only the controller in use tilts
      accel_ = accelerationFromControllerSensor(e.csensor.data);
      accelPad_ = e.csensor.which;
      accelPending_ = true;
      return;
    }

    case SDL_SENSORUPDATE: {
      SDL_Sensor* s = SDL_SensorFromInstanceID(e.sensor.which);
      if (!s || SDL_SensorGetType(s) != SDL_SENSOR_ACCEL) return;
      accel_ = accelerationFromSensor(e.sensor.data);
      accelPending_ = true;
      return;
    }

    case SDL_WINDOWEVENT:
      handleWindowEvent(e.window, out);
      forward(e);
      return;

    case SDL_APP_WILLENTERBACKGROUND:
      setPaused(true, out);
      forward(e);
      return;
    case SDL_APP_DIDENTERFOREGROUND:
      setPaused(false, out);
      forward(e);
      return;

    default:
      // Joystick-level events (the controller events above already carry them), controller gyroscopes and touch
      // pads, the mouse wheel: nothing the game reads. Everything else belongs to the window.
      if (isPadEvent(e.type) || e.type == SDL_MOUSEWHEEL) return;
      forward(e);
      return;
  }
}

void SdlInputSource::handleWindowEvent(const SDL_WindowEvent& e, std::vector<InputEvent>& out) {
  switch (e.event) {
    case SDL_WINDOWEVENT_FOCUS_GAINED: setFocus(true, out); break;
    case SDL_WINDOWEVENT_FOCUS_LOST: setFocus(false, out); break;
    case SDL_WINDOWEVENT_MINIMIZED: setPaused(true, out); break;
    case SDL_WINDOWEVENT_RESTORED: setPaused(false, out); break;  // also after un-maximising: once per change
    default: break;
  }
}

void SdlInputSource::setFocus(bool focused, std::vector<InputEvent>& out) {
  if (focused == focused_) return;
  focused_ = focused;
  out.push_back(focused ? InputEvent::focusGained() : InputEvent::focusLost());
  if (!focused) forgetHeld();
}

void SdlInputSource::setPaused(bool paused, std::vector<InputEvent>& out) {
  if (paused == paused_) return;
  paused_ = paused;
  out.push_back(paused ? InputEvent::pause() : InputEvent::resume());
  if (paused) forgetHeld();
}

void SdlInputSource::forgetHeld() {
  reportedButtons_.fill(false);
  reportedAxes_.fill(0.f);
  fingers_.fill(Finger{});
}

// ---- touches ----

void SdlInputSource::handleFinger(const SDL_TouchFingerEvent& e, std::vector<InputEvent>& out) {
  if (e.touchId == SDL_MOUSE_TOUCHID) return;  // the mouse, which arrives as the mouse too
  auto held = std::find_if(fingers_.begin(), fingers_.end(), [&](const Finger& f) {
    return f.down && f.touch == e.touchId && f.finger == e.fingerId;
  });
  int index = held != fingers_.end() ? static_cast<int>(held - fingers_.begin()) : -1;
  if (e.type == SDL_FINGERDOWN && index < 0) {
    auto free = std::find_if(fingers_.begin(), fingers_.end(), [](const Finger& f) { return !f.down; });
    if (free == fingers_.end()) return;  // more fingers than we follow
    *free = {e.touchId, e.fingerId, true};
    index = static_cast<int>(free - fingers_.begin());
  }
  if (index < 0) return;  // a finger that went down before we could see it, or one we do not follow

  measure(e.windowID);
  const Vector2 pos = normalisedToPixels(e.x, e.y, drawableSize_);
  switch (e.type) {
    case SDL_FINGERDOWN: out.push_back(InputEvent::touchBegin(index, pos)); break;
    case SDL_FINGERMOTION: out.push_back(InputEvent::touchMove(index, pos)); break;
    default:
      out.push_back(InputEvent::touchEnd(index, pos));
      fingers_[static_cast<std::size_t>(index)] = Finger{};
      break;
  }
}

void SdlInputSource::measure(Uint32 windowId) {
  SDL_Window* w = window_ ? window_ : SDL_GetWindowFromID(windowId);
  if (!w) {
    windowSize_ = drawableSize_ = {};
    return;
  }
  SDL_GetWindowSize(w, &windowSize_.width, &windowSize_.height);
  SDL_GetWindowSizeInPixels(w, &drawableSize_.width, &drawableSize_.height);
}

// ---- game controllers ----

int SdlInputSource::padIndex(SDL_JoystickID id) const {
  for (std::size_t i = 0; i < pads_.size(); ++i) {
    if (pads_[i].id == id) return static_cast<int>(i);
  }
  return -1;
}

void SdlInputSource::addPad(int deviceIndex) {
  SDL_GameController* c = SDL_GameControllerOpen(deviceIndex);
  if (!c) {
    Log::warning("input: game controller ", deviceIndex, " could not be opened (SDL: ", SDL_GetError(), ")");
    return;
  }
  const SDL_JoystickID id = SDL_JoystickInstanceID(SDL_GameControllerGetJoystick(c));
  if (padIndex(id) >= 0) {
    SDL_GameControllerClose(c);  // opened twice (added while we were starting up): SDL counts the opens
    return;
  }
  pads_.push_back({c, id});
  // A controller with a motion sensor tilts like a phone; SDL sends its readings only once asked to.
  if (SDL_GameControllerHasSensor(c, SDL_SENSOR_ACCEL) &&
      SDL_GameControllerSetSensorEnabled(c, SDL_SENSOR_ACCEL, SDL_TRUE) != 0)
    Log::warning("input: the game controller's accelerometer could not be switched on (SDL: ", SDL_GetError(), ")");
  const char* name = SDL_GameControllerName(c);
  Log::info("input: game controller connected: ", name ? name : "(unnamed)");
}

void SdlInputSource::removePad(SDL_JoystickID id, std::vector<InputEvent>& out) {
  const int i = padIndex(id);
  if (i < 0) return;
  if (i == current_) {
    releasePad(out);
    current_ = -1;
  } else if (i < current_) {
    --current_;
  }
  SDL_GameControllerClose(pads_[static_cast<std::size_t>(i)].controller);
  pads_.erase(pads_.begin() + i);
  if (id == accelPad_) {  // its tilt would stay where the controller left it
    accel_ = {0.f, 0.f, -1.f};
    accelPending_ = true;
    accelPad_ = -1;
  }
}

void SdlInputSource::switchTo(int index, std::vector<InputEvent>& out) {
  if (index == current_) return;
  releasePad(out);
  current_ = index;
  SDL_GameController* c = pads_[static_cast<std::size_t>(index)].controller;
  for (int a = 0; a < gamepadAxisCount; ++a) {
    const auto axis = static_cast<SDL_GameControllerAxis>(a);
    reportAxis(a, gamepadAxisValue(axis, SDL_GameControllerGetAxis(c, axis)), out);
  }
  for (int b = 0; b < gamepadButtonCount; ++b) {
    reportButton(b, SDL_GameControllerGetButton(c, static_cast<SDL_GameControllerButton>(b)) != 0, out);
  }
}

void SdlInputSource::releasePad(std::vector<InputEvent>& out) {
  for (int b = 0; b < gamepadButtonCount; ++b) reportButton(b, false, out);
  for (int a = 0; a < gamepadAxisCount; ++a) reportAxis(a, 0.f, out);
}

void SdlInputSource::reportButton(int button, bool down, std::vector<InputEvent>& out) {
  bool& reported = reportedButtons_[static_cast<std::size_t>(button)];
  if (reported == down) return;
  reported = down;
  const auto b = static_cast<GamepadButton>(button);
  out.push_back(down ? InputEvent::gamepadButtonDown(b) : InputEvent::gamepadButtonUp(b));
}

void SdlInputSource::reportAxis(int axis, float value, std::vector<InputEvent>& out) {
  float& reported = reportedAxes_[static_cast<std::size_t>(axis)];
  if (reported == value) return;
  reported = value;
  out.push_back(InputEvent::gamepadAxis(static_cast<GamepadAxis>(axis), value));
}

// ---- conversions ----

Key SdlInputSource::keyFromScancode(SDL_Scancode code) {
  if (code >= SDL_SCANCODE_A && code <= SDL_SCANCODE_Z) {
    return static_cast<Key>(static_cast<int>(Key::A) + (code - SDL_SCANCODE_A));
  }
  if (code >= SDL_SCANCODE_1 && code <= SDL_SCANCODE_9) {
    return static_cast<Key>(static_cast<int>(Key::Alpha1) + (code - SDL_SCANCODE_1));
  }
  if (code >= SDL_SCANCODE_F1 && code <= SDL_SCANCODE_F12) {
    return static_cast<Key>(static_cast<int>(Key::F1) + (code - SDL_SCANCODE_F1));
  }
  switch (code) {
    case SDL_SCANCODE_0: return Key::Alpha0;
    case SDL_SCANCODE_UP: return Key::UpArrow;
    case SDL_SCANCODE_DOWN: return Key::DownArrow;
    case SDL_SCANCODE_LEFT: return Key::LeftArrow;
    case SDL_SCANCODE_RIGHT: return Key::RightArrow;
    case SDL_SCANCODE_SPACE: return Key::Space;
    case SDL_SCANCODE_RETURN:
    case SDL_SCANCODE_KP_ENTER: return Key::Return;
    case SDL_SCANCODE_DELETE: return Key::Delete;
    case SDL_SCANCODE_HOME: return Key::Home;
    case SDL_SCANCODE_END: return Key::End;
    case SDL_SCANCODE_ESCAPE:
    case SDL_SCANCODE_AC_BACK: return Key::Escape;  // a phone's back button
    case SDL_SCANCODE_BACKSPACE: return Key::Backspace;
    case SDL_SCANCODE_TAB: return Key::Tab;
    case SDL_SCANCODE_LSHIFT: return Key::LeftShift;
    case SDL_SCANCODE_RSHIFT: return Key::RightShift;
    case SDL_SCANCODE_LCTRL: return Key::LeftControl;
    case SDL_SCANCODE_RCTRL: return Key::RightControl;
    case SDL_SCANCODE_LALT: return Key::LeftAlt;
    case SDL_SCANCODE_RALT: return Key::RightAlt;
    default: return Key::None;
  }
}

Vector2 SdlInputSource::windowToPixels(float x, float y, Size window, Size drawable) {
  // Before the window reports a size there is nothing to scale by: pass the coordinates through, flipped
  // about whatever height is known.
  const float sx = window.width > 0 ? static_cast<float>(drawable.width) / static_cast<float>(window.width) : 1.f;
  const float sy = window.height > 0 ? static_cast<float>(drawable.height) / static_cast<float>(window.height) : 1.f;
  const float h = static_cast<float>(drawable.height > 0 ? drawable.height : window.height);
  return {(x + 0.5f) * sx, h - (y + 0.5f) * sy};
}

Vector2 SdlInputSource::normalisedToPixels(float x, float y, Size drawable) {
  return {x * static_cast<float>(drawable.width), (1.f - y) * static_cast<float>(drawable.height)};
}

Vector3 SdlInputSource::accelerationFromSensor(const float metresPerSecond2[3]) {
  const float k = -1.f / SDL_STANDARD_GRAVITY;
  return {metresPerSecond2[0] * k, metresPerSecond2[1] * k, metresPerSecond2[2] * k};
}

Vector3 SdlInputSource::accelerationFromControllerSensor(const float metresPerSecond2[3]) {
  // A controller's "level" is a phone's "flat": its y (out of its face) plays the phone's z, and its z (towards
  // the player) the phone's −y (a phone lying flat has its bottom edge towards the player).
  const float k = -1.f / SDL_STANDARD_GRAVITY;
  return {metresPerSecond2[0] * k, -metresPerSecond2[2] * k, metresPerSecond2[1] * k};
}

float SdlInputSource::gamepadAxisValue(SDL_GameControllerAxis axis, std::int16_t raw) {
  const float v = static_cast<float>(raw) / axisFullScale;
  switch (axis) {
    case SDL_CONTROLLER_AXIS_TRIGGERLEFT:
    case SDL_CONTROLLER_AXIS_TRIGGERRIGHT: return std::clamp(v, 0.f, 1.f);
    case SDL_CONTROLLER_AXIS_LEFTY:
    case SDL_CONTROLLER_AXIS_RIGHTY: return std::clamp(-v, -1.f, 1.f);  // SDL's y points down
    default: return std::clamp(v, -1.f, 1.f);
  }
}

}  // namespace rv
