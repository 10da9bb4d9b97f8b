// An engine sound set (sounds/engines/setN.json): read as a JSON resource, then applied as the engine synth's
// voice, as an EngineSynth component that names it does.
#include <cmath>
#include <string>

#include "FuzzSupport.h"
#include "platform/audio/EngineSynth.h"
#include "platform/resources/JsonAsset.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  rivora::fuzz::quietLog();
  std::shared_ptr<rv::JsonAsset> voice = rv::JsonAsset::parse(rivora::fuzz::text(data, size), "sounds/engines/Fuzz.json");
  if (!voice) return 0;
  rv::EngineSynth synth;
  std::string error;
  if (!synth.applyVoice(voice->json(), error, {"loops"})) return 0;
  // A voice that is taken must also sound: a short render at full throttle and rpm.
  synth.throttle = true;
  synth.currentRpm = synth.rpmLimit;
  float samples[256];
  synth.render(samples, 256);
  for (float v : samples)
    if (!std::isfinite(v)) __builtin_trap();
  return 0;
}
