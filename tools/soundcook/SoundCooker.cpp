#include "soundcook/SoundCooker.h"

#include <algorithm>
#include <cmath>

#include "platform/audio/EngineSynth.h"
#include "platform/audio/WavFile.h"
#include "soundcook/EffectSynth.h"
#include "soundcook/EngineLoops.h"
#include "soundcook/MusicComposer.h"
#include "soundcook/SoundDefinition.h"

namespace rivora::soundcook {

namespace {

bool writeClip(const std::filesystem::path& out, const std::string& path, const std::vector<float>& samples, int rate,
               SoundCookResult& result) {
  rv::WavFile::Data d;
  d.channels = 1;
  d.sampleRate = rate;
  d.samples.resize(samples.size());
  for (std::size_t i = 0; i < samples.size(); ++i)
    d.samples[i] = static_cast<std::int16_t>(std::lround(std::clamp(samples[i], -1.f, 1.f) * 32767.f));
  if (!rv::WavFile::write(out / (path + ".wav"), d)) {
    result.errors.push_back(path + ": cannot be written");
    return false;
  }
  result.clips.push_back({path, static_cast<float>(samples.size()) / static_cast<float>(rate)});
  return true;
}

}  // namespace

SoundCookResult SoundCooker::cook(const std::filesystem::path& definitions, const std::filesystem::path& out) {
  SoundCookResult r;
  SoundDefinitions defs;
  if (!SoundDefinitions::read(definitions, defs, r.errors)) return r;
  for (const EngineDefinition& e : defs.engines) {
    EngineLoops::Loops loops;
    std::string error;
    if (!EngineLoops::render(e, loops, error)) {
      r.errors.push_back((definitions / "engines" / (e.name + ".json")).string() + ": " + error);
      continue;
    }
    const std::string base = "sounds/engine/" + e.name;
    writeClip(out, base + "_idle", loops.idle, rv::EngineSynth::SAMPLE_RATE, r);
    writeClip(out, base + "_low", loops.low, rv::EngineSynth::SAMPLE_RATE, r);
    writeClip(out, base + "_high", loops.high, rv::EngineSynth::SAMPLE_RATE, r);
  }
  for (const EffectDefinition& e : defs.effects)
    writeClip(out, e.out, EffectSynth::render(e, defs.sampleRate), defs.sampleRate, r);
  for (const MusicDefinition& m : defs.music)
    writeClip(out, m.out, MusicComposer::render(m, defs.sampleRate), defs.sampleRate, r);
  return r;
}

}  // namespace rivora::soundcook
