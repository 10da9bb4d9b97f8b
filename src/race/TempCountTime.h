#pragma once
#include <string>

#include "platform/core/Component.h"

namespace rv {
class GameObject;
class UILabel;
}  // namespace rv

namespace rivora {

class BikeControl;

/// The development overlay that times the player's bike on the keyboard: from rest to speed 100 with W, and from
/// speed 100 to rest with S or the space bar (time and distance). The garage's acceleration and brake figures are
/// checked against what it shows. The three texts are shown on the labels "addSpeedTimeUI", "brakeTimeUI" and
/// "brakeDisUI" of its own small panel ("UI/TempCountTime"), at the left edge of the screen; without a resource
/// store (bare tests) it keeps the texts only.
///
/// Times are real seconds (not scaled), the distance is metres ridden; speeds are BikeControl units.
class TempCountTime : public rv::Behaviour<TempCountTime> {
 public:
  /// Below this speed the bike counts as standing, and a braking run as finished.
  static constexpr float restSpeed = 3.f;
  /// The speed both runs are timed to or from; a braking run arms within `restSpeed` of it.
  static constexpr float targetSpeed = 100.f;

  TempCountTime() = default;
  TempCountTime(const TempCountTime&) = default;

  BikeControl* moto = nullptr;  ///< the player's bike, found by `init`

  float addSpeedTime = 0.f;    ///< s from rest to speed 100, once reached
  float brakeTime = 0.f;       ///< s from speed 100 to rest, once stopped
  float brakeDis = 0.f;        ///< m from speed 100 to rest, growing while the bike brakes
  float startAddTime = 0.f;    ///< real time the acceleration run started, s
  float startBrakeTime = 0.f;  ///< real time the braking run started, s
  bool startAddSpeed = false;  ///< an acceleration run is armed: it starts this frame
  bool isAddSpeed = false;     ///< an acceleration run is being timed
  bool startBrake = false;     ///< a braking run is armed: it starts this frame
  bool isBrake = false;        ///< a braking run is being timed

  /// The panel that shows the texts.
  static constexpr std::string_view panelResource = "UI/TempCountTime";

  std::string addSpeedTimeUI;  ///< what the label "addSpeedTimeUI" shows
  std::string brakeTimeUI;     ///< what the label "brakeTimeUI" shows
  std::string brakeDisUI;      ///< what the label "brakeDisUI" shows

  /// Finds the object "playerMoto" and its BikeControl; without them the overlay measures nothing (reported).
  void init();

  void start() override;
  void update() override;
  void onDestroy() override;

  /// The label showing `addSpeedTimeUI`, `brakeTimeUI` or `brakeDisUI` (null without the panel).
  rv::UILabel* addSpeedLabel() const { return labels_[0]; }
  rv::UILabel* brakeTimeLabel() const { return labels_[1]; }
  rv::UILabel* brakeDistanceLabel() const { return labels_[2]; }

 private:
  void timeAcceleration(float now);
  void timeBraking(float now, float dt);
  void openPanel();
  void showTexts();

  rv::GameObject* panel_ = nullptr;
  rv::UILabel* labels_[3] = {nullptr, nullptr, nullptr};
};

}  // namespace rivora
