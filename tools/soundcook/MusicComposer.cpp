#include "soundcook/MusicComposer.h"

#include <algorithm>
#include <array>
#include <cmath>

#include "soundcook/Dsp.h"
#include "soundcook/Noise.h"

namespace rivora::soundcook {

namespace {

using dsp::TWO_PI;

constexpr std::array<int, 7> MAJOR{0, 2, 4, 5, 7, 9, 11};
constexpr std::array<int, 7> MINOR{0, 2, 3, 5, 7, 8, 10};

struct Track {
  std::vector<float>& out;
  int rate;
  // Adds `value(t)` for `seconds` from `start`, wrapping round the loop.
  template <typename F>
  void add(double start, float seconds, F value) {
    const auto n = static_cast<std::int64_t>(out.size());
    const auto from = static_cast<std::int64_t>(start * rate);
    const auto len = static_cast<std::int64_t>(seconds * static_cast<float>(rate));
    for (std::int64_t i = 0; i < len; ++i) {
      const float t = static_cast<float>(i) / static_cast<float>(rate);
      out[static_cast<std::size_t>((from + i) % n)] += value(t);
    }
  }
};

// The pitch (MIDI) of scale step `step` (0 = tonic, may be negative or beyond 7) above `key`.
int scaleNote(int key, bool minor, int step) {
  const auto& scale = minor ? MINOR : MAJOR;
  const int octave = step >= 0 ? step / 7 : -((-step + 6) / 7);
  const int idx = step - octave * 7;
  return key + octave * 12 + scale[static_cast<std::size_t>(idx)];
}

float env(float t, float attack, float decay, float sustain, float length, float release) {
  float e = t < attack ? t / attack : sustain + (1.f - sustain) * std::exp(-(t - attack) / decay);
  if (t > length) e *= std::exp(-(t - length) / release);
  return e;
}

}  // namespace

std::vector<float> MusicComposer::render(const MusicDefinition& m, int rate) {
  const double beat = 60.0 / m.tempo;
  const double bar = 4.0 * beat;
  const double total = bar * m.bars;
  std::vector<float> mix(static_cast<std::size_t>(std::llround(total * rate)), 0.f);
  std::vector<float> drums(mix.size(), 0.f), bass(mix.size(), 0.f), lead(mix.size(), 0.f), pad(mix.size(), 0.f);
  Track drumT{drums, rate}, bassT{bass, rate}, leadT{lead, rate}, padT{pad, rate};
  Noise noise(m.seed * 2654435761u + 17u);

  auto chordStep = [&](int barIndex) {
    return m.progression[static_cast<std::size_t>(barIndex) % m.progression.size()] - 1;
  };

  // --- drums ---
  auto kick = [&](double at, float a) {
    // A sine falling from 160 to 50 Hz: the phase is the integral of that sweep.
    drumT.add(at, 0.35f, [a](float t) {
      return a * std::exp(-t / 0.12f) * std::sin(TWO_PI * (50.f * t + 110.f * 0.03f * (1.f - std::exp(-t / 0.03f))));
    });
  };
  auto snare = [&](double at, float a) {
    float lp = 0.f;
    const float k = dsp::onePole(5000.f, rate);
    drumT.add(at, 0.25f, [&, a](float t) mutable {
      lp += k * (noise.next() - lp);
      return a * (0.7f * lp * std::exp(-t / 0.06f) + 0.35f * std::sin(TWO_PI * 185.f * t) * std::exp(-t / 0.04f));
    });
  };
  auto hat = [&](double at, float a, float decay) {
    float lp = 0.f;
    const float k = dsp::onePole(6000.f, rate);
    drumT.add(at, decay * 6.f, [&, a, decay](float t) mutable {
      const float w = noise.next();
      lp += k * (w - lp);
      return a * (w - lp) * std::exp(-t / decay);
    });
  };
  for (int b = 0; b < m.bars; ++b) {
    const double t0 = b * bar;
    const bool lastBar = b == m.bars - 1;
    for (int q = 0; q < 4; ++q) {
      const double tq = t0 + q * beat;
      if (m.drive || q == 0 || q == 2 || (q == 3 && b % 2 == 1 && !m.drive)) kick(tq, q == 0 ? 1.f : 0.85f);
      if (q == 1 || q == 3) snare(tq, 0.8f);
      for (int e = 0; e < (m.drive ? 4 : 2); ++e) {
        const double te = tq + e * beat / (m.drive ? 4.0 : 2.0);
        hat(te, (e % 2 == 0 ? 0.35f : 0.2f) * (m.drive ? 1.f : 0.8f), e == 2 && m.drive ? 0.05f : 0.02f);
      }
    }
    if (lastBar)  // a fill that leads back into the top of the loop
      for (int s = 0; s < 4; ++s) snare(t0 + 3.0 * beat + s * beat / 4.0, 0.35f + 0.12f * s);
    if (m.drive && b % 4 == 3) kick(t0 + 3.5 * beat, 0.6f);
  }

  // --- bass: a soft saw through a closing filter ---
  auto bassNote = [&](double at, int note, float length, float a) {
    const float f = dsp::midiHz(static_cast<float>(note));
    float lp = 0.f, phase = 0.f;
    bassT.add(at, length + 0.2f, [=](float t) mutable {
      phase += f / static_cast<float>(rate);
      phase -= std::floor(phase);
      const float saw = 2.f * phase - 1.f;
      const float cutoff = 250.f + 900.f * std::exp(-t / 0.08f);
      lp += dsp::onePole(cutoff, rate) * (saw - lp);
      return a * lp * env(t, 0.005f, 0.2f, 0.6f, length, 0.05f);
    });
  };
  for (int b = 0; b < m.bars; ++b) {
    const int root = scaleNote(m.key - 24, m.minor, chordStep(b));
    const int fifth = scaleNote(m.key - 24, m.minor, chordStep(b) + 4);
    const double t0 = b * bar;
    if (m.drive) {
      for (int e = 0; e < 8; ++e) {
        const int note = e == 7 ? fifth : (e % 2 == 1 ? root + 12 : root);
        bassNote(t0 + e * beat / 2.0, note, static_cast<float>(beat * 0.42), 0.9f);
      }
    } else {
      bassNote(t0, root, static_cast<float>(beat * 1.8), 1.f);
      bassNote(t0 + 2.0 * beat, fifth, static_cast<float>(beat * 1.3), 0.8f);
      bassNote(t0 + 3.5 * beat, root, static_cast<float>(beat * 0.4), 0.7f);
    }
  }

  // --- pad: the chord, swelling over each bar (calm only; in the drive style a short stab on the off-beats) ---
  for (int b = 0; b < m.bars; ++b) {
    const double t0 = b * bar;
    for (int tone = 0; tone < 3; ++tone) {
      const float f = dsp::midiHz(static_cast<float>(scaleNote(m.key - 12, m.minor, chordStep(b) + tone * 2)));
      if (!m.drive) {
        padT.add(t0, static_cast<float>(bar) + 0.6f, [=, len = static_cast<float>(bar)](float t) {
          const float e = env(t, 0.35f, 1.f, 1.f, len, 0.25f);
          return 0.22f * e * (std::sin(TWO_PI * f * t) + 0.3f * std::sin(TWO_PI * 2.f * f * t + 0.5f)) *
                 (1.f + 0.1f * std::sin(TWO_PI * 0.5f * t));
        });
      } else {
        for (int q = 0; q < 4; ++q)
          padT.add(t0 + q * beat + beat / 2.0, 0.25f, [=](float t) {
            return 0.12f * std::exp(-t / 0.06f) * (std::sin(TWO_PI * f * t) + 0.5f * std::sin(TWO_PI * 3.f * f * t));
          });
      }
    }
  }

  // --- melody: two-bar phrases A A' B A'' over every eight bars ---
  struct Note {
    int slot;    // eighth-note slot in the phrase, 0..15
    int length;  // in eighths
    int step;    // scale step
  };
  auto makePhrase = [&](int density) {
    std::vector<Note> p;
    int slot = 0, step = 4 + static_cast<int>(noise.unit() * 3.f);
    while (slot < 15) {
      const int len = (noise.unit() < 0.35f || slot % 4 == 3) ? 1 : (noise.unit() < 0.7f ? 2 : 3);
      const bool rest = slot != 0 && noise.unit() > 0.55f + 0.1f * density;
      if (!rest) {
        const float r = noise.unit();
        step += r < 0.35f ? 1 : r < 0.7f ? -1 : r < 0.85f ? 2 : -2;
        step = std::clamp(step, 0, 11);
        p.push_back({slot, std::min(len, 16 - slot), step});
      }
      slot += len;
    }
    return p;
  };
  const std::vector<Note> phraseA = makePhrase(2), phraseB = makePhrase(1);
  auto leadNote = [&](double at, int note, float length, float a) {
    const float f = dsp::midiHz(static_cast<float>(note));
    float phase = 0.f;  // accumulated, so that the vibrato bends the pitch and not the phase
    leadT.add(at, length + 0.4f, [=](float t) mutable {
      const float vib = 1.f + 0.004f * std::sin(TWO_PI * 5.5f * t) * std::min(1.f, t / 0.3f);
      phase += TWO_PI * f * vib / static_cast<float>(rate);
      if (phase > TWO_PI) phase -= TWO_PI;
      const float ph = phase;
      const float tone = std::sin(ph) + 0.33f * std::sin(3.f * ph) + 0.12f * std::sin(5.f * ph) + 0.2f * std::sin(2.f * ph);
      return a * tone * env(t, 0.01f, 0.25f, 0.55f, length, 0.12f);
    });
  };
  const double eighth = beat / 2.0;
  for (int b = 0; b + 1 < m.bars; b += 2) {
    const int section = (b / 2) % 4;  // A, A', B, A''
    const std::vector<Note>& phrase = section == 2 ? phraseB : phraseA;
    for (std::size_t i = 0; i < phrase.size(); ++i) {
      Note n = phrase[i];
      if (section == 3 && i + 1 == phrase.size()) {  // A'' ends on the tonic and holds
        n.step = 7;
        n.length = std::max(n.length, 16 - n.slot);
      }
      const int barIndex = b + n.slot / 8;
      // On the beat, move to the nearest tone of this bar's chord, so that the tune sits on the harmony.
      int step = n.step;
      if (n.slot % 2 == 0) {
        const int root = chordStep(barIndex);
        int best = step, bestDistance = 99;
        for (int s = step - 2; s <= step + 2; ++s) {
          const int rel = ((s - root) % 7 + 7) % 7;
          if ((rel == 0 || rel == 2 || rel == 4) && std::abs(s - step) < bestDistance) {
            best = s;
            bestDistance = std::abs(s - step);
          }
        }
        step = best;
      }
      if (section == 1) step += (i % 3 == 2) ? 1 : 0;  // A' answers A with small changes
      const double at = b * bar + n.slot * eighth;
      leadNote(at, scaleNote(m.key + 12, m.minor, step), static_cast<float>(n.length * eighth * 0.9),
               0.28f * (n.slot % 4 == 0 ? 1.f : 0.85f));
    }
  }
  // A soft echo on the melody, three eighths late (wrapping round the loop too).
  {
    const auto n = lead.size();
    const auto delay = static_cast<std::size_t>(3.0 * eighth * rate);
    std::vector<float> echo(n, 0.f);
    for (int pass = 0; pass < 2; ++pass)
      for (std::size_t i = 0; i < n; ++i) echo[(i + delay) % n] = 0.3f * (lead[i] + echo[i]);
    for (std::size_t i = 0; i < n; ++i) lead[i] += echo[i];
  }

  for (std::size_t i = 0; i < mix.size(); ++i)
    mix[i] = std::tanh(0.55f * drums[i] + 0.5f * bass[i] + 0.45f * lead[i] + 0.4f * pad[i]);
  dsp::normalise(mix, 0.85f);
  return mix;
}

}  // namespace rivora::soundcook
