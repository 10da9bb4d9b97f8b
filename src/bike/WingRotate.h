#pragma once
#include <string_view>

#include "platform/core/Component.h"
#include "platform/core/Vector3.h"

namespace rv {
class Transform;
}

namespace rivora {

/// Spins a part (a fan, a wheel cover) about one of its own axes at a steady rate.
class WingRotate : public rv::Behaviour<WingRotate> {
 public:
  WingRotate() = default;
  WingRotate(const WingRotate&) = default;

  float rotateSpeed = 0.f;  ///< degrees per second
  int currentAxis = 1;      ///< 0 the node's right axis, 1 its up axis, any other value its forward axis
  rv::Vector3 axis = rv::Vector3::up();
  rv::Transform* myTransform = nullptr;

  void awake() override { myTransform = &transform(); }
  void update() override;
  std::string_view typeName() const override { return "WingRotate"; }
};

}  // namespace rivora
