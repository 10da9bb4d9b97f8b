/*
 * Turns the stored vsync, window mode and resolution into window settings. One overload reads a
 * store, the other opens the settings file of a folder for it, and applyTo passes the result to a
 * window that is already running.
 */
#include "sim/DisplaySettings.h"

#include "core/GameData.h"
#include "core/GameSettings.h"
#include "platform/app/Window.h"
#include "platform/prefs/PlainPrefs.h"

namespace rivora {

RaceView::Settings DisplaySettings::window(const rv::PrefsStore* store) {
  RaceView::Settings s;
  s.vsync = GameSettings::getInt(store, GameSettings::VSYNC) != 0;
  const int mode = GameSettings::getInt(store, GameSettings::WINDOW_MODE);
  s.fullscreen = mode != GameSettings::Window;
  int w = 0, h = 0;
  // A resolution that does not parse, or whose width is not positive, leaves width and height at
  // the defaults of RaceView::Settings.
  const bool sized = GameSettings::parseResolution(GameSettings::getText(store, GameSettings::RESOLUTION), w, h) && w > 0;
  // Full screen proper needs a mode to switch to; without a resolution it is the borderless one.
  s.exclusive = mode == GameSettings::Fullscreen && sized;
  if (sized) {
    s.width = w;
    s.height = h;
  }
  return s;
}

bool DisplaySettings::applyTo(rv::Window& window) {
  const RaceView::Settings s = DisplaySettings::window(GameData::plainStore());
  rv::Window::Settings ws;
  ws.width = s.width;
  ws.height = s.height;
  ws.vsync = s.vsync;
  ws.fullscreen = s.fullscreen;
  ws.exclusive = s.exclusive;
  return window.apply(ws);
}

RaceView::Settings DisplaySettings::window(const std::filesystem::path& saveDir) {
  // The store need only live for this call, since the settings are returned by value.
  const rv::PlainPrefs store(saveDir, "settings.json", rv::PrefsStore::Access::ReadOnly);
  return window(&store);
}

}  // namespace rivora
