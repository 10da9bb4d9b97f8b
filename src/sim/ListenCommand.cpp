/*
 * Records the sound of an autopilot race to a WAV file, with simulated time in place of real time.
 * After each simulated frame the loopback mixer renders as many samples as that frame lasted, so
 * sound and race stay in step however fast the machine is. Recording starts when the race
 * controller exists and ends after the asked-for racing time, at the finish or at a time limit;
 * the peak and loudness are then printed.
 */
#include "sim/ListenCommand.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <iostream>
#include <optional>
#include <string>
#include <vector>

#include "platform/app/Application.h"
#include "platform/app/CommandLine.h"
#include "platform/app/CommandLineOutput.h"
#include "platform/audio/AudioSystem.h"
#include "platform/audio/OpenAlBackend.h"
#include "platform/audio/WavFile.h"
#include "platform/core/Engine.h"
#include "race/GameController.h"
#include "sim/RaceSim.h"

namespace rivora {

namespace {

struct ListenOptions {
  RaceSim::Options race;
  float seconds = 20.f;  ///< of racing, after the countdown
  std::string out;
};

std::optional<ListenOptions> parseListen(const std::vector<std::string>& args, std::string& error) {
  rv::ArgReader r(args);
  ListenOptions o;
  const std::optional<double> seconds = r.numberValue("--seconds");
  const std::optional<std::string> out = r.value("--out");
  if (!r.error().empty()) return error = r.error(), std::nullopt;
  // The options not taken above go on to the race parser, which judges them and sets the error.
  std::optional<RaceSim::Options> race = RaceSim::parse(r.unknown(), error);
  if (!race) return std::nullopt;
  o.race = *race;
  if (seconds) {
    if (!(*seconds > 0.0 && *seconds <= 600.0)) return error = "--seconds: expected 0..600", std::nullopt;
    o.seconds = static_cast<float>(*seconds);
  }
  if (!out || out->empty()) return error = "give --out FILE.wav", std::nullopt;
  o.out = *out;
  return o;
}

int runListen(rv::CommandContext& context) {
  std::string error;
  std::optional<ListenOptions> options = parseListen(context.args, error);
  if (!options) {
    std::cerr << "rivora listen: " << error << "\n";
    return 2;
  }
  // Tested before the race is run, so an unusable path fails at once and not after the whole
  // simulation.
  if (!rv::CommandLineOutput::canWrite(options->out, error)) {
    std::cerr << "rivora listen: --out " << error << "\n";
    return 2;
  }
  std::unique_ptr<rv::OpenAlBackend> loopback = rv::OpenAlBackend::openLoopback();
  if (!loopback) {
    std::cerr << "rivora listen: OpenAL's loopback device is not available (see the log)\n";
    return 1;
  }
  // Ownership moves to the audio system below, but the mixer object stays the same, so this
  // reference remains good for rendering.
  rv::OpenAlBackend& mixer = *loopback;
  const int rate = mixer.sampleRate();
  rv::AudioSystem audio(std::move(loopback));

  RaceSim::Options race = options->race;
  // Overrides whatever player the race options named.
  race.player = RaceSim::Player::Autopilot;
  RaceSim sim(context.app, race);
  sim.begin();
  if (!sim.saveReady()) {
    std::cerr << "rivora listen: the saved progress cannot be used (see the log)\n";
    return 2;
  }
  context.app.attachAudio(audio);

  rv::WavFile::Data wav;
  wav.channels = 2;
  wav.sampleRate = rate;
  const double maxRecorded = options->seconds + 30.0;  // the countdown and loading, with room to spare
  wav.samples.reserve(static_cast<std::size_t>(maxRecorded * rate * 2));
  std::vector<std::int16_t> piece;
  double recorded = 0.0, raceStart = -1.0;
  std::int64_t written = 0;
  while (sim.simSeconds() < race.maxSeconds) {
    sim.frame();
    if (!GameController::instance) continue;  // the race scene is not up yet: nothing to hear
    recorded += context.app.engine().time().unscaledDeltaTime;
    // The total is rounded, not each frame, so errors do not add up. At 48000 Hz with frames of
    // 0.0167 s (801.6 samples), the first frame renders 802 and the second 801, as the total is
    // then 1603.
    const auto due = static_cast<std::int64_t>(std::llround(recorded * rate)) - written;
    if (due > 0) {
      // Two values for each sample time, left and right; render() is given the count of sample
      // times.
      piece.resize(static_cast<std::size_t>(due * 2));
      mixer.render(piece.data(), static_cast<int>(due));
      wav.samples.insert(wav.samples.end(), piece.begin(), piece.end());
      written += due;
    }
    // The countdown is recorded too, but the asked-for seconds count from here. A negative start
    // means that racing has not begun.
    if (raceStart < 0.0 && sim.racing()) raceStart = sim.simSeconds();
    if (raceStart >= 0.0 && (sim.simSeconds() - raceStart >= options->seconds || sim.completed())) break;
    // Ends the recording even if racing never begins; that case is reported below.
    if (recorded > maxRecorded) break;
  }
  // Done before either return below, while the local audio system still exists.
  context.app.detachAudio();
  if (raceStart < 0.0) {
    std::cerr << "rivora listen: the race never started (see the log)\n";
    return 1;
  }
  if (!rv::WavFile::write(options->out, wav)) return 1;
  int peak = 0;
  double sum = 0.0;
  for (std::int16_t v : wav.samples) {
    peak = std::max(peak, std::abs(static_cast<int>(v)));
    sum += static_cast<double>(v) * v;
  }
  // Scaled so that full 16-bit range is 1.
  const double rms = wav.samples.empty() ? 0.0 : std::sqrt(sum / static_cast<double>(wav.samples.size())) / 32768.0;
  // A peak of 16384 prints as 50 %. The floor of 1e-9 keeps the logarithm finite, so pure silence
  // shows as -180 dBFS.
  std::cout << "wrote " << options->out << " (" << static_cast<double>(written) / rate << " s, stereo " << rate
            << " Hz; " << (sim.simSeconds() - raceStart) << " s of racing; peak " << peak / 327.68 << " %, rms "
            << 20.0 * std::log10(std::max(rms, 1e-9)) << " dBFS)\n";
  return 0;
}

}  // namespace

void ListenCommand::registerWith(rv::CommandLine& commands) {
  commands.registerCommand("listen", "listen [--level L | --track N] [--seconds S] [--seed S] --out FILE.wav",
                           "records an autopilot race's sound from the chase camera (countdown, then S seconds of "
                           "racing, default 20) as 16-bit stereo WAV, without a sound card",
                           runListen);
}

}  // namespace rivora
