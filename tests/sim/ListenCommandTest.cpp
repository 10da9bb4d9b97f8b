/*
 * Runs the `listen` handler found through registerGameCommands() and checks what it leaves behind.
 * The first test has it write a WAV into a temporary folder, parses the file back and judges its
 * length, loudness and left-right balance from the samples. The second leaves out `--out` and
 * expects exit code 2 instead of 0.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <fstream>
#include <iterator>
#include <string>

#include "GameModule.h"
#include "platform/app/CommandLine.h"
#include "platform/audio/WavFile.h"
#include "support/GameApplication.h"
#include "support/TempDir.h"

namespace rivora {
namespace {

// A short race recorded through OpenAL's loopback device, as `rivora listen` does it.
TEST(ListenCommand, RecordsTheRaceAsStereoWavHeardAroundTheCamera) {
  rv::test::TempDir dir("rivora-listen");
  auto app = test::gameApplication(dir.path(), 7);
  rv::CommandLine commands;
  registerGameCommands(commands);
  const rv::CommandLine::Handler* listen = commands.find("listen");
  ASSERT_TRUE(listen);
  const std::string out = (dir / "race.wav").string();
  rv::CommandContext context{*app, {"--track", "0", "--seconds", "3", "--out", out}};
  ASSERT_EQ((*listen)(context), 0);

  std::ifstream f(out, std::ios::binary);
  const std::string bytes{std::istreambuf_iterator<char>(f), std::istreambuf_iterator<char>()};
  rv::WavFile::Data wav;
  std::string error;
  ASSERT_TRUE(rv::WavFile::parse(bytes, wav, error)) << error;
  EXPECT_EQ(wav.channels, 2);
  // Samples are interleaved left, right, hence the division by 2: 480000 samples at 48000 Hz last
  // 5 s.
  const double seconds = static_cast<double>(wav.samples.size()) / 2.0 / wav.sampleRate;
  EXPECT_GT(seconds, 3.0) << "the countdown and three seconds of racing";
  EXPECT_LT(seconds, 15.0);
  // Heard, and from around the camera: somewhere in the race the two channels differ.
  double sum = 0.0, maxBalance = 0.0;
  // A quarter second of sample pairs. Dividing before doubling keeps the window even, so `at`
  // stays on a left sample: 22050 Hz gives 5512 * 2 = 11024, not 11025.
  const std::size_t window = static_cast<std::size_t>(wav.sampleRate) / 4 * 2;
  for (std::size_t at = 0; at + window <= wav.samples.size(); at += window) {
    // The tiny start value keeps the ratio and its logarithm finite in silence, which then reads
    // as 0 dB.
    double l = 1e-12, r = 1e-12;
    for (std::size_t i = at; i < at + window; i += 2) {
      l += static_cast<double>(wav.samples[i]) * wav.samples[i];
      r += static_cast<double>(wav.samples[i + 1]) * wav.samples[i + 1];
    }
    sum += l + r;
    maxBalance = std::max(maxBalance, std::fabs(10.0 * std::log10(l / r)));
  }
  // Relative to a full scale of 32768; -40 dB is an rms of about 328.
  const double rms = std::sqrt(sum / static_cast<double>(wav.samples.size())) / 32768.0;
  EXPECT_GT(20.0 * std::log10(rms), -40.0) << "the engines are heard";
  EXPECT_GT(maxBalance, 1.0) << "dB between left and right at some moment";
}

TEST(ListenCommand, WantsAnOutputFile) {
  rv::test::TempDir dir("rivora-listen");
  auto app = test::gameApplication(dir.path());
  rv::CommandLine commands;
  registerGameCommands(commands);
  rv::CommandContext context{*app, {"--track", "0"}};
  EXPECT_EQ((*commands.find("listen"))(context), 2);
}

}  // namespace
}  // namespace rivora
