#include "platform/audio/AudioMix.h"

#include <algorithm>
#include <cmath>

namespace rv {
namespace {

float level(float v) { return std::isfinite(v) ? std::clamp(v, 0.f, 1.f) : 1.f; }

}  // namespace

AudioMix& AudioMix::current() {
  static AudioMix mix;
  return mix;
}

float AudioMix::gainFor(bool isMusic) const { return level(master) * level(isMusic ? music : effects); }

}  // namespace rv
