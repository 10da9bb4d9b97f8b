#pragma once
#include <vector>

#include "soundcook/SoundDefinition.h"

namespace rivora::soundcook {

/// The sound effects, each built from noise, decaying partials and envelopes (see content/sounds/README.md for the
/// kinds). Tyre sounds come out as seamless loops; the rest as one-shots with soft ends. Peaks are normalised.
class EffectSynth {
 public:
  static std::vector<float> render(const EffectDefinition& effect, int sampleRate);
};

}  // namespace rivora::soundcook
