#pragma once
#include "platform/core/Component.h"
#include "race/PathMover.h"

namespace rivora {

class TrafficController;

/// A car or small prop of the free-ride traffic. Its controller moves it along the roads (its body is kinematic,
/// on the bikes' "Moto" layer); the bike's collision handling knows it as a mover through PathMover. It tells its
/// controller when the player's bike touches it.
class TrafficCar : public rv::Behaviour<TrafficCar>, public PathMover {
 public:
  float length = 4.4f;      ///< metres, bumper to bumper
  float width = 1.8f;       ///< metres
  float speedFactor = 1.f;  ///< how close to each lane's limit it drives (0.2..1.5)

  TrafficController* controller = nullptr;  ///< set when the controller spawns it
  float speed = 0.f;                        ///< m/s along its lane, as last moved

  /// In the bike's speed unit (2.7 × m/s), so that the two compare.
  float moverSpeed() const override { return speed * 2.7f; }

  void onCollisionEnter(const rv::Collision& collision) override;
};

}  // namespace rivora
