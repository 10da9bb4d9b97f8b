#include "bike/LaneRecovery.h"

#include <cmath>

#include "platform/core/MathUtil.h"
#include "platform/core/Transform.h"
#include "platform/physics/Rigidbody.h"

namespace rivora {

LaneRecovery::Spot LaneRecovery::levelWith(const rv::Vector3& from, const rv::Vector3& to, const rv::Vector2& offset,
                                           const rv::Vector2& leg) {
  Spot s;
  s.offset = offset.magnitude();
  s.length = leg.magnitude();
  s.along = std::cos(rv::Vector2::angle(offset, leg) * rv::MathUtil::DEG2RAD) * s.offset;
  s.point = rv::Vector3::lerp(from, to, s.length > 0.f ? s.along / s.length : 0.f);
  return s;
}

void LaneRecovery::setDown(rv::Transform& bike, rv::Rigidbody* body, const rv::Vector3& position,
                           const rv::Vector3& lookTarget) {
  bike.setPosition(position);
  bike.lookAt(lookTarget);
  // A move of the body asked for earlier this frame (the bike's lean, from the pose it had) would be carried out by
  // the next step in place of the new pose: ask for the new one instead.
  if (body) {
    body->movePosition(bike.position());
    body->moveRotation(bike.rotation());
  }
  stop(body);
}

void LaneRecovery::stop(rv::Rigidbody* body) {
  if (!body) return;
  body->setVelocity(rv::Vector3{});
  body->setAngularVelocity(rv::Vector3{});
}

}  // namespace rivora
