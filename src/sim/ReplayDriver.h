#pragma once
#include <cstddef>

#include "core/ExecutionOrder.h"
#include "platform/core/Component.h"

namespace rivora {

class ReplayFrames;

/// Drives the player's bike from a replay: in every fixed step, just after the HUD has written the player's driver
/// input from the (untouched) controls, it writes the recorded step's input over it, so the bike manager hands the
/// bike exactly what it was handed when the race was run. The frames themselves (their times, time scales and
/// reset presses) are fed by whoever runs the engine (ReplaySim).
class ReplayDriver : public rv::Behaviour<ReplayDriver> {
 public:
  /// Its place in each frame phase: see ExecutionOrder.
  static constexpr int executionPriority = ExecutionOrder::ReplayDriver;

  ReplayDriver() = default;
  ReplayDriver(const ReplayDriver&) = default;

  /// The recording to play; it must outlive the driver.
  const ReplayFrames* frames = nullptr;
  /// The next step to play.
  std::size_t nextStep = 0;
  /// Steps asked for beyond the recording (the race ran more steps than were recorded: it went its own way).
  std::size_t stepsBeyond = 0;

  void fixedUpdate() override;
};

}  // namespace rivora
