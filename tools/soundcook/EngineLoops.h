#pragma once
#include <vector>

#include "soundcook/SoundDefinition.h"

namespace rivora::soundcook {

/// The three engine loops of a voice, recorded from the game's own synthesiser at steady rpm: idle (throttle shut at
/// the idle rpm), low (shut) and high (open) at the run rpm. Each is cross-faded into its start and cut to a whole
/// number of firing cycles, so it repeats without a click. Rendered at the synthesiser's rate; the idle loop peaks at 0.6,
/// the low at 0.65 and the high at 0.8 (the bike's volumes mix them).
class EngineLoops {
 public:
  struct Loops {
    std::vector<float> idle, low, high;
  };
  /// False with `error` when the voice is bad.
  static bool render(const EngineDefinition& engine, Loops& out, std::string& error);
};

}  // namespace rivora::soundcook
