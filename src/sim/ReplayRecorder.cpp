#include "sim/ReplayRecorder.h"

#include <cmath>

#include "bike/BikeControl.h"
#include "platform/core/Fnv1a.h"
#include "platform/core/Time.h"
#include "platform/core/Transform.h"
#include "platform/physics/Rigidbody.h"
#include "race/GameController.h"
#include "race/MotoManager.h"
#include "ui/UIPlay.h"

namespace rivora {

void ReplayRecorder::reserve(double seconds) {
  const auto frameCount = static_cast<std::size_t>(std::ceil(seconds * maxFrameRate)) + 64;
  const auto stepCount = static_cast<std::size_t>(std::ceil(seconds * 50.0)) + 64;
  frames.reserve(frameCount, stepCount);
  stateHashes.reserve(static_cast<std::size_t>(std::ceil(seconds)) + 2);
  lapTimes.reserve(16);
}

void ReplayRecorder::restart(std::int64_t afterFrame) {
  frames.clear();
  stateHashes.clear();
  lapTimes.clear();
  fixedSteps = 0;
  playerFinish = -1.0;
  frame_ = -1;
  ignoreThrough_ = afterFrame;
  resetCount_ = UIPlay::instance ? UIPlay::instance->countClickResPos : 0;
  laps_ = 0;
  lapStart_ = 0.0;
}

std::uint64_t ReplayRecorder::stateHash(const GameController& gc) {
  rv::Fnv1a h;
  for (const BikeControl* c : gc.motoCtrl) {
    if (!c) continue;
    h.add(c->transform().position());
    h.add(c->transform().eulerAngles());
    if (c->myRigidbody) h.add(c->myRigidbody->velocity());
    h.add(c->speed);
    h.add(c->progress.hasPassedPoint);
  }
  return h.h;
}

void ReplayRecorder::openFrame() {
  const rv::Time& t = time();
  if (t.frameCount == frame_) return;
  frame_ = t.frameCount;
  // The scale is set right in update, where the frame's own (scaled) time can be read; a frame with steps ran.
  frames.addFrame(t.unscaledDeltaTime, 1.f);
}

void ReplayRecorder::fixedUpdate() {
  if (time().frameCount <= ignoreThrough_) return;
  openFrame();
  ++fixedSteps;
  const GameController* gc = GameController::instance;
  // The state as the previous step left it, every full second of steps.
  if (fixedSteps % hashEverySteps == 0 && stateHashes.size() < stateHashes.capacity())
    stateHashes.push_back(gc ? stateHash(*gc) : 0);
  const BikeInput& in = MotoManager::playerInput;
  ReplayStep step{in.steer, in.accel, 0};
  if (in.brake) step.buttons |= ReplayStep::brakeBit;
  if (in.shift) step.buttons |= ReplayStep::shiftBit;
  if (in.brakeInForwardGear) step.buttons |= ReplayStep::brakeInForwardGearBit;
  frames.addStep(step);
  if (!gc || !gc->playerMoto) return;
  const BikeControl& player = *gc->playerMoto;
  if (player.hasPassedLaps > laps_ && lapTimes.size() < lapTimes.capacity()) {
    lapTimes.push_back(gc->levelTime - lapStart_);
    lapStart_ = gc->levelTime;
  }
  laps_ = player.hasPassedLaps;
  notePlayerFinish(*gc);
}

void ReplayRecorder::notePlayerFinish(const GameController& gc) {
  if (playerFinish < 0.0 && gc.hasComplete && !gc.isFailed) playerFinish = gc.levelTime;
}

void ReplayRecorder::update() {
  if (time().frameCount <= ignoreThrough_) return;
  openFrame();
  const rv::Time& t = time();
  if (frames.frameCount() > 0 && !frames.overflowed()) {
    // Only 0 (paused) and 1 occur; the ratio is exact for both.
    const float scale = t.unscaledDeltaTime > 0.f ? t.deltaTime / t.unscaledDeltaTime : t.timeScale;
    frames.setFrameTimeScale(scale);
  }
  // The reset button acts in the input step, before the frame's fixed steps.
  const UIPlay* hud = UIPlay::instance;
  const int count = hud ? hud->countClickResPos : 0;
  if (count > resetCount_) frames.markEvent(ReplayFrames::resetEvent);
  resetCount_ = count;
  // The race may have completed in the frame's last step, after this recorder's turn.
  if (const GameController* gc = GameController::instance) notePlayerFinish(*gc);
}

}  // namespace rivora
