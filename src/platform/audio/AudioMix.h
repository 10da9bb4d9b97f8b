#pragma once

namespace rv {

/// The player's volume levels, 0..1, that every voice is mixed with: all of them by `master`, sources marked as
/// music by `music`, every other source and the engine synthesisers by `effects`. Process-wide, as a sound card's
/// mixer is: the settings set it and the audio system reads it every frame. All 1 by default, which mixes every
/// voice at its own volume.
struct AudioMix {
  float master = 1.f;
  float music = 1.f;
  float effects = 1.f;

  /// The levels now in force.
  static AudioMix& current();
  /// The factor a voice's own volume is multiplied with.
  float gainFor(bool isMusic) const;
};

}  // namespace rv
