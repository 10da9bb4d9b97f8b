#include "sound/SoundComponents.h"

#include "platform/resources/ComponentRegistry.h"
#include "platform/resources/FieldReader.h"
#include "sound/AudioController.h"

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
}

}  // namespace rivora
