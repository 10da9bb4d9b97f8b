/*
 * Turns the autopilot's continuous wishes into arrow key events with human timing. Each poll asks
 * the autopilot, at decision times queues the matching key state with a delay, and sends states
 * that are due as changes from the keys held.
 */
#include "sim/KeyboardPilot.h"

#include <cmath>

#include "bike/BikeControl.h"
#include "bike/BikeInput.h"
#include "platform/core/Engine.h"
#include "race/GameController.h"
#include "sim/Autopilot.h"
#include "ui/UIPlay.h"

namespace rivora {

KeyboardPilot::Keys KeyboardPilot::keysFor(float steer, float accel, float reach) {
  Keys k;
  // With a reach of 0.6 the threshold is 0.3, so a wish of 0.4 presses right; a wish exactly at
  // the threshold presses nothing.
  const float threshold = steerThreshold * reach;
  if (steer > threshold) k.steer = 1;
  if (steer < -threshold) k.steer = -1;
  if (accel > throttleThreshold) k.throttle = 1;
  if (accel < -throttleThreshold) k.throttle = -1;
  return k;
}

void KeyboardPilot::press(std::vector<rv::InputEvent>& out, int from, int to, rv::Key negative, rv::Key positive) {
  // Releases go out before presses, so a change from -1 to 1 does not hold both keys at once.
  if (from == to) return;
  if (from < 0) out.push_back(rv::InputEvent::keyUp(negative));
  if (from > 0) out.push_back(rv::InputEvent::keyUp(positive));
  if (to < 0) out.push_back(rv::InputEvent::keyDown(negative));
  if (to > 0) out.push_back(rv::InputEvent::keyDown(positive));
}

void KeyboardPilot::poll(std::vector<rv::InputEvent>& out) {
  const float dt = engine_.time().unscaledDeltaTime;
  // The autopilot keeps its own clocks (stuck, off the track) every frame; the hands only sample it.
  const BikeInput want = autopilot_.decide(dt);
  // Half a frame of slack: the frames' float lengths do not add up to the decision times exactly.
  const double slack = 0.5 * dt;
  if (clock_ + slack >= nextDecision_) {
    const GameController* gc = GameController::instance;
    const BikeControl* bike = gc ? gc->playerMoto : nullptr;
    const float reach = UIPlay::instance && bike ? UIPlay::instance->keySteerReach(bike->speed) : 1.f;
    pending_.push_back({clock_ + reactionSeconds, keysFor(want.steer, want.accel, reach)});
    // Counted from the planned time, not the clock, so lateness does not add up.
    nextDecision_ += decisionSeconds;
  }
  // The delay is constant, so the front is the earliest.
  while (!pending_.empty() && pending_.front().actAt <= clock_ + slack) {
    const Keys k = pending_.front().keys;
    pending_.pop_front();
    press(out, held_.steer, k.steer, rv::Key::LeftArrow, rv::Key::RightArrow);
    press(out, held_.throttle, k.throttle, rv::Key::DownArrow, rv::Key::UpArrow);
    held_ = k;
  }
  clock_ += dt;
}

}  // namespace rivora
