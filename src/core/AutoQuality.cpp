#include "core/AutoQuality.h"

#include <cmath>

#include "core/GameSettings.h"
#include "platform/prefs/PrefsStore.h"

namespace rivora {

AutoQuality::Choice AutoQuality::choose(const Measure& measure) {
  Choice last{GameSettings::Low, scales[std::size(scales) - 1], 0.f};
  for (int preset = GameSettings::High; preset >= GameSettings::Low; --preset) {
    for (float scale : scales) {
      const float seconds = measure(preset, scale);
      if (preset == GameSettings::Low && scale == last.scale) last.frameSeconds = seconds;
      if (seconds > 0.f && seconds <= budgetSeconds) return {preset, scale, seconds};
    }
  }
  return last;
}

bool AutoQuality::needsMeasuring(const rv::PrefsStore* store, const std::string& driver) {
  const std::string measuredOn = GameSettings::getText(store, GameSettings::AUTO_DRIVER);
  return measuredOn.empty() || measuredOn != driver;
}

void AutoQuality::store(rv::PrefsStore& store, const Choice& choice, const std::string& driver) {
  GameSettings::setInt(store, GameSettings::AUTO_PRESET, choice.preset);
  GameSettings::setInt(store, GameSettings::AUTO_RENDER_SCALE, static_cast<int>(std::lround(choice.scale * 100.f)));
  GameSettings::setText(store, GameSettings::AUTO_DRIVER, driver.substr(0, 200));
}

}  // namespace rivora
