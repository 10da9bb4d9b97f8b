/*
 * Turns a replay position into one line of text and puts it on the race's HUD. bar joins two clock
 * texts around a row of cells, and show finds its label by name under the HUD's first child, so
 * repeated calls reuse one label.
 */
#include "sim/ReplayScrubber.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/Transform.h"
#include "platform/ui/UILabel.h"
#include "ui/UIPlay.h"

namespace rivora {

std::string ReplayScrubber::clock(double seconds) {
  char buf[32];
  // Rounded to tenths before it is split, so that a carry reaches the minutes: 59.96 s is 600
  // tenths and reads 1:00.0, not 0:60.0.
  const long tenths = std::lround(std::max(0.0, seconds) * 10.0);
  std::snprintf(buf, sizeof buf, "%ld:%02ld.%ld", tenths / 600, tenths / 10 % 60, tenths % 10);
  return buf;
}

std::string ReplayScrubber::bar(double seconds, double total) {
  // A replay of no length gives an empty bar instead of a division by zero.
  const double part = total > 0.0 ? std::clamp(seconds / total, 0.0, 1.0) : 0.0;
  const int filled = static_cast<int>(std::lround(part * barCells));
  std::string cells(static_cast<std::size_t>(barCells), '-');
  for (int k = 0; k < filled; ++k) cells[static_cast<std::size_t>(k)] = '=';
  // The arrow replaces the last filled cell, and a full bar has none. At half of 16 cells, 8 are
  // filled: seven '=' and the '>'.
  if (filled > 0 && filled < barCells) cells[static_cast<std::size_t>(filled - 1)] = '>';
  return clock(seconds) + " [" + cells + "] " + clock(total);
}

void ReplayScrubber::show(rv::Engine& engine, const std::string& text) {
  UIPlay* hud = UIPlay::instance;
  if (!hud || hud->transform().childCount() == 0) return;
  rv::Transform& panel = *hud->transform().child(0);
  rv::Transform* at = panel.find(objectName);
  rv::UILabel* label = nullptr;
  if (at) {
    label = at->gameObject().getComponent<rv::UILabel>();
  } else {
    rv::GameObject& o = engine.createObject(objectName);
    o.setLayer(panel.gameObject().layer());
    o.transform().setParent(&panel, false);
    // Near the bottom-left corner of the design space (800 x 480 about its centre), clear of the dial.
    o.transform().setLocalPosition({-210.f, -224.f, 0.f});
    label = o.addComponent<rv::UILabel>();
    label->fontSize = 14.f;
    label->depth = 30;
    label->effect = rv::UILabel::Effect::Outline;
  }
  if (label && label->text != text) label->text = text;
}

}  // namespace rivora
