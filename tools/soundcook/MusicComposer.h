#pragma once
#include <vector>

#include "soundcook/SoundDefinition.h"

namespace rivora::soundcook {

/// A music loop from a short definition: drums, a bass line and a melody (and a pad in the calm style) over a
/// chord progression, one chord per bar. The melody is built from two-bar phrases in an A A' B A'' shape, its notes
/// drawn from the seed but held to the chord's tones on the strong beats, so it stays consonant and memorable.
/// Everything is written modulo the loop's length: tails ring on into the start, and the loop has no seam.
class MusicComposer {
 public:
  static std::vector<float> render(const MusicDefinition& music, int sampleRate);
};

}  // namespace rivora::soundcook
