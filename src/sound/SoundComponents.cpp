#include "sound/SoundComponents.h"

#include "platform/resources/ComponentRegistry.h"
#include "platform/resources/FieldReader.h"
#include "sound/AudioController.h"
#include "sound/RumbleFeedback.h"

namespace rivora {

namespace {

void configureAudioController(AudioController& a, rv::FieldReader& r) {
  r.read("audioSources", a.audioSourcePaths);
  if (a.audioSourcePaths.size() > static_cast<std::size_t>(AudioController::AudioCount))
    r.fail("audioSources", "at most ten entries, one per AudioType");
}

}  // namespace

void registerSoundComponents(rv::ComponentRegistry& registry) {
  registry.registerType<AudioController>("AudioController", 0, configureAudioController);
  registry.registerType<RumbleFeedback>("RumbleFeedback", 0, [](RumbleFeedback& f, rv::FieldReader& r) {
    r.read("hardLandingSpeed", f.hardLandingSpeed);
    r.read("minAirSeconds", f.minAirSeconds);
  });
}

}  // namespace rivora
