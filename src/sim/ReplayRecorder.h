#pragma once
#include <cstddef>
#include <cstdint>
#include <vector>

#include "core/ExecutionOrder.h"
#include "core/ReplayFrames.h"
#include "platform/core/Component.h"

namespace rivora {

class GameController;

/// Records a race as a replay from a persistent object, from the race's load on: every frame's time and time
/// scale, the player's driver input of every fixed step as the bike manager will hand it over, the frames in
/// which the HUD's reset button put the bike back, and each second (50 fixed steps) a hash of every bike's state.
/// It also times the player's laps and finish from the race clock, for the records.
///
/// It only reads the race, and draws on no generator: a race runs the same recorded or not. Its buffers are
/// sized once (`reserve`); once the race runs it allocates nothing.
class ReplayRecorder : public rv::Behaviour<ReplayRecorder> {
 public:
  /// Its place in each frame phase: see ExecutionOrder.
  static constexpr int executionPriority = ExecutionOrder::ReplayRecorder;
  static constexpr int hashEverySteps = 50;
  /// The frame rate the buffers are sized for (s⁻¹); a race framed faster than this over its whole length
  /// overflows and writes no replay.
  static constexpr double maxFrameRate = 250.0;

  ReplayFrames frames;
  std::vector<std::uint64_t> stateHashes;
  long fixedSteps = 0;
  /// The player's lap times (race s) and finish (race s; negative until the player finished).
  std::vector<double> lapTimes;
  double playerFinish = -1.0;

  ReplayRecorder() = default;
  ReplayRecorder(const ReplayRecorder&) = default;

  /// Sizes the buffers for a race of up to `seconds` of frames.
  void reserve(double seconds);
  /// Empties the recording (keeping its buffers) for a race that starts after frame `afterFrame`: nothing of that
  /// frame or those before it is recorded.
  void restart(std::int64_t afterFrame);

  void fixedUpdate() override;
  void update() override;

  /// Every bike's pose, velocity, speed and progress, hashed (FNV-1a over their bytes).
  static std::uint64_t stateHash(const GameController& gc);

 private:
  void openFrame();
  void notePlayerFinish(const GameController& gc);

  std::int64_t frame_ = -1;
  std::int64_t ignoreThrough_ = -1;
  int resetCount_ = 0;
  int laps_ = 0;
  double lapStart_ = 0.0;
};

}  // namespace rivora
