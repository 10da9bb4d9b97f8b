/*
 * Writes the shared static ratioX each frame from either the tilt or the keys, and leaves it
 * unchanged when the engine has no input.
 */
#include "vr/VRInputController.h"

#include <algorithm>

#include "platform/core/Engine.h"
#include "platform/core/Time.h"
#include "platform/input/Input.h"

namespace rivora {

float VRInputController::ratioX = 0.f;

void VRInputController::awake() {
  // The static value outlives the component, so a new ride would otherwise start with the last
  // steering.
  ratioX = 0.f;
#if defined(__ANDROID__)
  useTilt = true;
#endif
}

void VRInputController::update() {
  if (!engine().hasInput()) return;
  const rv::Input& in = engine().input();
  if (useTilt)
    ratioX = tiltRatio(in.acceleration().x, minDeviceAngle);
  else
    ratioX = keyRatio(ratioX, in.getKey(rv::Key::A), in.getKey(rv::Key::D), directoinChangeAcc, time().deltaTime);
}

float VRInputController::keyRatio(float ratio, bool left, bool right, float acc, float dt) {
  // Changing from D to A walks back from the current ratio: from 0.5 at 1 per second, the centre
  // is reached after 0.5 s.
  if (left)
    ratio -= acc * dt;
  else if (right)
    ratio += acc * dt;
  else
    return 0.f;
  return std::clamp(ratio, -1.f, 1.f);
}

float VRInputController::tiltRatio(float x, float deadZone) { return x >= -deadZone && x <= deadZone ? 0.f : x; }

}  // namespace rivora
