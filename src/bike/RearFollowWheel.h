#pragma once
#include <string_view>

#include "platform/core/Component.h"
#include "platform/core/Quaternion.h"
#include "platform/core/Vector3.h"

namespace rv {
class Transform;
}

namespace rivora {

/// Keeps a bike part (the swing arm, the chain guard) pointed along the line from the rear axle to the part, so it
/// follows the axle as the suspension works. Both nodes share a parent; positions are in that parent's frame.
class RearFollowWheel : public rv::Behaviour<RearFollowWheel> {
 public:
  RearFollowWheel() = default;
  RearFollowWheel(const RearFollowWheel&) = default;

  rv::Transform* target = nullptr;  ///< the rear axle
  rv::Transform* myTransform = nullptr;
  rv::Vector3 direction;
  rv::Quaternion tempRot;

  void awake() override { myTransform = &transform(); }
  void update() override;
  std::string_view typeName() const override { return "RearFollowWheel"; }
};

}  // namespace rivora
