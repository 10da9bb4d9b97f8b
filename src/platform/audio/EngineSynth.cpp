#include "platform/audio/EngineSynth.h"

#include <algorithm>
#include <cmath>
#include <nlohmann/json.hpp>

#include "platform/audio/AudioWorld.h"
#include "platform/core/GameObject.h"

namespace rv {

namespace {

constexpr int BLOCK = 32;  // frames per block of constant pitch and spectrum (1.5 ms)
constexpr float TWO_PI = 6.28318530718f;
constexpr float DT = 1.f / static_cast<float>(EngineSynth::SAMPLE_RATE);

// One step of a first-order glide with time constant `tau` seconds over `seconds`.
float glide(float from, float to, float seconds, float tau) { return from + (to - from) * (1.f - std::exp(-seconds / tau)); }

// The one-pole low-pass coefficient for a corner at `hz`.
float onePole(float hz) { return 1.f - std::exp(-TWO_PI * hz * DT); }

}  // namespace

float EngineSynth::noise() {
  // xorshift32: cheap, repeatable, and nothing to do with the race's generator.
  noiseState_ ^= noiseState_ << 13;
  noiseState_ ^= noiseState_ >> 17;
  noiseState_ ^= noiseState_ << 5;
  return static_cast<float>(noiseState_ >> 8) * (2.f / 16777216.f) - 1.f;
}

bool EngineSynth::applyVoice(const nlohmann::json& voice, std::string& error,
                             std::initializer_list<std::string_view> ignored) {
  if (!voice.is_object()) return error = "an engine voice is an object", false;
  struct Field {
    const char* key;
    float* value;
    float low, high;
  };
  const Field fields[] = {
      {"idleRpm", &idleRpm, 100.f, 5000.f},      {"formant1", &formant1, 20.f, 8000.f},
      {"formant2", &formant2, 20.f, 8000.f},     {"formant3", &formant3, 20.f, 8000.f},
      {"formantWidth", &formantWidth, 0.01f, 4.f}, {"closedTilt", &closedTilt, 0.f, 4.f},
      {"openTilt", &openTilt, 0.f, 4.f},         {"intakeNoise", &intakeNoise, 0.f, 1.f},
      {"roughness", &roughness, 0.f, 0.3f},      {"volume", &volume, 0.f, 1.f},
  };
  for (const auto& [key, v] : voice.items()) {
    bool skip = false;
    for (std::string_view i : ignored) skip = skip || i == key;
    if (skip) continue;
    if (key == "cylinders") {
      if (!v.is_number_integer() || v.get<int>() < 1 || v.get<int>() > 4) return error = "cylinders: expected 1..4", false;
      cylinders = v.get<int>();
      continue;
    }
    const Field* f = nullptr;
    for (const Field& c : fields)
      if (key == c.key) f = &c;
    if (!f) return error = "\"" + key + "\" is not an engine voice field", false;
    if (!v.is_number() || !(v.get<float>() >= f->low && v.get<float>() <= f->high))
      return error = key + ": expected a number within " + std::to_string(f->low) + ".." + std::to_string(f->high), false;
    *f->value = v.get<float>();
  }
  return true;
}

void EngineSynth::resetState() { primed_ = false; }

void EngineSynth::onEnable() {
  resetState();
  gameObject().scene().system<AudioWorld>().add(*this);
}

void EngineSynth::onDisable() {
  if (AudioWorld* w = gameObject().scene().findSystem<AudioWorld>()) w->remove(*this);
}

void EngineSynth::render(float* out, int frames) {
  while (frames > 0) {
    const int n = std::min(frames, BLOCK);
    renderBlock(out, n);
    out += n;
    frames -= n;
  }
}

void EngineSynth::renderBlock(float* out, int frames) {
  const float limit = std::max(rpmLimit, idleRpm + 1.f);
  const float rpmTarget = std::clamp(currentRpm, idleRpm, limit);
  const float speedShare = topSpeed > 0.f ? std::clamp(std::fabs(currentSpeed) / topSpeed, 0.f, 1.5f) : 0.f;
  const float seconds = static_cast<float>(frames) * DT;
  if (!primed_) {
    rpm_ = rpmTarget;
    throttle_ = throttle ? 1.f : 0.f;
    shift_ = shifting ? 1.f : 0.f;
    speed_ = speedShare;
    primed_ = true;
  } else {
    const float before = rpm_;
    rpm_ = glide(rpm_, rpmTarget, seconds, 0.04f);
    // An engine whose revs climb is pulling, whatever the throttle input says (a race gives none): the load is the
    // larger of the throttle and the climb, full at RISE_FOR_FULL_LOAD rpm per second.
    constexpr float RISE_FOR_FULL_LOAD = 1500.f;
    const float climb = std::clamp((rpm_ - before) / seconds / RISE_FOR_FULL_LOAD, 0.f, 1.f);
    throttle_ = glide(throttle_, std::max(throttle ? 1.f : 0.f, climb), seconds, 0.06f);
    shift_ = glide(shift_, shifting ? 1.f : 0.f, seconds, 0.025f);
    speed_ = glide(speed_, speedShare, seconds, 0.15f);
  }

  // The spectrum of this block: harmonics of the firing frequency under the resonance envelope, tilted by load.
  const float f0 = firingFrequency(rpm_, std::max(cylinders, 1));
  const int count = std::clamp(static_cast<int>(HARMONIC_CEILING / f0), 1, MAX_HARMONICS);
  const float tilt = closedTilt + (openTilt - closedTilt) * throttle_;
  const float formants[3] = {formant1, formant2, formant3};
  const float formantGain[3] = {1.f, 0.55f + 0.45f * throttle_, 0.15f + 0.5f * throttle_};
  float power = 0.f;
  for (int k = 1; k <= count; ++k) {
    const float f = f0 * static_cast<float>(k);
    float envelope = 0.25f;
    for (int i = 0; i < 3; ++i) {
      const float d = (f - formants[i]) / (formantWidth * formants[i]);
      envelope += formantGain[i] / (1.f + d * d);
    }
    const float a = envelope * std::pow(static_cast<float>(k), -tilt);
    amp_[static_cast<std::size_t>(k - 1)] = a;
    power += a * a;
  }
  const float norm = power > 0.f ? 1.f / std::sqrt(power) : 0.f;
  const float rpmShare = (rpm_ - idleRpm) / (limit - idleRpm);
  const float level = (0.35f + 0.45f * throttle_) * (0.7f + 0.3f * rpmShare) * norm;
  for (int k = 0; k < count; ++k) {
    // Each harmonic's phase follows the cycle's (so the pulse shape holds while the pitch glides), with a fixed
    // offset that keeps the firing pulse from being one needle.
    const float kk = static_cast<float>(k + 1);
    const float angle = TWO_PI * static_cast<float>(std::fmod(phase_ * kk, 1.0)) + 0.35f * kk * kk;
    re_[static_cast<std::size_t>(k)] = std::cos(angle);
    im_[static_cast<std::size_t>(k)] = std::sin(angle);
    const float step = TWO_PI * f0 * kk * DT;
    cosStep_[static_cast<std::size_t>(k)] = std::cos(step);
    sinStep_[static_cast<std::size_t>(k)] = std::sin(step);
    amp_[static_cast<std::size_t>(k)] *= level;
  }

  const float noiseLevel = 2.f * intakeNoise * throttle_ * (0.3f + 0.7f * rpmShare);
  const float windLevel = 0.35f * speed_ * speed_;
  const float dip = 1.f - 0.75f * shift_;
  const float gain = volume * dip;
  const float hpA = onePole(600.f), lpA = onePole(2600.f), windA = onePole(350.f);
  const double phaseStep = static_cast<double>(f0) * static_cast<double>(DT);
  for (int i = 0; i < frames; ++i) {
    float tone = 0.f;
    for (int k = 0; k < count; ++k) {
      const std::size_t j = static_cast<std::size_t>(k);
      tone += amp_[j] * im_[j];
      const float r = re_[j] * cosStep_[j] - im_[j] * sinStep_[j];
      im_[j] = re_[j] * sinStep_[j] + im_[j] * cosStep_[j];
      re_[j] = r;
    }
    const float cyclePos = static_cast<float>(phase_ - std::floor(phase_));
    const float wobble = cycleGain_ + (nextCycleGain_ - cycleGain_) * cyclePos;

    // Intake hiss: band-passed noise in a burst at each firing.
    const float w = noise();
    hp_ += hpA * (w - hp_);
    lpA_ += lpA * ((w - hp_) - lpA_);
    const float c = 0.5f + 0.5f * std::cos(TWO_PI * cyclePos);
    const float burst = c * c * c * c;
    // Wind: dull noise, rising with speed.
    wind_ += windA * (noise() - wind_);
    windB_ += windA * (wind_ - windB_);

    const float x = gain * (tone * wobble + noiseLevel * burst * lpA_) + windLevel * windB_;
    out[i] = std::tanh(x) * masterVolume;

    phase_ += phaseStep;
    if (phase_ >= 1.0) {
      phase_ -= std::floor(phase_);
      cycleGain_ = nextCycleGain_;
      nextCycleGain_ = 1.f + std::clamp(roughness, 0.f, 0.3f) * noise();
    }
  }
}

}  // namespace rv
