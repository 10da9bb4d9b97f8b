#include "ui/UIJoyStick.h"

#include <algorithm>
#include <cmath>

#include "platform/core/Engine.h"
#include "platform/core/Time.h"
#include "platform/core/Transform.h"
#include "platform/input/Input.h"

namespace rivora {

void UIJoyStick::awake() {
  if (target) targetPosition = target->localPosition();
}

void UIJoyStick::setTarget(rv::Transform* thumb) {
  resetPos();
  target = thumb;
  targetPosition = thumb ? thumb->localPosition() : rv::Vector3{};
}

void UIJoyStick::onDisable() { resetPos(); }

void UIJoyStick::resetPos() {
  finger_ = -1;
  springing_ = false;
  if (target) target->setLocalPosition(targetPosition);
  joyStickPosX = 0.f;
  joyStickPosY = 0.f;
}

float UIJoyStick::springFactor(float strength, float deltaTime) {
  const float dt = std::clamp(deltaTime, 0.f, 1.f);
  const float ms = std::round(dt * 1000.f);
  const float keep = std::clamp(1.f - 0.001f * strength, 0.f, 1.f);
  return 1.f - std::pow(keep, ms);
}

void UIJoyStick::handlePress(bool pressed, const rv::UIPointer& p) {
  if (pressed) {
    if (finger_ >= 0) return;  // a second finger on the base: the first keeps the stick
    finger_ = p.fingerId;
    springing_ = false;
    follow(p.position);
    return;
  }
  if (p.fingerId == finger_) release();
}

void UIJoyStick::release() {
  finger_ = -1;
  if (!target) return;
  springing_ = true;
  snapDistance_ = snapShare * rv::Vector3::distance(target->localPosition(), targetPosition);
}

void UIJoyStick::follow(rv::Vector2 pixels) {
  if (!target) return;
  const rv::Vector3 onScreen{pixels.x, pixels.y, 0.f};
  const rv::Transform* plane = target->parent();
  const rv::Vector3 local = plane ? plane->inverseTransformPoint(onScreen) : onScreen;
  rv::Vector3 offset = local - targetPosition;
  offset.z = 0.f;
  const float r = std::max(ClampRadius, 0.f);
  if (currentAxis == AXIS_X) {
    offset.y = 0.f;
    offset.x = std::clamp(offset.x, -r, r);
  } else if (currentAxis == AXIS_Y) {
    offset.x = 0.f;
    offset.y = std::clamp(offset.y, -r, r);
  } else if (const float m = offset.magnitude(); m > r) {
    offset = m > 0.f ? offset * (r / m) : rv::Vector3{};
  }
  place(offset);
}

void UIJoyStick::place(rv::Vector3 offset) {
  target->setLocalPosition(targetPosition + offset);
  joyStickPosX = ClampRadius > 0.f ? offset.x / ClampRadius : 0.f;
  joyStickPosY = ClampRadius > 0.f ? offset.y / ClampRadius : 0.f;
}

void UIJoyStick::update() {
  if (!target) return;
  if (finger_ >= 0) {
    // The event system tells of the press and the lift; in between the stick reads its finger itself, so that
    // the thumb moves from the first pixel rather than after a drag threshold.
    if (!engine().hasInput()) return;
    const rv::Input& in = engine().input();
    for (int i = 0; i < in.touchCount(); ++i) {
      const rv::Touch& t = in.getTouch(i);
      if (t.fingerId != finger_) continue;
      follow(t.position);
      if (t.phase == rv::TouchPhase::Ended || t.phase == rv::TouchPhase::Canceled) release();
      return;
    }
    release();  // the finger is gone without a lift we saw (focus loss)
    return;
  }
  if (!springing_) return;
  // Interface time: the thumb comes home at the same pace in a slowed-down crash.
  const float k = springFactor(strength, time().unscaledDeltaTime);
  const rv::Vector3 now = target->localPosition();
  const rv::Vector3 next = now + (targetPosition - now) * k;
  if (rv::Vector3::distance(next, targetPosition) <= snapDistance_) {
    resetPos();
    return;
  }
  place(next - targetPosition);
}

}  // namespace rivora
