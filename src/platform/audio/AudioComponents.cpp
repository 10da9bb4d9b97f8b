#include "platform/audio/AudioComponents.h"

#include <cmath>
#include <nlohmann/json.hpp>

#include "platform/audio/AudioClip.h"
#include "platform/audio/AudioSource.h"
#include "platform/audio/EngineSynth.h"
#include "platform/resources/ComponentRegistry.h"
#include "platform/resources/FieldReader.h"
#include "platform/resources/JsonAsset.h"
#include "platform/resources/Resources.h"

namespace rv {

namespace {

bool positive(float v) { return std::isfinite(v) && v > 0.f; }
bool unit(float v) { return std::isfinite(v) && v >= 0.f && v <= 1.f; }

void configureSource(AudioSource& s, FieldReader& r) {
  // The clip loads when the source wakes: a missing sound is not a broken scene.
  if (const nlohmann::json* v = r.raw("clip")) {
    if (v->is_string())
      s.clipPath = v->get<std::string>();
    else if (v->is_object() && v->size() == 1 && v->contains("asset") && (*v)["asset"].is_string())
      s.clipPath = (*v)["asset"].get<std::string>();
    else if (v->is_null())
      s.clipPath.clear();
    else
      r.fail("clip", "expected a clip's resource path or {\"asset\": path}");
  }
  r.read("loop", s.loop);
  r.readChecked("volume", s.volume, unit, "must be within 0..1");
  r.readChecked("pitch", s.pitch, positive, "must be > 0");
  r.read("playOnAwake", s.playOnAwake);
  r.read("spatial", s.spatial);
  r.read("music", s.music);
  r.readChecked("minDistance", s.minDistance, positive, "must be > 0");
  r.readChecked("maxDistance", s.maxDistance, positive, "must be > 0");
}

void configureSynth(EngineSynth& e, FieldReader& r) {
  // A set names its voice file; fields given beside it override the file's.
  std::shared_ptr<JsonAsset> voice;
  if (r.readAsset("voice", voice) && voice) {
    std::string error;
    if (!e.applyVoice(voice->json(), error, {"loops"})) r.fail("voice", voice->file() + ": " + error);
  }
  r.readChecked("cylinders", e.cylinders, [](int v) { return v >= 1 && v <= 4; }, "must be within 1..4");
  r.readChecked("idleRpm", e.idleRpm, positive, "must be > 0");
  r.readChecked("rpmLimit", e.rpmLimit, positive, "must be > 0");
  r.readChecked("topSpeed", e.topSpeed, positive, "must be > 0");
  r.readChecked("formant1", e.formant1, positive, "must be > 0 Hz");
  r.readChecked("formant2", e.formant2, positive, "must be > 0 Hz");
  r.readChecked("formant3", e.formant3, positive, "must be > 0 Hz");
  r.readChecked("formantWidth", e.formantWidth, positive, "must be > 0");
  r.readChecked("closedTilt", e.closedTilt, [](float v) { return std::isfinite(v) && v >= 0.f; }, "must be ≥ 0");
  r.readChecked("openTilt", e.openTilt, [](float v) { return std::isfinite(v) && v >= 0.f; }, "must be ≥ 0");
  r.readChecked("intakeNoise", e.intakeNoise, unit, "must be within 0..1");
  r.readChecked("roughness", e.roughness, [](float v) { return v >= 0.f && v <= 0.3f; }, "must be within 0..0.3");
  r.readChecked("volume", e.volume, unit, "must be within 0..1");
  r.read("spatial", e.spatial);
  r.readChecked("minDistance", e.minDistance, positive, "must be > 0");
}

}  // namespace

void registerAudioLoaders(Resources& store) {
  store.registerLoader<AudioClip>(".wav", [](const std::string& bytes, const std::filesystem::path& file, Resources&) {
    return AudioClip::fromWav(bytes, file);
  });
}

void registerAudioComponents(ComponentRegistry& registry) {
  registry.registerType<AudioSource>("AudioSource", 0, configureSource);
  registry.registerType<EngineSynth>("EngineSynth", 0, configureSynth);
}

}  // namespace rv
