#pragma once
#include <array>
#include <cstdint>
#include <initializer_list>
#include <string_view>
#include <nlohmann/json_fwd.hpp>
#include <string>

#include "platform/core/Component.h"

namespace rv {

/// A motorbike engine made from its running state: the game sets `currentRpm`, `currentSpeed`, `throttle` and
/// `shifting` every frame and the audio system streams what `render` makes to a voice at the object's position.
///
/// The sound is a four-stroke's: `cylinders` evenly spaced firings per two revolutions, so the firing frequency is
/// rpm ÷ 60 × cylinders ÷ 2. Each firing cycle is a sum of harmonics of that frequency under an exhaust-resonance
/// envelope (`formant1..3`, Hz); load (an open throttle, or revs that climb) flattens the spectral tilt (more upper
/// harmonics, more bark), a closed throttle leaves the low thump. Intake noise comes in bursts at each firing with the throttle; wind grows with
/// `currentSpeed` against `topSpeed`. While `shifting` is set the level dips (the ignition is cut for the change).
/// Everything is deterministic for a given sequence of inputs: the noise has its own generator, apart from the
/// race's, so the sound never changes a race.
class EngineSynth : public Behaviour<EngineSynth> {
 public:
  static constexpr int SAMPLE_RATE = 22050;  ///< frames per second of `render`'s output
  static constexpr int MAX_HARMONICS = 160;
  static constexpr float HARMONIC_CEILING = 4000.f;  ///< Hz; harmonics above are left out

  // --- inputs, set by the game every frame ---
  float currentRpm = 1000.f;
  float currentSpeed = 0.f;  ///< in the game's speed unit; only its share of `topSpeed` matters
  bool throttle = false;
  bool shifting = false;
  /// 0..1; 0 is exact silence.
  float masterVolume = 1.f;

  // --- limits, set by the game when it takes the synthesiser ---
  float rpmLimit = 5400.f;
  float topSpeed = 220.f;

  // --- the engine's voice (a template's synthesiser set) ---
  int cylinders = 1;           ///< 1 single, 2 twin
  float idleRpm = 900.f;       ///< the engine never turns slower than this
  float formant1 = 140.f;      ///< Hz: exhaust body
  float formant2 = 520.f;      ///< Hz: bark
  float formant3 = 1400.f;     ///< Hz: rasp
  float formantWidth = 0.45f;  ///< of each resonance, as a share of its frequency
  float closedTilt = 1.7f;     ///< harmonic k at k^−tilt with the throttle closed
  float openTilt = 0.6f;       ///< ... and open
  float intakeNoise = 0.25f;   ///< share of the intake hiss at full throttle and rpm
  float roughness = 0.08f;     ///< cycle-to-cycle level wobble, 0..0.3
  float volume = 0.7f;         ///< level of this set before `masterVolume`
  bool spatial = true;         ///< heard from the object's position (false: at the listener)
  float minDistance = 5.f;     ///< m within which the level does not fall off

  /// The firing frequency in Hz.
  static float firingFrequency(float rpm, int cylinders) { return rpm / 60.f * static_cast<float>(cylinders) * 0.5f; }

  /// Takes the voice fields (cylinders, idleRpm, formant1..3, formantWidth, closedTilt, openTilt, intakeNoise,
  /// roughness, volume) from a voice file's object; keys listed in `ignored` are skipped. False with `error` naming
  /// the first bad key (fields before it are taken).
  bool applyVoice(const nlohmann::json& voice, std::string& error, std::initializer_list<std::string_view> ignored = {});

  /// Appends `frames` mono samples at SAMPLE_RATE in −1..1, moving the smoothed state towards the current inputs.
  void render(float* out, int frames);
  /// Starts the next render from rest at the current inputs (no glide from earlier ones).
  void resetState();

  void onEnable() override;
  void onDisable() override;
  std::string_view typeName() const override { return "EngineSynth"; }

  /// Voice bookkeeping of the audio system (−1: none). A copy starts without one.
  struct Voice {
    int id = -1;
    Voice() = default;
    Voice(const Voice&) {}
    Voice& operator=(const Voice&) { return *this; }
    Voice& operator=(int v) { id = v; return *this; }
    operator int() const { return id; }
  } voice;

 private:
  void renderBlock(float* out, int frames);
  float noise();

  bool primed_ = false;
  float rpm_ = 0.f, throttle_ = 0.f, shift_ = 0.f, speed_ = 0.f;
  double phase_ = 0.0;  // of the firing cycle, in cycles
  float cycleGain_ = 1.f, nextCycleGain_ = 1.f;
  float hp_ = 0.f, lpA_ = 0.f, wind_ = 0.f, windB_ = 0.f;
  std::uint32_t noiseState_ = 0x9E3779B9u;
  std::array<float, MAX_HARMONICS> amp_{};
  std::array<float, MAX_HARMONICS> cosStep_{}, sinStep_{}, re_{}, im_{};
};

}  // namespace rv
