#pragma once
#include <functional>

#include "platform/core/Component.h"
#include "platform/core/Vector3.h"

namespace rv {
class BoxCollider;
class Transform;
}  // namespace rv

namespace rivora {

/// The upright box collider every bike carries: it follows the bike's heading but never its lean, so the bike
/// rests on its wheels' footprint whatever the rider does. After a crash it is made thinner until the recovery.
class FreezeCollider : public rv::Behaviour<FreezeCollider> {
 public:
  /// What this reads from the race controller while there is none (tests, tools).
  struct RaceStandIn {
    bool startRace = false;               ///< GameController.instance.startRace
    std::function<bool()> startRaceHook;  ///< when set, asked instead of `startRace`
  };

  rv::Transform* motor = nullptr;  ///< the bike body whose heading it follows
  rv::Vector3 crashColliderSize{0.3f, 1.f, 2.f};   ///< m
  rv::Vector3 normalColliderSize{0.7f, 1.f, 2.f};  ///< m
  rv::BoxCollider* boxCol = nullptr;  ///< its own box collider when not set
  rv::Transform* myTransform = nullptr;

  RaceStandIn raceStandIn;

  void start() override;
  void fixedUpdate() override;

  /// Crash size (with its local rotation zeroed first) or normal size.
  void setColliderSize(bool isCrash);
  /// Back to the normal size after the recovery.
  void reset() { setColliderSize(false); }

 private:
  bool raceStarted() const;
  rv::Transform& own();
};

}  // namespace rivora
