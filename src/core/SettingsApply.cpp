/*
 * Copies the saved settings onto the live input layer, mixer and render scale, overwriting the
 * values there, so a repeated call simply brings them up to date.
 */
#include "core/SettingsApply.h"

#include "core/ControlBindings.h"
#include "core/GameData.h"
#include "core/GameSettings.h"
#include "core/QualityPreset.h"
#include "platform/audio/AudioMix.h"
#include "platform/input/Input.h"
#include "platform/render/RenderScale.h"

namespace rivora {

void SettingsApply::controls(rv::Input& input) {
  ControlBindings bindings;
  // Without a store the bindings stay as constructed, and they are applied whatever `load`
  // returns.
  if (const rv::PrefsStore* store = GameData::plainStore()) (void)bindings.load(*store);
  bindings.applyTo(input, static_cast<float>(GameSettings::getInt(GameSettings::STEER_SENSITIVITY)) / 100.f,
                   static_cast<float>(GameSettings::getInt(GameSettings::STEER_DEAD_ZONE)) / 100.f);
}

void SettingsApply::audio() {
  rv::AudioMix& mix = rv::AudioMix::current();
  // Settings hold whole percentages and the mixer takes fractions: 80 becomes 0.8.
  mix.master = static_cast<float>(GameSettings::getInt(GameSettings::MASTER_VOLUME)) / 100.f;
  mix.music = static_cast<float>(GameSettings::getInt(GameSettings::MUSIC_VOLUME)) / 100.f;
  mix.effects = static_cast<float>(GameSettings::getInt(GameSettings::EFFECTS_VOLUME)) / 100.f;
}

void SettingsApply::display() { rv::RenderScale::current().scale = QualityPreset::currentRenderScale(); }

}  // namespace rivora
