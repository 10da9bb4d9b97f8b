#include <gtest/gtest.h>

#include <cmath>
#include <nlohmann/json.hpp>
#include <vector>

#include "platform/audio/EngineSynth.h"

namespace rv {
namespace {

constexpr int RATE = EngineSynth::SAMPLE_RATE;

struct Run {
  float rpm = 3000.f;
  int cylinders = 1;
  bool throttle = false;
  bool shifting = false;
  float master = 1.f;
};

// Half a second of steady running after half a second to settle.
std::vector<float> record(const Run& r) {
  EngineSynth e;
  e.cylinders = r.cylinders;
  e.currentRpm = r.rpm;
  e.throttle = r.throttle;
  e.shifting = r.shifting;
  e.masterVolume = r.master;
  std::vector<float> settle(RATE / 2), out(RATE / 2);
  e.render(settle.data(), static_cast<int>(settle.size()));
  e.render(out.data(), static_cast<int>(out.size()));
  return out;
}

// The signal under a Hann window, so that each harmonic's level can be read without leakage from its neighbours.
std::vector<double> windowed(const std::vector<float>& s) {
  std::vector<double> w(s.size());
  const double n = static_cast<double>(s.size());
  for (std::size_t i = 0; i < s.size(); ++i) w[i] = s[i] * (0.5 - 0.5 * std::cos(2.0 * M_PI * static_cast<double>(i) / n));
  return w;
}

// The amplitude at `hz` of a windowed signal (Goertzel), in dB.
double levelAt(const std::vector<double>& w, double hz) {
  const double c = 2.0 * std::cos(2.0 * M_PI * hz / RATE);
  double p = 0.0, q = 0.0;
  for (double v : w) {
    const double x = v + c * p - q;
    q = p;
    p = x;
  }
  return 10.0 * std::log10(p * p + q * q - c * p * q + 1e-30);
}
double levelAt(const std::vector<float>& s, double hz) { return levelAt(windowed(s), hz); }

// The pitch of the harmonic series that carries the most level: the sum of the first five harmonics' amplitudes,
// searched from 10 to 200 Hz in 1 Hz steps, then to a twentieth of a hertz around the best.
double fundamental(const std::vector<float>& s) {
  const std::vector<double> w = windowed(s);
  auto score = [&w](double f) {
    double sum = 0.0;
    for (int k = 1; k <= 5; ++k) sum += std::pow(10.0, levelAt(w, f * k) / 20.0);
    return sum;
  };
  double best = 10.0, bestScore = -1.0;
  for (double f = 10.0; f <= 200.0; f += 1.0)
    if (const double v = score(f); v > bestScore) bestScore = v, best = f;
  const double coarse = best;
  for (double f = coarse - 1.0; f <= coarse + 1.0; f += 0.05)
    if (const double v = score(f); v > bestScore) bestScore = v, best = f;
  return best;
}

double rmsDb(const std::vector<float>& s) {
  double sum = 0.0;
  for (float v : s) sum += static_cast<double>(v) * v;
  return 10.0 * std::log10(sum / static_cast<double>(s.size()) + 1e-30);
}

TEST(EngineSynth, FiringFrequencyFollowsRpmAndCylinders) {
  struct Case {
    float rpm;
    int cylinders;
  };
  double previousSingle = 0.0;
  for (const Case c : {Case{2400.f, 1}, Case{3600.f, 1}, Case{5400.f, 1}, Case{2400.f, 2}, Case{4800.f, 2}}) {
    const double expected = c.rpm / 60.0 * c.cylinders / 2.0;
    ASSERT_DOUBLE_EQ(EngineSynth::firingFrequency(c.rpm, c.cylinders), expected);
    const double measured = fundamental(record({c.rpm, c.cylinders}));
    EXPECT_NEAR(measured, expected, expected * 0.05) << c.rpm << " rpm, " << c.cylinders << " cylinders";
    if (c.cylinders == 1) {
      EXPECT_GT(measured, previousSingle) << "the fundamental rises with rpm";
      previousSingle = measured;
    }
  }
}

TEST(EngineSynth, ThrottleShiftsTheHarmonicBalance) {
  const double f0 = EngineSynth::firingFrequency(3000.f, 1);
  const std::vector<float> closed = record({3000.f, 1, false}), open = record({3000.f, 1, true});
  // At least three harmonics, each standing well clear of the level between harmonics.
  for (int k = 1; k <= 3; ++k)
    for (const auto* s : {&closed, &open})
      EXPECT_GT(levelAt(*s, f0 * k) - levelAt(*s, f0 * (k + 0.5)), 10.0) << "harmonic " << k;
  const double closedBalance = levelAt(closed, 3 * f0) - levelAt(closed, f0);
  const double openBalance = levelAt(open, 3 * f0) - levelAt(open, f0);
  EXPECT_GE(openBalance - closedBalance, 6.0) << "the third harmonic against the first, open minus closed, in dB";
}

TEST(EngineSynth, LevelDipsWhileShifting) {
  const double steady = rmsDb(record({4000.f, 2, true, false}));
  const double shifting = rmsDb(record({4000.f, 2, true, true}));
  EXPECT_LE(shifting, steady - 6.0);
}

TEST(EngineSynth, MasterVolumeZeroIsSilence) {
  for (const std::vector<float>& s : {record({3000.f, 1, true, false, 0.f}), record({5400.f, 2, false, true, 0.f})})
    for (float v : s) ASSERT_EQ(v, 0.f);
  EXPECT_GT(rmsDb(record({3000.f, 1, true})), -30.0) << "and is heard otherwise";
}

TEST(EngineSynth, SameInputsSameSound) {
  EXPECT_EQ(record({3300.f, 2, true}), record({3300.f, 2, true}));
}

TEST(EngineSynth, VoiceFileFieldsAreCheckedAndTaken) {
  EngineSynth e;
  std::string error;
  EXPECT_TRUE(e.applyVoice(nlohmann::json{{"cylinders", 2}, {"formant1", 150}, {"loops", {}}}, error, {"loops"}));
  EXPECT_EQ(e.cylinders, 2);
  EXPECT_FLOAT_EQ(e.formant1, 150.f);
  struct Bad {
    nlohmann::json voice;
    const char* says;
  };
  const Bad bad[] = {{{{"cylinders", 7}}, "cylinders"}, {{{"formant2", -3}}, "formant2"},
                     {{{"roughness", "lots"}}, "roughness"}, {{{"colour", 1}}, "colour"}};
  for (const Bad& b : bad) {
    error.clear();
    EXPECT_FALSE(e.applyVoice(b.voice, error)) << b.voice.dump();
    EXPECT_NE(error.find(b.says), std::string::npos) << error;
  }
}

}  // namespace
}  // namespace rv
