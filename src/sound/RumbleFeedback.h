#pragma once
#include "platform/core/Component.h"
#include "race/RaceListener.h"

namespace rivora {

class BikeControl;

/// Lets the player feel the race through a game controller's motors: a long strong shake when the player's bike
/// crashes, a short heavy one on a hard landing, a light short buzz when it touches a rival. The `rumble` setting
/// turns it off; a controller without motors (or none) feels nothing, and nothing else changes.
///
/// A hard landing: both wheels off the ground for at least `minAirSeconds`, then down again while falling at
/// `hardLandingSpeed` or more.
class RumbleFeedback : public rv::Behaviour<RumbleFeedback>, public RaceListener {
 public:
  /// One request to the motors: low- and high-frequency strengths 0..1 and how long, s.
  struct Pulse {
    float low = 0.f, high = 0.f, seconds = 0.f;
  };

  RumbleFeedback() = default;
  RumbleFeedback(const RumbleFeedback&) = default;

  Pulse crash{1.f, 0.8f, 0.6f};
  Pulse hardLanding{0.8f, 0.3f, 0.25f};
  Pulse bump{0.2f, 0.6f, 0.12f};
  float hardLandingSpeed = 4.f;  ///< m/s downwards at touch-down
  float minAirSeconds = 0.25f;

  /// One physics step of the player's bike: whether it is on the ground and its vertical speed (m/s, up
  /// positive). A hard landing rumbles. Returns whether it did.
  bool step(bool grounded, float verticalSpeed, float dt);
  /// Sends a pulse when the setting allows; false when nothing rumbled.
  bool send(const Pulse& pulse) const;

  void awake() override;
  void onDestroy() override;
  void fixedUpdate() override;
  std::string_view typeName() const override { return "RumbleFeedback"; }

  // --- what it hears of the race ---
  void bikeCrashed(const BikeControl& bike, rv::Transform& root) override;
  void playerBumped() override;
  void bikesReset() override;

 private:
  float airSeconds_ = 0.f;
  float fallSpeed_ = 0.f;  // the fastest fall of this flight, m/s
  bool wasGrounded_ = true;
};

}  // namespace rivora
