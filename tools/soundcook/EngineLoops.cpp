#include "soundcook/EngineLoops.h"

#include <algorithm>
#include <cmath>

#include "platform/audio/EngineSynth.h"
#include "soundcook/Dsp.h"

namespace rivora::soundcook {

namespace {

std::vector<float> record(const rv::EngineSynth& voice, float rpm, bool throttle, float seconds) {
  rv::EngineSynth synth = voice;
  synth.currentRpm = rpm;
  synth.throttle = throttle;
  synth.currentSpeed = 0.f;
  synth.masterVolume = 1.f;
  synth.resetState();
  // A whole number of firing cycles plus the cross-fade, after a settling second that is thrown away.
  const int rate = rv::EngineSynth::SAMPLE_RATE;
  const float cycle = 1.f / rv::EngineSynth::firingFrequency(rpm, synth.cylinders);
  const float body = std::round(seconds / cycle) * cycle;
  const int fade = static_cast<int>(0.12f * static_cast<float>(rate));
  std::vector<float> settle(static_cast<std::size_t>(rate));
  synth.render(settle.data(), rate);
  std::vector<float> out(static_cast<std::size_t>(std::lround(body * static_cast<float>(rate))) + static_cast<std::size_t>(fade));
  synth.render(out.data(), static_cast<int>(out.size()));
  dsp::makeLoop(out, fade);
  return out;
}

}  // namespace

bool EngineLoops::render(const EngineDefinition& e, Loops& out, std::string& error) {
  rv::EngineSynth voice;
  if (!voice.applyVoice(e.voice, error, {"loops"})) return false;
  voice.rpmLimit = 5400.f;
  out.idle = record(voice, e.idleRpm, false, e.seconds);
  out.low = record(voice, e.runRpm, false, e.seconds);
  out.high = record(voice, e.runRpm, true, e.seconds);
  // Each loop at its own peak: the bike's volumes do the mixing, and an idling engine should still be heard.
  auto level = [](std::vector<float>& v, float peak) {
    float top = 0.f;
    for (float s : v) top = std::max(top, std::fabs(s));
    if (top > 0.f)
      for (float& s : v) s *= peak / top;
  };
  level(out.idle, 0.6f);
  level(out.low, 0.65f);
  level(out.high, 0.8f);
  return true;
}

}  // namespace rivora::soundcook
