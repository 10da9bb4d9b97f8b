#include "core/ControlBindings.h"

#include <algorithm>
#include <array>
#include <utility>

#include "platform/prefs/PrefsStore.h"

namespace rivora {
namespace {

using rv::GamepadAxis;
using rv::GamepadButton;
using rv::Key;

constexpr unsigned drive = ControlBindings::modeRace | ControlBindings::modeFreeRide;

// The race's controls keep the input layer's own defaults (README "Controls"); the modes of later parts read theirs
// by these names: free ride's buttons "FreeRideReset", "FreeRideReload", "FreeRideCamera", and the VR ride's axis
// "VRHorizontal" from its two halves.
const std::vector<ControlBindings::Control>& table() {
  static const std::vector<ControlBindings::Control> rows = {
      {"Horizontal-", "Steer left", "Horizontal", -1.f, drive, {Key::LeftArrow, Key::A}, {"leftx-"}},
      {"Horizontal+", "Steer right", "Horizontal", 1.f, drive, {Key::RightArrow, Key::D}, {"leftx+"}},
      {"Vertical+", "Throttle", "Vertical", 1.f, drive, {Key::UpArrow, Key::W}, {"lefty+", "righttrigger"}},
      {"Vertical-", "Brake / reverse", "Vertical", -1.f, drive, {Key::DownArrow, Key::S}, {"lefty-", "lefttrigger"}},
      {"Jump", "Rear brake", "", 0.f, drive, {Key::Space}, {"b"}},
      {"Fire1", "Boost", "", 0.f, drive, {Key::LeftShift}, {"a", "rightshoulder"}},
      {"Fire3", "Clutch", "", 0.f, drive, {Key::LeftControl}, {"x"}},
      {"Pause", "Pause", "", 0.f, drive, {Key::P}, {}},
      {"Camera", "Camera", "", 0.f, ControlBindings::modeRace, {Key::V}, {"y"}},
      {"LookBack", "Look back", "", 0.f, drive, {Key::B}, {"leftshoulder"}},
      {"FreeRideReset", "Upright (free ride)", "", 0.f, ControlBindings::modeFreeRide, {Key::G}, {"dpup"}},
      {"FreeRideReload", "Restart (free ride)", "", 0.f, ControlBindings::modeFreeRide, {Key::R}, {"dpdown"}},
      {"FreeRideCamera", "Camera (free ride)", "", 0.f, ControlBindings::modeFreeRide, {Key::C}, {"y"}},
      {"VRHorizontal-", "Steer left (VR)", "VRHorizontal", -1.f, ControlBindings::modeVr, {Key::A, Key::LeftArrow},
       {"leftx-"}},
      {"VRHorizontal+", "Steer right (VR)", "VRHorizontal", 1.f, ControlBindings::modeVr, {Key::D, Key::RightArrow},
       {"leftx+"}},
  };
  return rows;
}

struct PadName {
  const char* name;
  rv::Input::PadInput input;
};

const std::vector<PadName>& padTable() {
  using P = rv::Input::PadInput;
  static const std::vector<PadName> rows = {
      {"a", P{GamepadButton::A}}, {"b", P{GamepadButton::B}}, {"x", P{GamepadButton::X}}, {"y", P{GamepadButton::Y}},
      {"back", P{GamepadButton::Back}}, {"guide", P{GamepadButton::Guide}}, {"start", P{GamepadButton::Start}},
      {"leftstick", P{GamepadButton::LeftStick}}, {"rightstick", P{GamepadButton::RightStick}},
      {"leftshoulder", P{GamepadButton::LeftShoulder}}, {"rightshoulder", P{GamepadButton::RightShoulder}},
      {"dpup", P{GamepadButton::DpadUp}}, {"dpdown", P{GamepadButton::DpadDown}},
      {"dpleft", P{GamepadButton::DpadLeft}}, {"dpright", P{GamepadButton::DpadRight}},
      {"leftx-", P{{}, GamepadAxis::LeftX, -1.f}}, {"leftx+", P{{}, GamepadAxis::LeftX, 1.f}},
      {"lefty-", P{{}, GamepadAxis::LeftY, -1.f}}, {"lefty+", P{{}, GamepadAxis::LeftY, 1.f}},
      {"rightx-", P{{}, GamepadAxis::RightX, -1.f}}, {"rightx+", P{{}, GamepadAxis::RightX, 1.f}},
      {"righty-", P{{}, GamepadAxis::RightY, -1.f}}, {"righty+", P{{}, GamepadAxis::RightY, 1.f}},
      {"lefttrigger", P{{}, GamepadAxis::LeftTrigger, 1.f}}, {"righttrigger", P{{}, GamepadAxis::RightTrigger, 1.f}},
  };
  return rows;
}

bool isTrigger(GamepadAxis a) { return a == GamepadAxis::LeftTrigger || a == GamepadAxis::RightTrigger; }

std::string lower(std::string_view s) {
  std::string out(s);
  for (char& c : out) c = static_cast<char>(c >= 'A' && c <= 'Z' ? c - 'A' + 'a' : c);
  return out;
}

// The name an input is kept under: a key's own name, a pad input's table name (both lower case).
std::string canonical(ControlBindings::Device device, std::string_view input) {
  if (device == ControlBindings::Device::Keyboard) {
    const Key k = rv::keyFromName(input);
    return k == Key::None ? std::string() : std::string(rv::keyName(k));
  }
  const std::string l = lower(input);
  return ControlBindings::padInput(l) ? l : std::string();
}

bool sharesMode(const ControlBindings::Control& a, const ControlBindings::Control& b) { return (a.modes & b.modes) != 0; }

}  // namespace

ControlBindings::ControlBindings() { resetToDefaults(); }

const std::vector<ControlBindings::Control>& ControlBindings::controls() { return table(); }

const ControlBindings::Control* ControlBindings::control(std::string_view name) {
  for (const Control& c : table())
    if (c.name == name) return &c;
  return nullptr;
}

const std::vector<std::string>& ControlBindings::padInputNames() {
  static const std::vector<std::string> names = [] {
    std::vector<std::string> out;
    for (const PadName& p : padTable()) out.emplace_back(p.name);
    return out;
  }();
  return names;
}

std::optional<rv::Input::PadInput> ControlBindings::padInput(std::string_view name) {
  for (const PadName& p : padTable())
    if (name == p.name) return p.input;
  return std::nullopt;
}

bool ControlBindings::bindable(const Control& control, Device device, std::string_view input) {
  const std::string name = canonical(device, input);
  if (name.empty()) return false;
  // Escape is the back key and F3 shows the frame-time graph, in every screen.
  if (device == Device::Keyboard) return rv::keyFromName(name) != Key::Escape && rv::keyFromName(name) != Key::F3;
  if (name == "back" || name == "start") return false;
  const rv::Input::PadInput p = *padInput(name);
  return p.button || !control.axis.empty() || isTrigger(p.axis);
}

std::vector<std::string> ControlBindings::defaultInputs(const Control& control, Device device) {
  if (device == Device::Pad) return control.pad;
  std::vector<std::string> out;
  for (Key k : control.keys) out.emplace_back(rv::keyName(k));
  return out;
}

std::vector<std::string> ControlBindings::inputs(std::size_t row, Device device) const {
  const Binding& b = bindings_[row];
  if (device == Device::Pad) return b.pad;
  std::vector<std::string> out;
  for (Key k : b.keys) out.emplace_back(rv::keyName(k));
  return out;
}

void ControlBindings::setInputs(std::size_t row, Device device, std::vector<std::string> inputs) {
  Binding& b = bindings_[row];
  if (device == Device::Pad) {
    b.pad = std::move(inputs);
    return;
  }
  b.keys.clear();
  for (const std::string& s : inputs) b.keys.push_back(rv::keyFromName(s));
}

const ControlBindings::Binding& ControlBindings::binding(std::string_view control) const {
  static const Binding none;
  const std::vector<Control>& rows = table();
  for (std::size_t i = 0; i < rows.size(); ++i)
    if (rows[i].name == control) return bindings_[i];
  return none;
}

bool ControlBindings::bind(std::string_view controlName, Device device, int slot, std::string_view input,
                           std::vector<Conflict>* conflicts) {
  const std::vector<Control>& rows = table();
  std::size_t row = rows.size();
  for (std::size_t i = 0; i < rows.size(); ++i)
    if (rows[i].name == controlName) row = i;
  if (row == rows.size() || slot < 0 || !bindable(rows[row], device, input)) return false;
  const std::string name = canonical(device, input);
  // The input leaves every other control that could be read with this one.
  for (std::size_t i = 0; i < rows.size(); ++i) {
    if (i == row || !sharesMode(rows[i], rows[row])) continue;
    std::vector<std::string> theirs = inputs(i, device);
    const auto at = std::find(theirs.begin(), theirs.end(), name);
    if (at == theirs.end()) continue;
    theirs.erase(at);
    setInputs(i, device, std::move(theirs));
    if (conflicts) conflicts->push_back(Conflict{rows[i].name, name});
  }
  std::vector<std::string> mine = inputs(row, device);
  mine.erase(std::remove(mine.begin(), mine.end(), name), mine.end());
  const std::size_t at = std::min<std::size_t>(static_cast<std::size_t>(slot), mine.size());
  if (at < mine.size()) {
    mine[at] = name;
  } else if (mine.size() < maxInputs) {
    mine.push_back(name);
  } else {
    mine.back() = name;
  }
  setInputs(row, device, std::move(mine));
  return true;
}

std::vector<ControlBindings::Conflict> ControlBindings::rebind(std::string_view controlName, Device device,
                                                              const std::vector<std::string>& in) {
  std::vector<Conflict> out;
  const std::vector<Control>& rows = table();
  for (std::size_t i = 0; i < rows.size(); ++i)
    if (rows[i].name == controlName) setInputs(i, device, {});
  int slot = 0;
  for (const std::string& s : in) bind(controlName, device, slot++, s, &out);
  return out;
}

void ControlBindings::unbind(std::string_view controlName, Device device, int slot) {
  const std::vector<Control>& rows = table();
  for (std::size_t i = 0; i < rows.size(); ++i) {
    if (rows[i].name != controlName) continue;
    std::vector<std::string> mine = inputs(i, device);
    if (slot >= 0 && static_cast<std::size_t>(slot) < mine.size()) mine.erase(mine.begin() + slot);
    setInputs(i, device, std::move(mine));
  }
}

void ControlBindings::resetToDefaults() {
  bindings_.clear();
  for (const Control& c : table()) bindings_.push_back(Binding{c.keys, c.pad});
}

void ControlBindings::resetToDefaults(std::string_view controlName) {
  const Control* c = control(controlName);
  if (!c) return;
  for (Device d : {Device::Keyboard, Device::Pad}) {
    // Cleared first, so that each default comes back through bind and leaves whoever took it meanwhile.
    const std::vector<Control>& rows = table();
    for (std::size_t i = 0; i < rows.size(); ++i)
      if (rows[i].name == controlName) setInputs(i, d, {});
    int slot = 0;
    for (const std::string& in : defaultInputs(*c, d)) bind(controlName, d, slot++, in);
  }
}

std::vector<std::pair<std::string, std::string>> ControlBindings::conflicts() const {
  std::vector<std::pair<std::string, std::string>> out;
  const std::vector<Control>& rows = table();
  for (std::size_t i = 0; i < rows.size(); ++i)
    for (std::size_t j = i + 1; j < rows.size(); ++j) {
      if (!sharesMode(rows[i], rows[j])) continue;
      for (Device d : {Device::Keyboard, Device::Pad}) {
        const std::vector<std::string> a = inputs(i, d), b = inputs(j, d);
        const bool shared = std::any_of(a.begin(), a.end(), [&](const std::string& s) {
          return std::find(b.begin(), b.end(), s) != b.end();
        });
        if (shared) {
          out.emplace_back(rows[i].name, rows[j].name);
          break;
        }
      }
    }
  return out;
}

std::string ControlBindings::format(const std::vector<std::string>& inputs) {
  std::string out;
  for (const std::string& s : inputs) {
    if (!out.empty()) out += ',';
    out += s;
  }
  return out;
}

bool ControlBindings::parse(const Control& control, Device device, std::string_view text,
                            std::vector<std::string>& out) {
  out.clear();
  std::size_t from = 0;
  while (from <= text.size() && !text.empty()) {
    const std::size_t comma = std::min(text.find(',', from), text.size());
    std::string_view word = text.substr(from, comma - from);
    while (!word.empty() && word.front() == ' ') word.remove_prefix(1);
    while (!word.empty() && word.back() == ' ') word.remove_suffix(1);
    if (!bindable(control, device, word)) return false;
    const std::string name = canonical(device, word);
    if (std::find(out.begin(), out.end(), name) != out.end() || out.size() == maxInputs) return false;
    out.push_back(name);
    from = comma + 1;
  }
  return true;
}

std::string ControlBindings::keysText(const Binding& b) {
  std::vector<std::string> names;
  for (Key k : b.keys) names.emplace_back(rv::keyName(k));
  return format(names);
}

std::string ControlBindings::padText(const Binding& b) { return format(b.pad); }

std::string ControlBindings::storeKey(const Control& control, Device device) {
  return (device == Device::Keyboard ? "keys." : "pad.") + control.name;
}

std::vector<std::string> ControlBindings::load(const rv::PrefsStore& store) {
  resetToDefaults();
  std::vector<std::string> damaged;
  const std::vector<Control>& rows = table();
  for (std::size_t i = 0; i < rows.size(); ++i) {
    for (Device d : {Device::Keyboard, Device::Pad}) {
      const std::string key = storeKey(rows[i], d);
      if (!store.hasKey(key)) continue;
      const std::string none = "\x01";  // no text of a binding: an int under the key reads as this
      const std::string text = store.getString(key, none);
      std::vector<std::string> parsed;
      if (text == none || !parse(rows[i], d, text, parsed)) {
        damaged.push_back(key);
        continue;
      }
      setInputs(i, d, std::move(parsed));
    }
  }
  // A hand-edited file may give one input to two controls: the earlier row keeps it, the later one loses it.
  for (std::size_t i = 0; i < rows.size(); ++i)
    for (std::size_t j = i + 1; j < rows.size(); ++j) {
      if (!sharesMode(rows[i], rows[j])) continue;
      for (Device d : {Device::Keyboard, Device::Pad}) {
        const std::vector<std::string> theirs = inputs(i, d);
        std::vector<std::string> mine = inputs(j, d);
        std::erase_if(mine, [&](const std::string& s) { return std::find(theirs.begin(), theirs.end(), s) != theirs.end(); });
        setInputs(j, d, std::move(mine));
      }
    }
  return damaged;
}

void ControlBindings::save(rv::PrefsStore& store) const {
  const std::vector<Control>& rows = table();
  for (std::size_t i = 0; i < rows.size(); ++i) {
    store.setString(storeKey(rows[i], Device::Keyboard), keysText(bindings_[i]));
    store.setString(storeKey(rows[i], Device::Pad), padText(bindings_[i]));
  }
}

void ControlBindings::applyTo(rv::Input& input, float steerSensitivity, float steerDeadZone) const {
  const std::vector<Control>& rows = table();
  // Axes first: each gathers its two halves.
  std::vector<std::string> axesDone;
  for (std::size_t i = 0; i < rows.size(); ++i) {
    const Control& c = rows[i];
    if (c.axis.empty() || std::find(axesDone.begin(), axesDone.end(), c.axis) != axesDone.end()) continue;
    axesDone.push_back(c.axis);
    rv::Input::AxisBinding a;
    std::vector<std::string> pos, neg;
    for (std::size_t j = 0; j < rows.size(); ++j) {
      if (rows[j].axis != c.axis) continue;
      (rows[j].sign > 0.f ? a.positiveKeys : a.negativeKeys) = bindings_[j].keys;
      (rows[j].sign > 0.f ? pos : neg) = bindings_[j].pad;
    }
    // A stick bound both ways on one axis is the axis's stick, the triggers its triggers, as the input layer has
    // them by default; anything else is read as a plain pad input of its side.
    for (const std::string& p : pos) {
      const rv::Input::PadInput in = *padInput(p);
      if (in.button || isTrigger(in.axis) || in.sign < 0.f || a.stick) continue;
      const bool both = std::any_of(neg.begin(), neg.end(), [&](const std::string& n) {
        const rv::Input::PadInput o = *padInput(n);
        return !o.button && o.axis == in.axis && o.sign < 0.f;
      });
      if (both) a.stick = in.axis;
    }
    auto sort = [&](const std::vector<std::string>& side, bool positive) {
      for (const std::string& p : side) {
        const rv::Input::PadInput in = *padInput(p);
        std::optional<rv::GamepadAxis>& trigger = positive ? a.positiveTrigger : a.negativeTrigger;
        if (!in.button && a.stick && in.axis == *a.stick) continue;
        if (!in.button && isTrigger(in.axis) && !trigger) {
          trigger = in.axis;
          continue;
        }
        (positive ? a.positivePad : a.negativePad).push_back(in);
      }
    };
    sort(pos, true);
    sort(neg, false);
    if (c.axis == "Horizontal") {
      a.sensitivity *= steerSensitivity;
      a.gravity *= steerSensitivity;
      a.deadZone = steerDeadZone;
    }
    input.bindAxis(c.axis, std::move(a));
  }
  for (std::size_t i = 0; i < rows.size(); ++i) {
    const Control& c = rows[i];
    if (!c.axis.empty()) continue;
    rv::Input::ButtonBinding b;
    b.keys = bindings_[i].keys;
    for (const std::string& p : bindings_[i].pad) {
      const rv::Input::PadInput in = *padInput(p);
      if (in.button) {
        b.gamepadButtons.push_back(*in.button);
      } else {
        b.gamepadAxes.push_back(in.axis);
      }
    }
    input.bindButton(c.name, std::move(b));
  }
}

}  // namespace rivora
