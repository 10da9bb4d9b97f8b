#pragma once
#include "platform/core/Component.h"

namespace rv {
class Transform;
}

namespace rivora {

/// The menu scene's garage: the turntable under which the bike on show is placed.
class Garage : public rv::Behaviour<Garage> {
 public:
  Garage() = default;
  Garage(const Garage&) = default;

  /// From the scene: the turntable's transform; the child "motoShowPlatform" when the scene names none.
  rv::Transform* motoShowPlatform = nullptr;

  void awake() override;
};

}  // namespace rivora
