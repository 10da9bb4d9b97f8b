#pragma once
#include "platform/core/Component.h"

namespace rv {
class GameObject;
class Transform;
}  // namespace rv

namespace rivora {

/// The player's blob shadow. The object hangs 3 m above the bike looking straight down, turned with the bike's
/// heading; the blob itself is a child a little above the ground along the object's forward (down) axis.
class Shadow : public rv::Behaviour<Shadow> {
 public:
  static Shadow* instance;
  /// m above the bike's root (which stands on the ground).
  static constexpr float height = 3.f;

  Shadow() = default;
  Shadow(const Shadow&) = default;

  rv::GameObject* playerMoto = nullptr;  ///< the player's bike, from the scene assembly
  rv::Transform* myTransform = nullptr;

  /// Follows `bike`, the player's as the scene assembly made it; call once the bikes exist.
  void init(rv::GameObject* bike);
  /// Puts the shadow over `playerMoto` now.
  void follow();

  void awake() override;
  void update() override;
  void onDestroy() override;
};

}  // namespace rivora
