#include "soundcook/Dsp.h"

#include <algorithm>
#include <cmath>

namespace rivora::soundcook::dsp {

float onePole(float hz, int sampleRate) { return 1.f - std::exp(-TWO_PI * hz / static_cast<float>(sampleRate)); }

float midiHz(float note) { return 440.f * std::pow(2.f, (note - 69.f) / 12.f); }

void makeLoop(std::vector<float>& s, int fade) {
  const int n = static_cast<int>(s.size());
  fade = std::clamp(fade, 0, n / 2);
  if (fade == 0) return;
  const int body = n - fade;
  for (int i = 0; i < fade; ++i) {
    // Equal-power fade: the head rises as the tail (which continues the clip's end) falls.
    const float t = (static_cast<float>(i) + 0.5f) / static_cast<float>(fade);
    const float a = std::sin(0.5f * PI * t), b = std::cos(0.5f * PI * t);
    s[static_cast<std::size_t>(i)] = s[static_cast<std::size_t>(i)] * a + s[static_cast<std::size_t>(body + i)] * b;
  }
  s.resize(static_cast<std::size_t>(body));
}

void normalise(std::vector<float>& s, float peak) {
  float top = 0.f;
  for (float v : s) top = std::max(top, std::fabs(v));
  if (top <= 0.f) return;
  const float k = peak / top;
  for (float& v : s) v *= k;
}

void fadeEnds(std::vector<float>& s, int in, int out) {
  const int n = static_cast<int>(s.size());
  for (int i = 0; i < std::min(in, n); ++i) s[static_cast<std::size_t>(i)] *= static_cast<float>(i) / static_cast<float>(in);
  for (int i = 0; i < std::min(out, n); ++i)
    s[static_cast<std::size_t>(n - 1 - i)] *= static_cast<float>(i) / static_cast<float>(out);
}

}  // namespace rivora::soundcook::dsp
