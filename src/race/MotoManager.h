#pragma once
#include "bike/BikeInput.h"
#include "core/ExecutionOrder.h"
#include "platform/core/Component.h"
#include "platform/core/Vector3.h"

namespace rv {
class GameObject;
class Transform;
}  // namespace rv

namespace rivora {

class AIControl;
class BikeAnimation;
class BikeControl;
class FreezeCollider;
class MotoCollider;

/// The bike manager on every bike's root: wires the bike's components together, hands the bike controller its
/// driver's input before every fixed step (the AI driver's, or `playerInput` for the player's bike) and runs the
/// crash sequence: rider thrown off, 2 s down, back on the track, then 3 s without bike-to-bike contacts.
class MotoManager : public rv::Behaviour<MotoManager> {
 public:
  /// Its place in each frame phase: see ExecutionOrder.
  static constexpr int executionPriority = ExecutionOrder::MotoManager;
  /// Seconds after a recovery during which bikes pass through each other.
  static constexpr float collisionFreeSeconds = 3.f;
  /// Seconds after a recovery before the body and rider show again.
  static constexpr float showBodySeconds = 0.5f;

  MotoManager() = default;
  MotoManager(const MotoManager&) = default;

  /// The player's driver input, written by the race HUD every fixed step before the managers hand it over.
  static BikeInput playerInput;

  BikeControl* motoCtrl = nullptr;
  MotoCollider* motoCol = nullptr;
  AIControl* motoAI = nullptr;
  BikeAnimation* playerCtrl = nullptr;
  rv::GameObject* player = nullptr;  ///< the rider's root
  float crashAnimationTime = 2.f;    ///< s from a crash to the recovery
  FreezeCollider* freezeCol = nullptr;
  rv::GameObject* motoBody = nullptr;
  int colorIndex = 0;  ///< the paint of the player's bike

  void init();
  /// Race restart: every part back to driving, pending calls cancelled; the bike's own reset reloads the scene.
  void reset();
  /// The crash sequence; `velocity` (m/s) throws the rider.
  void crashAnimation(const rv::Vector3& velocity);

  void start() override;
  void fixedUpdate() override;

 private:
  void renewDrive();
  /// Out of the crash: controller, upright collider, drag and centre of mass as for riding.
  void backOnBike();
  /// The AI driver back, and the presentation told that the bike drives again (`afterCrash`: from a crash, else
  /// from a restart).
  void handBackControl(bool afterCrash);
  void activeCollider();
  void activeBody();
  void writeControlValues();
  bool raceRunning() const;
  void setBikeToBikeCollisions(bool on);
};

}  // namespace rivora
