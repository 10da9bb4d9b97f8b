/*
 * Shows the pickup's worth once at awake, then turns it a little each frame.
 */
#include "race/CoinController.h"

#include <string>

#include "platform/core/GameObject.h"
#include "platform/core/Quaternion.h"
#include "platform/core/Time.h"
#include "platform/core/Transform.h"
#include "platform/ui/UILabel.h"

namespace rivora {

void CoinController::awake() {
  const auto& children = transform().children();
  if (children.empty()) return;
  if (auto* label = children.front()->gameObject().getComponent<rv::UILabel>()) label->text = std::to_string(muchCoin);
}

void CoinController::update() {
  const float dt = time().deltaTime;
  rv::Vector3 euler = transform().eulerAngles();
  euler.y += rotSpeed * dt;
  const rv::Quaternion target = rv::Quaternion::euler(euler);
  // The target starts from the current rotation each frame: at dt 0.02 the defaults put it 5
  // degrees ahead, and lerp covers 0.2 of that, about 1 degree.
  transform().setRotation(rv::Quaternion::lerp(transform().rotation(), target, dt * damping));
}

}  // namespace rivora
