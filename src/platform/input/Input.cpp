#include "platform/input/Input.h"

#include <algorithm>
#include <cassert>
#include <cmath>

#include "platform/core/Log.h"
#include "platform/core/MathUtil.h"

namespace rv {
namespace {

bool isLive(const Touch& t) { return t.phase != TouchPhase::Ended && t.phase != TouchPhase::Canceled; }

/// Of two axis readings, the one further from 0 (the first on a tie).
float larger(float a, float b) { return std::fabs(b) > std::fabs(a) ? b : a; }

float applyDeadZone(float v, float deadZone) {
  const float m = std::fabs(v);
  if (m <= deadZone || deadZone >= 1.f) return 0.f;
  return MathUtil::sign(v) * std::min(1.f, (m - deadZone) / (1.f - deadZone));
}

bool validKey(Key k) { return k != Key::None && static_cast<int>(k) < keyCount; }

}  // namespace

Input::Input() {
  touches_.reserve(16);
  lifecycle_.reserve(8);
  text_.reserve(16);
  bindDefaults();
}

// The table in README.md ("Controls") lists these, and the game's rebinding table (ControlBindings) starts from the
// same; keep the three in step. On the bike "Vertical" is throttle (+) and
// brake / reverse (-), "Jump" the rear brake, "Fire1" the boost and "Fire3" the clutch (read, not used).
void Input::bindDefaults() {
  bindAxis("Horizontal", {.negativeKeys = {Key::LeftArrow, Key::A},
                          .positiveKeys = {Key::RightArrow, Key::D},
                          .stick = GamepadAxis::LeftX});
  bindAxis("Vertical", {.negativeKeys = {Key::DownArrow, Key::S},
                        .positiveKeys = {Key::UpArrow, Key::W},
                        .stick = GamepadAxis::LeftY,
                        .positiveTrigger = GamepadAxis::RightTrigger,
                        .negativeTrigger = GamepadAxis::LeftTrigger});
  bindButton("Jump", {.keys = {Key::Space}, .gamepadButtons = {GamepadButton::B}});
  bindButton("Fire1", {.keys = {Key::LeftShift}, .gamepadButtons = {GamepadButton::A, GamepadButton::RightShoulder}});
  bindButton("Fire3", {.keys = {Key::LeftControl}, .gamepadButtons = {GamepadButton::X}});
  // Pause (besides the back key), the race camera's next view and the look back while held.
  bindButton("Pause", {.keys = {Key::P}});
  bindButton("Camera", {.keys = {Key::V}, .gamepadButtons = {GamepadButton::Y}});
  bindButton("LookBack", {.keys = {Key::B}, .gamepadButtons = {GamepadButton::LeftShoulder}});
  back_ = NamedButton{"back", {.keys = {Key::Escape}, .gamepadButtons = {GamepadButton::Back, GamepadButton::Start}}};
}

bool Input::rumble(float low, float high, float seconds) const {
  if (!rumbleTarget_) return false;
  auto unit = [](float v) { return std::isfinite(v) ? std::clamp(v, 0.f, 1.f) : 0.f; };
  const float s = std::isfinite(seconds) ? std::clamp(seconds, 0.f, 2.f) : 0.f;
  if (s <= 0.f || (unit(low) <= 0.f && unit(high) <= 0.f)) return false;
  return rumbleTarget_->rumble(unit(low), unit(high), s);
}

// ---- the frame ----

void Input::beginFrame(float unscaledDeltaTime) {
  dt_ = std::isfinite(unscaledDeltaTime) && unscaledDeltaTime > 0.f ? unscaledDeltaTime : 0.f;
  auto clear = [](auto& flags) {
    for (Flags& f : flags) f.down = f.up = false;
  };
  clear(keys_);
  clear(mouse_);
  clear(padButtons_);
  clear(padAxisButtons_);
  lifecycle_.clear();
  text_.clear();

  std::erase_if(touches_, [](const TouchSlot& s) { return !isLive(s.touch); });
  for (TouchSlot& s : touches_) {
    s.touch.deltaPosition = {};
    if (s.endPending) {
      s.touch.phase = s.pendingPhase;
      s.endPending = false;
    } else {
      s.touch.phase = TouchPhase::Stationary;
    }
  }
}

void Input::handle(const InputEvent& e) {
  using T = InputEvent::Type;
  switch (e.type) {
    case T::KeyDown:
    case T::KeyUp:
      if (!validKey(e.key)) {
        Log::warning("input: key event with no valid key (", static_cast<int>(e.key), ") dropped");
        return;
      }
      if (e.type == T::KeyDown) {
        press(keys_[static_cast<std::size_t>(e.key)]);
      } else {
        release(keys_[static_cast<std::size_t>(e.key)]);
      }
      return;

    case T::MouseButtonDown:
    case T::MouseButtonUp: {
      mousePosition_ = e.position;
      if (e.index < 0 || e.index >= mouseButtonCount) return;  // buttons beyond the side buttons are not read
      Flags& f = mouse_[static_cast<std::size_t>(e.index)];
      const bool down = e.type == T::MouseButtonDown;
      const bool changed = down ? press(f) : release(f);
      if (changed && e.index == 0 && mouseTouch_) {
        if (down) {
          beginTouch(0, e.position);
        } else {
          endTouch(0, e.position, TouchPhase::Ended);
        }
      }
      return;
    }

    case T::MouseMove:
      mousePosition_ = e.position;
      if (mouseTouch_ && mouse_[0].held) moveTouch(0, e.position);
      return;

    case T::TouchBegin:
    case T::TouchMove:
    case T::TouchEnd:
    case T::TouchCancel:
      handleTouch(e);
      return;

    case T::GamepadAxisMove: {
      if (e.index < 0 || e.index >= gamepadAxisCount) {
        Log::warning("input: gamepad axis ", e.index, " out of range; dropped");
        return;
      }
      const float v = std::isfinite(e.value) ? MathUtil::clamp(e.value, -1.f, 1.f) : 0.f;
      const auto i = static_cast<std::size_t>(e.index);
      padAxes_[i] = v;
      if (v > axisButtonThreshold) {
        press(padAxisButtons_[i]);
      } else {
        release(padAxisButtons_[i]);
      }
      return;
    }

    case T::GamepadButtonDown:
    case T::GamepadButtonUp: {
      if (e.index < 0 || e.index >= gamepadButtonCount) {
        Log::warning("input: gamepad button ", e.index, " out of range; dropped");
        return;
      }
      Flags& f = padButtons_[static_cast<std::size_t>(e.index)];
      if (e.type == T::GamepadButtonDown) {
        press(f);
      } else {
        release(f);
      }
      return;
    }

    case T::Accelerometer: {
      const Vector3& a = e.acceleration;
      if (!std::isfinite(a.x) || !std::isfinite(a.y) || !std::isfinite(a.z)) return;
      acceleration_ = a;
      sensorSeen_ = true;
      return;
    }

    case T::FocusGained:
      focus_ = true;
      lifecycle_.push_back(e);
      return;
    case T::FocusLost:
      focus_ = false;
      releaseAll();
      lifecycle_.push_back(e);
      return;
    case T::Pause:
      paused_ = true;
      releaseAll();
      lifecycle_.push_back(e);
      return;
    case T::Resume:
      paused_ = false;
      lifecycle_.push_back(e);
      return;
    case T::TextInput:
    case T::TextKey:
      text_.push_back(e);
      return;
  }
}

void Input::endEvents() {
  for (NamedAxis& a : axes_) updateAxis(a);
  for (NamedButton& b : buttons_) updateButton(b);
  updateButton(back_);

  if (!sensorSeen_) {
    float x = 0.f;
    if (tiltKeys_) {
      const float target = (getKey(Key::E) ? tiltKeyG : 0.f) - (getKey(Key::Q) ? tiltKeyG : 0.f);
      tiltKeyX_ += (target - tiltKeyX_) * (1.f - std::exp(-dt_ / tiltKeySeconds));
      if (std::fabs(target - tiltKeyX_) <= tiltKeySnap) tiltKeyX_ = target;
      x = tiltKeyX_;
    } else {
      const NamedAxis* h = findAxis("Horizontal");
      x = MathUtil::clamp((h ? h->value : 0.f) * emulatedTiltPerAxis, -1.f, 1.f);
    }
    acceleration_ = {x, 0.f, -std::sqrt(1.f - x * x)};
  }
}

void Input::update(float unscaledDeltaTime, std::span<const InputEvent> events) {
  beginFrame(unscaledDeltaTime);
  for (const InputEvent& e : events) handle(e);
  endEvents();
}

void Input::updateAxis(NamedAxis& a) const {
  const AxisBinding& b = a.binding;
  auto anyHeld = [this](const std::vector<Key>& keys) {
    return std::any_of(keys.begin(), keys.end(), [this](Key k) { return getKey(k); });
  };
  const float target = (anyHeld(b.positiveKeys) ? 1.f : 0.f) - (anyHeld(b.negativeKeys) ? 1.f : 0.f);
  if (target != 0.f) {
    if (b.snap && a.keyValue * target < 0.f) a.keyValue = 0.f;
    a.keyValue = MathUtil::moveTowards(a.keyValue, target, b.sensitivity * dt_);
  } else {
    a.keyValue = MathUtil::moveTowards(a.keyValue, 0.f, b.gravity * dt_);
  }
  auto pad = [&](const std::optional<GamepadAxis>& axis, float lo) {
    if (!axis) return 0.f;
    return applyDeadZone(std::max(lo, padAxes_[static_cast<std::size_t>(*axis)]), b.deadZone);
  };
  const float stick = pad(b.stick, -1.f);
  const float triggers = pad(b.positiveTrigger, 0.f) - pad(b.negativeTrigger, 0.f);
  float padValue = larger(stick, triggers);
  if (!b.positivePad.empty() || !b.negativePad.empty()) {
    auto strongest = [&](const std::vector<PadInput>& side) {
      float v = 0.f;
      for (const PadInput& p : side) {
        const float x = p.button ? (padButtons_[static_cast<std::size_t>(*p.button)].held ? 1.f : 0.f)
                                 : applyDeadZone(std::max(0.f, p.sign * padAxes_[static_cast<std::size_t>(p.axis)]),
                                                 b.deadZone);
        v = std::max(v, x);
      }
      return v;
    };
    padValue = larger(padValue, strongest(b.positivePad) - strongest(b.negativePad));
  }
  a.value = larger(a.keyValue, padValue);
  a.raw = larger(target, padValue);
  a.keys = target;
  a.pad = padValue;
}

void Input::updateButton(NamedButton& nb) const {
  const ButtonBinding& b = nb.binding;
  bool held = false, pressed = false;
  auto take = [&](const Flags& f) {
    held = held || f.held;
    pressed = pressed || f.down;
  };
  for (Key k : b.keys) take(keyFlags(k));
  for (int m : b.mouseButtons) take(mouseFlags(m));
  for (GamepadButton g : b.gamepadButtons) take(padButtons_[static_cast<std::size_t>(g)]);
  for (GamepadAxis g : b.gamepadAxes) take(padAxisButtons_[static_cast<std::size_t>(g)]);
  // Down when the button as a whole starts being held (a second input joining in is not a new press); up when
  // the last input lets go, including a press and release within this one frame.
  nb.flags.held = held;
  nb.flags.down = pressed && !nb.wasHeld;
  nb.flags.up = !held && (nb.wasHeld || pressed);
  nb.wasHeld = held;
}

// ---- keyboard and mouse ----

bool Input::press(Flags& f) {
  if (f.held) return false;  // key repeat, or a down we already saw
  f.held = true;
  f.down = true;
  return true;
}

bool Input::release(Flags& f) {
  if (!f.held) return false;
  f.held = false;
  f.up = true;
  return true;
}

const Input::Flags& Input::noFlags() {
  static const Flags none;
  return none;
}

const Input::Flags& Input::keyFlags(Key key) const {
  const int i = static_cast<int>(key);
  return i >= 0 && i < keyCount ? keys_[static_cast<std::size_t>(i)] : noFlags();
}

const Input::Flags& Input::mouseFlags(int button) const {
  return button >= 0 && button < mouseButtonCount ? mouse_[static_cast<std::size_t>(button)] : noFlags();
}

bool Input::anyKey() const {
  auto held = [](const auto& flags) {
    return std::any_of(flags.begin(), flags.end(), [](const Flags& f) { return f.held; });
  };
  return held(keys_) || held(mouse_) || held(padButtons_);
}

bool Input::anyKeyDown() const {
  auto down = [](const auto& flags) {
    return std::any_of(flags.begin(), flags.end(), [](const Flags& f) { return f.down; });
  };
  return down(keys_) || down(mouse_) || down(padButtons_);
}

void Input::releaseAll() {
  auto releaseEach = [](auto& flags) {
    for (Flags& f : flags) release(f);
  };
  releaseEach(keys_);
  releaseEach(mouse_);
  releaseEach(padButtons_);
  releaseEach(padAxisButtons_);
  padAxes_.fill(0.f);
  for (TouchSlot& s : touches_) {
    if (isLive(s.touch) && !s.endPending) endSlot(s, s.touch.position, TouchPhase::Canceled);
  }
}

// ---- touches ----

const Touch& Input::getTouch(int index) const {
  assert(index >= 0 && index < touchCount() && "getTouch index out of range");
  return touches_[static_cast<std::size_t>(index)].touch;
}

void Input::setMouseTouchEmulation(bool on) {
  if (mouseTouch_ && !on) {
    if (TouchSlot* s = liveTouch(0)) endSlot(*s, s->touch.position, TouchPhase::Canceled);
  }
  mouseTouch_ = on;
}

Input::TouchSlot* Input::liveTouch(int fingerId) {
  for (TouchSlot& s : touches_) {
    if (s.touch.fingerId == fingerId && isLive(s.touch) && !s.endPending) return &s;
  }
  return nullptr;
}

void Input::beginTouch(int fingerId, Vector2 pos) {
  if (TouchSlot* s = liveTouch(fingerId)) {
    // A begin for a finger we think is down: its end went missing. Start over.
    *s = TouchSlot{};
    s->touch = {fingerId, pos, {}, TouchPhase::Began};
    return;
  }
  TouchSlot s;
  s.touch = {fingerId, pos, {}, TouchPhase::Began};
  touches_.push_back(s);
}

void Input::moveTouch(int fingerId, Vector2 pos) {
  TouchSlot* s = liveTouch(fingerId);
  if (!s) return;  // a finger that went down before we could see it
  s->touch.deltaPosition += pos - s->touch.position;
  s->touch.position = pos;
  if (s->touch.phase != TouchPhase::Began) s->touch.phase = TouchPhase::Moved;
}

void Input::endTouch(int fingerId, Vector2 pos, TouchPhase phase) {
  if (TouchSlot* s = liveTouch(fingerId)) endSlot(*s, pos, phase);
}

void Input::endSlot(TouchSlot& s, Vector2 pos, TouchPhase phase) {
  s.touch.deltaPosition += pos - s.touch.position;
  s.touch.position = pos;
  if (s.touch.phase == TouchPhase::Began) {
    s.endPending = true;
    s.pendingPhase = phase;
  } else {
    s.touch.phase = phase;
  }
}

void Input::handleTouch(const InputEvent& e) {
  if (e.index < 0) {
    Log::warning("input: touch event with negative finger ", e.index, " dropped");
    return;
  }
  const int id = e.index + touchFingerIdOffset;
  switch (e.type) {
    case InputEvent::Type::TouchBegin: beginTouch(id, e.position); break;
    case InputEvent::Type::TouchMove: moveTouch(id, e.position); break;
    case InputEvent::Type::TouchEnd: endTouch(id, e.position, TouchPhase::Ended); break;
    case InputEvent::Type::TouchCancel: endTouch(id, e.position, TouchPhase::Canceled); break;
    default: break;
  }
}

// ---- named axes and buttons ----

const Input::NamedAxis* Input::findAxis(std::string_view name) const {
  for (const NamedAxis& a : axes_) {
    if (a.name == name) return &a;
  }
  return nullptr;
}

const Input::NamedButton* Input::findButton(std::string_view name) const {
  for (const NamedButton& b : buttons_) {
    if (b.name == name) return &b;
  }
  return nullptr;
}

void Input::warnUnknown(std::vector<std::string>& warned, const char* kind, std::string_view name) const {
  if (std::find(warned.begin(), warned.end(), name) != warned.end()) return;
  warned.emplace_back(name);
  Log::warning("input: no ", kind, " named '", name, "'; it reads as not pressed");
}

float Input::getAxis(std::string_view name) const {
  if (const NamedAxis* a = findAxis(name)) return a->value;
  warnUnknown(warnedAxes_, "axis", name);
  return 0.f;
}

float Input::getAxisRaw(std::string_view name) const {
  if (const NamedAxis* a = findAxis(name)) return a->raw;
  warnUnknown(warnedAxes_, "axis", name);
  return 0.f;
}

float Input::getAxisKeys(std::string_view name) const {
  if (const NamedAxis* a = findAxis(name)) return a->keys;
  warnUnknown(warnedAxes_, "axis", name);
  return 0.f;
}

float Input::getAxisPad(std::string_view name) const {
  if (const NamedAxis* a = findAxis(name)) return a->pad;
  warnUnknown(warnedAxes_, "axis", name);
  return 0.f;
}

const Input::Flags& Input::buttonFlags(std::string_view name) const {
  if (const NamedButton* b = findButton(name)) return b->flags;
  warnUnknown(warnedButtons_, "button", name);
  return noFlags();
}

bool Input::getButton(std::string_view name) const { return buttonFlags(name).held; }
bool Input::getButtonDown(std::string_view name) const { return buttonFlags(name).down; }
bool Input::getButtonUp(std::string_view name) const { return buttonFlags(name).up; }

void Input::bindAxis(std::string_view name, AxisBinding binding) {
  if (name.empty()) {
    Log::error("input: bindAxis with an empty name ignored");
    return;
  }
  auto dropInvalid = [name](std::vector<Key>& keys) {
    const auto n = std::erase_if(keys, [](Key k) { return !validKey(k); });
    if (n) Log::error("input: axis '", name, "': ", n, " invalid key(s) dropped");
  };
  dropInvalid(binding.negativeKeys);
  dropInvalid(binding.positiveKeys);
  for (std::optional<GamepadAxis>* axis : {&binding.stick, &binding.positiveTrigger, &binding.negativeTrigger}) {
    if (*axis && static_cast<int>(**axis) >= gamepadAxisCount) {
      Log::error("input: axis '", name, "': invalid gamepad axis dropped");
      axis->reset();
    }
  }
  if (!(binding.sensitivity >= 0.f) || !(binding.gravity >= 0.f) || !(binding.deadZone >= 0.f)) {
    Log::error("input: axis '", name, "': sensitivity, gravity and dead zone must be >= 0; defaults used");
    const AxisBinding defaults;
    if (!(binding.sensitivity >= 0.f)) binding.sensitivity = defaults.sensitivity;
    if (!(binding.gravity >= 0.f)) binding.gravity = defaults.gravity;
    if (!(binding.deadZone >= 0.f)) binding.deadZone = defaults.deadZone;
  }
  NamedAxis a{std::string(name), std::move(binding)};
  for (NamedAxis& old : axes_) {
    if (old.name == name) {
      old = std::move(a);
      return;
    }
  }
  axes_.push_back(std::move(a));
}

void Input::bindButton(std::string_view name, ButtonBinding binding) {
  if (name.empty()) {
    Log::error("input: bindButton with an empty name ignored");
    return;
  }
  std::size_t dropped = std::erase_if(binding.keys, [](Key k) { return !validKey(k); });
  dropped += std::erase_if(binding.mouseButtons, [](int m) { return m < 0 || m >= mouseButtonCount; });
  dropped += std::erase_if(binding.gamepadButtons,
                           [](GamepadButton g) { return static_cast<int>(g) >= gamepadButtonCount; });
  dropped += std::erase_if(binding.gamepadAxes, [](GamepadAxis g) { return static_cast<int>(g) >= gamepadAxisCount; });
  if (dropped) Log::error("input: button '", name, "': ", dropped, " invalid input(s) dropped");
  NamedButton b{std::string(name), std::move(binding)};
  for (NamedButton& old : buttons_) {
    if (old.name == name) {
      old = std::move(b);
      return;
    }
  }
  buttons_.push_back(std::move(b));
}

}  // namespace rv
