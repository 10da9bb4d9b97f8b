#include "soundcook/EffectSynth.h"

#include <algorithm>
#include <cmath>
#include <functional>

#include "soundcook/Dsp.h"
#include "soundcook/Noise.h"

namespace rivora::soundcook {

namespace {

using dsp::TWO_PI;

std::uint32_t seedOf(const std::string& s) {
  std::uint32_t h = 2166136261u;
  for (char c : s) h = (h ^ static_cast<std::uint8_t>(c)) * 16777619u;
  return h;
}

struct Ctx {
  std::vector<float>& out;
  int rate;
  Noise noise;
  float dt() const { return 1.f / static_cast<float>(rate); }
  int n() const { return static_cast<int>(out.size()); }
};

// A partial at `hz` starting at `start` s, amplitude `a`, decaying with time constant `tau` s.
void partial(Ctx& c, float start, float hz, float a, float tau, float attack = 0.002f) {
  const int from = static_cast<int>(start * static_cast<float>(c.rate));
  const int len = std::min(c.n() - from, static_cast<int>(tau * 7.f * static_cast<float>(c.rate)));
  for (int i = 0; i < len; ++i) {
    const float t = static_cast<float>(i) * c.dt();
    const float env = std::min(1.f, t / attack) * std::exp(-t / tau);
    c.out[static_cast<std::size_t>(from + i)] += a * env * std::sin(TWO_PI * hz * t);
  }
}

// Band-limited noise between `low` and `high` Hz, shaped by `env(t)`, added from `start` for `seconds`.
void band(Ctx& c, float start, float seconds, float low, float high, float a, const std::function<float(float)>& env) {
  const int from = static_cast<int>(start * static_cast<float>(c.rate));
  const int len = std::min(c.n() - from, static_cast<int>(seconds * static_cast<float>(c.rate)));
  const float kl = dsp::onePole(low, c.rate), kh = dsp::onePole(high, c.rate);
  float lo = 0.f, hi = 0.f, hi2 = 0.f;
  for (int i = 0; i < len; ++i) {
    const float w = c.noise.next();
    hi += kh * (w - hi);
    hi2 += kh * (hi - hi2);
    lo += kl * (hi2 - lo);
    c.out[static_cast<std::size_t>(from + i)] += a * (hi2 - lo) * env(static_cast<float>(i) * c.dt());
  }
}

void roll(Ctx& c, const EffectDefinition& e) {
  // Rubber on the surface: dull noise at the surface's pitch, a slow wobble, and grit as sparse crackle.
  const float k = dsp::onePole(e.hz, c.rate), k2 = dsp::onePole(e.hz * 4.f, c.rate);
  float a = 0.f, b = 0.f, grit = 0.f, h = 0.f;
  for (int i = 0; i < c.n(); ++i) {
    const float t = static_cast<float>(i) * c.dt();
    a += k * (c.noise.next() - a);
    b += k * (a - b);
    if (c.noise.unit() < e.grit * 0.02f) grit = c.noise.next();
    grit *= 0.93f;
    const float crackle = grit;
    const float hiss = c.noise.next();
    h += k2 * (hiss - h);
    c.out[static_cast<std::size_t>(i)] =
        b * 4.f * (0.85f + 0.15f * std::sin(TWO_PI * 7.f * t)) + crackle * 0.5f * e.grit + (hiss - h) * 0.04f * e.grit;
  }
}

void squeal(Ctx& c, const EffectDefinition& e) {
  // A sliding tyre sings: a wavering tone with its octave, over a hiss.
  float phase = 0.f;
  for (int i = 0; i < c.n(); ++i) {
    const float t = static_cast<float>(i) * c.dt();
    const float f = e.hz * (1.f + 0.025f * std::sin(TWO_PI * 5.3f * t) + 0.01f * std::sin(TWO_PI * 13.1f * t));
    phase += TWO_PI * f * c.dt();
    c.out[static_cast<std::size_t>(i)] += 0.5f * std::sin(phase) + 0.18f * std::sin(2.f * phase + 0.4f);
  }
  band(c, 0.f, e.seconds, 1500.f, 5000.f, 0.6f, [](float) { return 1.f; });
}

void scrub(Ctx& c, const EffectDefinition& e) {
  // Loose ground under a locked wheel: crunching grains of band noise over a rumble.
  float grain = 0.f;
  const float k = dsp::onePole(e.hz, c.rate), kr = dsp::onePole(180.f, c.rate);
  float a = 0.f, r = 0.f;
  for (int i = 0; i < c.n(); ++i) {
    if (c.noise.unit() < 0.004f + 0.01f * e.grit) grain = 0.5f + 0.5f * c.noise.unit();
    grain *= 0.9992f;
    const float w = c.noise.next();
    a += k * (w - a);
    r += kr * (w - r);
    c.out[static_cast<std::size_t>(i)] = (w - a) * (0.25f + grain * e.grit) + r * 3.f;
  }
}

void gear(Ctx& c, const EffectDefinition&) {
  // The gearbox: a dog-ring clack, a low clunk and a faint ring of steel.
  band(c, 0.f, 0.012f, 1500.f, 8000.f, 1.f, [](float t) { return std::exp(-t / 0.003f); });
  partial(c, 0.004f, 95.f, 0.9f, 0.05f);
  partial(c, 0.004f, 190.f, 0.3f, 0.03f);
  partial(c, 0.006f, 1830.f, 0.12f, 0.04f);
  partial(c, 0.006f, 2710.f, 0.08f, 0.03f);
}

void crash(Ctx& c, const EffectDefinition& e) {
  const float size = std::clamp(e.size, 0.1f, 1.f);
  // The hit: a thump of the body and a burst of noise.
  partial(c, 0.f, 55.f, 1.f, 0.12f + 0.1f * size);
  band(c, 0.f, 0.4f, 200.f, 6000.f, 1.2f, [](float t) { return std::exp(-t / 0.06f); });
  // Metal: a few inharmonic clangs as the bike lands, more of them the harder the crash.
  const int hits = 2 + static_cast<int>(size * 5.f);
  for (int h = 0; h < hits; ++h) {
    const float at = 0.02f + c.noise.unit() * (e.seconds * 0.5f);
    const float base = 300.f + 500.f * c.noise.unit();
    for (float ratio : {1.f, 2.32f, 4.25f, 6.63f})
      partial(c, at, base * ratio, (0.25f / ratio) * (0.5f + 0.5f * c.noise.unit()), 0.08f + 0.12f * size / ratio);
    band(c, at, 0.05f, 800.f, 7000.f, 0.5f, [](float t) { return std::exp(-t / 0.01f); });
  }
  // The slide: scraping along the road, fading out.
  const float slide = e.seconds * 0.85f;
  band(c, 0.05f, slide, 900.f, 4500.f, 0.45f * size, [slide, &c](float t) {
    return std::min(1.f, t / 0.05f) * std::max(0.f, 1.f - t / slide) * (0.7f + 0.3f * c.noise.unit());
  });
}

void click(Ctx& c, const EffectDefinition& e) {
  band(c, 0.f, 0.004f, 2000.f, 9000.f, 0.6f, [](float) { return 1.f; });
  partial(c, 0.f, e.hz, 0.7f, 0.012f, 0.0005f);
  partial(c, 0.f, e.hz * 1.5f, 0.25f, 0.008f, 0.0005f);
}

void chime(Ctx& c, const EffectDefinition& e) {
  // Bell-like notes one after the other: each with two inharmonic overtones.
  const float step = std::min(0.09f, e.seconds / static_cast<float>(e.notes.size() + 2));
  for (std::size_t i = 0; i < e.notes.size(); ++i) {
    const float f = dsp::midiHz(static_cast<float>(e.notes[i]));
    const float at = step * static_cast<float>(i);
    partial(c, at, f, 0.6f, 0.25f);
    partial(c, at, f * 2.76f, 0.18f, 0.08f);
    partial(c, at, f * 5.4f, 0.08f, 0.04f);
  }
}

void thump(Ctx& c, const EffectDefinition&) {
  partial(c, 0.f, 70.f, 1.f, 0.07f);
  partial(c, 0.f, 140.f, 0.3f, 0.04f);
  band(c, 0.f, 0.15f, 150.f, 3000.f, 0.8f, [](float t) { return std::exp(-t / 0.025f); });
}

void beep(Ctx& c, const EffectDefinition& e) {
  const float len = e.seconds;
  for (int i = 0; i < c.n(); ++i) {
    const float t = static_cast<float>(i) * c.dt();
    const float env = std::min({1.f, t / 0.005f, (len - t) / 0.03f});
    c.out[static_cast<std::size_t>(i)] =
        std::max(env, 0.f) * (0.7f * std::sin(TWO_PI * e.hz * t) + 0.12f * std::sin(TWO_PI * 2.f * e.hz * t));
  }
}

void cheer(Ctx& c, const EffectDefinition& e) {
  // A crowd: many voices of band noise, each swelling in its own time.
  const float len = e.seconds;
  for (int v = 0; v < 14; ++v) {
    const float centre = 350.f + 900.f * c.noise.unit();
    const float rate = 1.5f + 3.f * c.noise.unit(), phase = c.noise.unit() * TWO_PI;
    band(c, 0.f, len, centre * 0.7f, centre * 1.6f, 0.35f, [=](float t) {
      const float shape = std::min({1.f, t / 0.4f, (len - t) / 0.8f});
      return std::max(shape, 0.f) * (0.6f + 0.4f * std::sin(TWO_PI * rate * t + phase));
    });
  }
}

void fall(Ctx& c, const EffectDefinition& e) {
  // The rider hits the ground and slides.
  partial(c, 0.f, 48.f, 1.f, 0.1f);
  band(c, 0.f, 0.25f, 100.f, 2000.f, 1.f, [](float t) { return std::exp(-t / 0.05f); });
  const float slide = e.seconds - 0.15f;
  band(c, 0.1f, slide, 500.f, 2500.f, 0.35f, [slide](float t) {
    return std::min(1.f, t / 0.05f) * std::max(0.f, 1.f - t / slide);
  });
  partial(c, 0.35f, 60.f, 0.4f, 0.06f);
}

}  // namespace

std::vector<float> EffectSynth::render(const EffectDefinition& e, int sampleRate) {
  const bool loops = e.kind == "roll" || e.kind == "squeal" || e.kind == "scrub";
  const float fade = 0.15f;  // s of the loop cross-fade
  const float seconds = e.seconds + (loops ? fade : 0.f);
  std::vector<float> out(static_cast<std::size_t>(seconds * static_cast<float>(sampleRate)), 0.f);
  Ctx c{out, sampleRate, Noise(seedOf(e.out))};
  if (e.kind == "roll") roll(c, e);
  else if (e.kind == "squeal") squeal(c, e);
  else if (e.kind == "scrub") scrub(c, e);
  else if (e.kind == "gear") gear(c, e);
  else if (e.kind == "crash") crash(c, e);
  else if (e.kind == "click") click(c, e);
  else if (e.kind == "chime") chime(c, e);
  else if (e.kind == "thump") thump(c, e);
  else if (e.kind == "beep") beep(c, e);
  else if (e.kind == "cheer") cheer(c, e);
  else if (e.kind == "fall") fall(c, e);
  if (loops)
    dsp::makeLoop(out, static_cast<int>(fade * static_cast<float>(sampleRate)));
  else
    dsp::fadeEnds(out, 16, static_cast<int>(0.02f * static_cast<float>(sampleRate)));
  dsp::normalise(out, e.kind == "roll" ? 0.5f : 0.8f);
  return out;
}

}  // namespace rivora::soundcook
