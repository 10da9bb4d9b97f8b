#include "sound/SoundComponents.h"

#include "platform/resources/ComponentRegistry.h"
#include "platform/resources/FieldReader.h"
#include "sound/AudioController.h"
#include "sound/SoundBikeControl.h"

namespace rivora {

namespace {

void configureSoundBike(SoundBikeControl& s, rv::FieldReader& r) {
  r.read("SwitchGearSound", s.SwitchGearSoundPath);
  r.read("LowCrashSound", s.LowCrashSoundPath);
  r.read("CrashSound", s.CrashSoundPath);
  r.read("IdleSound", s.IdleSoundPath);
  r.read("LowSound", s.LowSoundPath);
  r.read("HighSound", s.HighSoundPath);
  r.readRef("objSoundTemp", s.objSoundTemp);
  r.readRef("objRESRoot", s.objRESRoot);
  r.read("waitAtShifting", s.waitAtShifting);
  if (!(s.waitAtShifting >= 0.f)) r.fail("waitAtShifting", "must be ≥ 0 seconds");
  r.read("releaseGasAtShifting", s.releaseGasAtShifting);
  r.read("gasPedalSensity", s.gasPedalSensity);
  r.read("idSound", s.idSound);
  r.read("isAudioOn", s.isAudioOn);
}

void configureAudioController(AudioController& a, rv::FieldReader& r) {
  r.read("audioSources", a.audioSourcePaths);
  if (a.audioSourcePaths.size() > static_cast<std::size_t>(AudioController::AudioCount))
    r.fail("audioSources", "at most ten entries, one per AudioType");
}

}  // namespace

void registerSoundComponents(rv::ComponentRegistry& registry) {
  registry.registerType<SoundBikeControl>("SoundBikeControl", 0, configureSoundBike);
  registry.registerType<AudioController>("AudioController", 0, configureAudioController);
}

}  // namespace rivora
