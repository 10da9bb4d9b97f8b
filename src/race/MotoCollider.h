#pragma once
#include "platform/core/Component.h"

namespace rv {
class Rigidbody;
}  // namespace rv

namespace rivora {

class BikeControl;
class CoinController;
class MotoManager;

/// Judges a bike's contacts (when an impact or a tilt crashes it) and handles the track's trigger volumes: the
/// half-way and finish lines that count laps, the first career race's short finish, the time-trial checkpoints,
/// and in free ride the coins, diamonds, coin racks, scenery groups and water.
///
/// Speeds are `BikeControl::speed` units, angles degrees.
class MotoCollider : public rv::Behaviour<MotoCollider> {
 public:
  MotoCollider() = default;
  MotoCollider(const MotoCollider&) = default;

  BikeControl* motoCtrl = nullptr;
  float dangerSpeed = 150.f;
  /// A hit on a mover of the free-ride traffic (a `PathMover` on a bike's layer) at this speed or more crashes.
  static constexpr float moverCrashSpeed = 40.f;
  MotoManager* motoMana = nullptr;
  float collideMaxAngle = 65.f;
  rv::Rigidbody* myRigidbody = nullptr;
  bool isInCollision = false;

  /// Whether a roll `z` (degrees, 0..360) counts as tilted for the contact rules.
  bool isTilted(float z) const;
  void crash();

  void start() override;
  void update() override;
  void onCollisionEnter(const rv::Collision& collision) override;
  void onCollisionExit(const rv::Collision& collision) override;
  void onTriggerEnter(rv::Collider& other) override;

 private:
  float roll() const;
  void raceTrigger(rv::Collider& other);
  void freeRideTrigger(rv::Collider& other);
  /// Credits a coin (money) or diamond (gold) to the wallet, saves, and takes the pickup out of the map.
  void collect(CoinController& pickup, bool diamond);
};

}  // namespace rivora
