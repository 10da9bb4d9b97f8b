/*
 * Overwrites the player's bike input with one recorded step per fixed update, and does nothing
 * without a recording.
 */
#include "sim/ReplayDriver.h"

#include "core/ReplayFrames.h"
#include "race/MotoManager.h"

namespace rivora {

void ReplayDriver::fixedUpdate() {
  if (!frames) return;
  if (nextStep >= frames->stepCount()) {
    // Past the end nothing is written, so the input already set stands.
    ++stepsBeyond;
    return;
  }
  const ReplayStep& s = frames->step(nextStep++);
  BikeInput in;
  in.steer = s.steer;
  in.accel = s.accel;
  in.brake = s.buttons & ReplayStep::brakeBit;
  in.shift = s.buttons & ReplayStep::shiftBit;
  in.brakeInForwardGear = s.buttons & ReplayStep::brakeInForwardGearBit;
  MotoManager::playerInput = in;
}

}  // namespace rivora
