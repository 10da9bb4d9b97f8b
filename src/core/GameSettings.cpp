#include "core/GameSettings.h"

#include <algorithm>
#include <charconv>

#include "core/ControlBindings.h"
#include "core/GameData.h"
#include "platform/prefs/PrefsStore.h"

namespace rivora {
namespace {

using K = GameSettings::Kind;

GameSettings::Key number(const char* name, int min, int max, int def, const char* page, const char* about) {
  return GameSettings::Key{name, K::Int, min, max, def, {}, {}, page, about};
}

GameSettings::Key flag(const char* name, int def, const char* page, const char* about) {
  return GameSettings::Key{name, K::Choice, 0, 1, def, {"off", "on"}, {}, page, about};
}

GameSettings::Key choice(const char* name, std::vector<std::string> names, int def, const char* page,
                         const char* about) {
  const int max = static_cast<int>(names.size()) - 1;
  return GameSettings::Key{name, K::Choice, 0, max, def, std::move(names), {}, page, about};
}

GameSettings::Key text(const char* name, const char* def, const char* page, const char* about) {
  return GameSettings::Key{name, K::Text, 0, 0, 0, {}, def, page, about};
}

bool parseInt(std::string_view s, int& out) {
  if (s.empty()) return false;
  const char* end = s.data() + s.size();
  auto [p, ec] = std::from_chars(s.data(), end, out);
  return ec == std::errc() && p == end;
}

// A sentinel no valid text equals: a key holding an int reads as this when read as text.
const std::string& notText() {
  static const std::string s = "\x01";
  return s;
}

bool validText(const GameSettings::Key& key, const std::string& value) {
  if (key.name == GameSettings::RESOLUTION) {
    int w = 0, h = 0;
    return GameSettings::parseResolution(value, w, h);
  }
  return value.size() <= 200;
}

}  // namespace

const std::vector<GameSettings::Key>& GameSettings::keys() {
  // Defaults keep the game as it plays without any setting: full volumes, the input layer's steering, a window
  // with vsync at full render scale, and the highest preset (what the game draws without presets) until the
  // automatic choice has measured this machine.
  static const std::vector<Key> rows = {
      number(MASTER_VOLUME, 0, 100, 100, "Sound", "every sound, percent"),
      number(MUSIC_VOLUME, 0, 100, 100, "Sound", "music, percent of the master volume (the music switch still silences it)"),
      number(EFFECTS_VOLUME, 0, 100, 100, "Sound", "effects and engines, percent of the master volume (the sound switch still silences them)"),
      flag(RUMBLE, 1, "Controls", "a game controller's rumble on a crash, a hard landing and a bump"),
      number(STEER_SENSITIVITY, 25, 400, 100, "Controls", "how fast steering keys build up and ease back, percent"),
      number(STEER_DEAD_ZONE, 0, 60, 19, "Controls", "the steering stick's dead zone, percent of its travel"),
      choice(WINDOW_MODE, {"window", "borderless", "fullscreen"}, Window, "Display", "window, borderless full screen or full screen"),
      text(RESOLUTION, "", "Display", "WIDTHxHEIGHT of the window or full screen; empty: the desktop's (full screen) or the default window"),
      number(RENDER_SCALE, 50, 100, 100, "Display", "the 3D view's resolution, percent of the window's"),
      flag(VSYNC, 1, "Display", "frames paced by the display"),
      choice(QUALITY, {"low", "medium", "high", "auto"}, Auto, "Display", "the quality preset, or auto: the one measured to hold 60 fps here"),
      choice(AUTO_PRESET, {"low", "medium", "high"}, High, "Display", "the preset the measurement chose (written by the game)"),
      number(AUTO_RENDER_SCALE, 50, 100, 100, "Display", "the render scale the measurement chose, percent (written by the game)"),
      text(AUTO_DRIVER, "", "Display", "the graphics driver the measurement ran on; another one measures again (written by the game)"),
      flag(DYNAMIC_SCALE, 1, "Display", "during a race, lower the render scale while frames take over 16.7 ms"),
      flag(FRAME_GRAPH, 0, "Display", "the frame-time graph (F3 toggles it)"),
      number(HUD_SCALE, 75, 150, 100, "Comfort", "the race HUD's size, percent"),
      choice(PALETTE, {"standard", "contrast"}, 0, "Comfort", "colours of the minimap and position markers"),
      number(CAMERA_SHAKE, 0, 100, 100, "Comfort", "camera shake, percent"),
      number(MOTION_BLUR, 0, 100, 100, "Comfort", "speed effects (the camera's widening with speed), percent"),
      flag(SKIP_SEEN, 0, "Comfort", "a tap skips the rider introduction and the results' count-up once seen"),
      flag(GHOSTS, 1, "Comfort", "the record run's ghost bike in races"),
      flag(VR_FLAT_VIEW, 0, "Display", "the VR ride drawn as one flat view instead of two eyes"),
  };
  return rows;
}

const GameSettings::Key* GameSettings::key(std::string_view name) {
  for (const Key& k : keys())
    if (k.name == name) return &k;
  return nullptr;
}

bool GameSettings::valid(const rv::PrefsStore& store, const Key& key) {
  if (!store.hasKey(key.name)) return true;
  if (key.kind == Kind::Text) {
    const std::string v = store.getString(key.name, notText());
    return v != notText() && validText(key, v);
  }
  const int sentinel = key.min - 1;  // ints read as this when the key holds text
  const int v = store.getInt(key.name, sentinel);
  if (v == sentinel && store.getString(key.name, notText()) != notText()) return false;
  return v >= key.min && v <= key.max;
}

int GameSettings::getInt(const rv::PrefsStore* store, std::string_view name) {
  const Key* k = key(name);
  if (!k) return 0;
  if (!store || !valid(*store, *k) || k->kind == Kind::Text) return k->defaultValue;
  return store->getInt(k->name, k->defaultValue);
}

std::string GameSettings::getText(const rv::PrefsStore* store, std::string_view name) {
  const Key* k = key(name);
  if (!k) return {};
  if (!store || !valid(*store, *k) || k->kind != Kind::Text) return k->defaultText;
  return store->getString(k->name, k->defaultText);
}

int GameSettings::getInt(std::string_view name) { return getInt(GameData::plainStore(), name); }
std::string GameSettings::getText(std::string_view name) { return getText(GameData::plainStore(), name); }

std::vector<std::string> GameSettings::damagedKeys(const rv::PrefsStore& store) {
  std::vector<std::string> out;
  for (const Key& k : keys())
    if (!valid(store, k)) out.push_back(k.name);
  ControlBindings scratch;
  for (std::string& k : scratch.load(store)) out.push_back(std::move(k));
  return out;
}

bool GameSettings::parseValue(const Key& key, std::string_view typed, int& number, std::string& textOut,
                              std::string& error) {
  if (key.kind == Kind::Text) {
    if (!validText(key, std::string(typed))) {
      error = "\"" + std::string(typed) + "\" is not a value of " + key.name;
      if (key.name == RESOLUTION) error += " (WIDTHxHEIGHT, or nothing for the desktop's size)";
      return false;
    }
    textOut = std::string(typed);
    return true;
  }
  for (std::size_t i = 0; i < key.choices.size(); ++i) {
    if (typed == key.choices[i]) {
      number = static_cast<int>(i);
      return true;
    }
  }
  int v = 0;
  if (!parseInt(typed, v) || v < key.min || v > key.max) {
    error = "\"" + std::string(typed) + "\" is not a value of " + key.name + " (";
    if (!key.choices.empty()) {
      for (std::size_t i = 0; i < key.choices.size(); ++i) error += (i ? ", " : "") + key.choices[i];
    } else {
      error += std::to_string(key.min) + ".." + std::to_string(key.max);
    }
    error += ")";
    return false;
  }
  number = v;
  return true;
}

std::string GameSettings::describe(const rv::PrefsStore* store, const Key& key) {
  if (key.kind == Kind::Text) return getText(store, key.name);
  const int v = getInt(store, key.name);
  if (key.kind == Kind::Choice && v >= 0 && static_cast<std::size_t>(v) < key.choices.size())
    return key.choices[static_cast<std::size_t>(v)];
  return std::to_string(v);
}

void GameSettings::setInt(rv::PrefsStore& store, std::string_view name, int value) {
  const Key* k = key(name);
  if (!k || k->kind == Kind::Text) return;
  store.setInt(k->name, std::clamp(value, k->min, k->max));
}

void GameSettings::setText(rv::PrefsStore& store, std::string_view name, const std::string& value) {
  const Key* k = key(name);
  if (!k || k->kind != Kind::Text || !validText(*k, value)) return;
  store.setString(k->name, value);
}

void GameSettings::resetAll(rv::PrefsStore& store) {
  for (const Key& k : keys())
    if (k.name != AUTO_PRESET && k.name != AUTO_RENDER_SCALE && k.name != AUTO_DRIVER) store.deleteKey(k.name);
  for (const ControlBindings::Control& c : ControlBindings::controls()) {
    store.deleteKey(ControlBindings::storeKey(c, ControlBindings::Device::Keyboard));
    store.deleteKey(ControlBindings::storeKey(c, ControlBindings::Device::Pad));
  }
}

bool GameSettings::parseResolution(std::string_view text, int& width, int& height) {
  width = height = 0;
  if (text.empty()) return true;
  const std::size_t x = text.find('x');
  if (x == std::string_view::npos) return false;
  if (!parseInt(text.substr(0, x), width) || !parseInt(text.substr(x + 1), height)) return false;
  const bool ok = width >= 320 && width <= 16384 && height >= 240 && height <= 16384;
  if (!ok) width = height = 0;
  return ok;
}

}  // namespace rivora
