#include "core/QualityPreset.h"

#include <array>

#include "core/GameSettings.h"

namespace rivora {

const QualityPreset& QualityPreset::of(int index) {
  static const std::array<QualityPreset, 3> presets = {{
      {false, 0.25f, false, 0.5f, false},
      {true, 0.5f, true, 0.75f, true},
      {true, 1.f, true, 1.f, true},
  }};
  return presets[static_cast<std::size_t>(index >= GameSettings::Low && index <= GameSettings::High ? index : GameSettings::High)];
}

int QualityPreset::currentIndex() {
  const int q = GameSettings::getInt(GameSettings::QUALITY);
  return q == GameSettings::Auto ? GameSettings::getInt(GameSettings::AUTO_PRESET) : q;
}

float QualityPreset::currentRenderScale() {
  const bool automatic = GameSettings::getInt(GameSettings::QUALITY) == GameSettings::Auto;
  const int percent = GameSettings::getInt(automatic ? GameSettings::AUTO_RENDER_SCALE : GameSettings::RENDER_SCALE);
  return static_cast<float>(percent) / 100.f;
}

}  // namespace rivora
