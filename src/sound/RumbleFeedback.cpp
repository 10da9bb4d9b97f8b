/*
 * Turns race events and the motion of the player's bike into motor pulses. Each physics step feeds
 * a small tracker that follows a flight from take-off to touch-down, while crashes and bumps
 * arrive as listener callbacks; all pulses leave through send, which checks the setting.
 */
#include "sound/RumbleFeedback.h"

#include <algorithm>

#include "bike/BikeControl.h"
#include "bike/RaceStatus.h"
#include "core/GameSettings.h"
#include "platform/core/Engine.h"
#include "platform/core/Time.h"
#include "platform/input/Input.h"
#include "platform/physics/Rigidbody.h"

namespace rivora {

void RumbleFeedback::awake() { RaceListener::add(*this); }

void RumbleFeedback::onDestroy() { RaceListener::remove(*this); }

bool RumbleFeedback::send(const Pulse& pulse) const {
  if (!engine().hasInput() || GameSettings::getInt(GameSettings::RUMBLE) == 0) return false;
  return engine().input().rumble(pulse.low, pulse.high, pulse.seconds);
}

// At 0.02 s a step, 13 airborne steps give 0.26 s and pass the 0.25 s minimum, 12 do not; the fall
// must also have peaked at 4 m/s or more.
bool RumbleFeedback::step(bool grounded, float verticalSpeed, float dt) {
  bool landed = false;
  if (!grounded) {
    airSeconds_ += dt;
    // Up is positive, so the sign is flipped; the peak is kept because contact may already have
    // slowed the bike by touch-down.
    fallSpeed_ = std::max(fallSpeed_, -verticalSpeed);
  } else if (!wasGrounded_) {
    landed = airSeconds_ >= minAirSeconds && fallSpeed_ >= hardLandingSpeed;
    airSeconds_ = 0.f;
    fallSpeed_ = 0.f;
  }
  wasGrounded_ = grounded;
  return landed && send(hardLanding);
}

void RumbleFeedback::fixedUpdate() {
  const RaceStatus* race = RaceStatus::current;
  const BikeControl* bike = race ? race->playerBike() : nullptr;
  if (!bike || bike->crash) return;
  const float vy = bike->myRigidbody ? bike->myRigidbody->velocity().y : 0.f;
  step(bike->onGround(), vy, time().fixedDeltaTime);
}

void RumbleFeedback::bikeCrashed(const BikeControl& bike, rv::Transform&) {
  if (!bike.isAI) send(crash);
}

void RumbleFeedback::playerBumped() { send(bump); }

// Forgets the flight, so that a bike that was reset does not rumble for a fall from before.
void RumbleFeedback::bikesReset() {
  airSeconds_ = fallSpeed_ = 0.f;
  wasGrounded_ = true;
}

}  // namespace rivora
