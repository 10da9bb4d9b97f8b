#include "bike/WheelSkidmarks.h"

#include <cmath>

#include "bike/Skidmarks.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/Transform.h"
#include "platform/physics/Rigidbody.h"
#include "platform/physics/WheelCollider.h"
#include "platform/physics/WheelHit.h"

namespace rivora {

void WheelSkidmarks::onEnable() {
  if (found_) return;
  found_ = true;
  if (rv::Transform* parent = transform().parent()) skidCaller = &parent->gameObject();
  wheel_col = gameObject().getComponent<rv::WheelCollider>();
  skidmarks = engine().findObjectOfType<Skidmarks>();
  if (skidmarks)
    skidmarks->track(this);
  else
    rv::Log::error("No skidmarks object found. Skidmarks will not be drawn");
}

void WheelSkidmarks::onDisable() {
  // Off while the wheel is in the air: the strip must not bridge the jump when it lands.
  lastSkidmark = -1;
}

void WheelSkidmarks::onDestroy() {
  if (skidmarks) skidmarks->forget(this);
  skidmarks = nullptr;
}

void WheelSkidmarks::fixedUpdate() {
  if (!skidmarks || !wheel_col) return;
  rv::WheelHit hit;
  if (!wheel_col->getGroundHit(hit)) hit = rv::WheelHit{};
  rv::Vector3 velocity;
  if (skidCaller)
    if (const auto* body = skidCaller->getComponent<rv::Rigidbody>()) velocity = body->velocity();
  skid(hit, velocity, time().fixedDeltaTime);
}

void WheelSkidmarks::skid(const rv::WheelHit& hit, const rv::Vector3& velocity, float dt) {
  if (!skidmarks) return;
  const float slip = std::fabs(hit.sidewaysSlip);
  if (slip <= startSlipValue) {
    lastSkidmark = -1;
    return;
  }
  // Two steps ahead of the contact, so the mark keeps up with the wheel drawn after the step.
  lastSkidmark = skidmarks->AddSkidMark(hit.point + velocity * (2.f * dt), hit.normal, slip * 0.5f, lastSkidmark);
}

}  // namespace rivora
