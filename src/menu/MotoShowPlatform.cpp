/*
 * Spins the garage's turntable: update reads the first finger and passes its movement to turn,
 * which keeps the spin in rotateSpeed from frame to frame.
 */
#include "menu/MotoShowPlatform.h"

#include <cmath>

#include "core/GameState.h"
#include "core/GlobalData.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/Transform.h"
#include "platform/input/Input.h"
#include "ui/UIPlay.h"

namespace rivora {

void MotoShowPlatform::awake() {
  thisTransform = &transform();
  touchInput = UIPlay::touchControls;
}

void MotoShowPlatform::turn(float dt, bool touching, float fingerDx) {
  if (!touchInput) {
    thisTransform->rotate({0.f, steadySpeed * dt, 0.f});
    return;
  }
  if (touching) {
    deltaMove = fingerDx;
    const float a = speedKWithTouch * fingerDx;
    // A drag only replaces a slower spin: 10 px at factor 2 sets -20, but leaves a spin of 50
    // untouched.
    if (std::fabs(rotateSpeed) < std::fabs(a)) rotateSpeed = -a;
  }
  thisTransform->rotate({0.f, rotateSpeed * dt, 0.f});
  // At 2 per second and dt 0.02 the spin loses 4%, so 100 becomes 96. The cap at 1 keeps a long
  // frame from reversing it.
  rotateSpeed += (0.f - rotateSpeed) * std::fmin(1.f, dt * speedReduceSpeed);
  if (std::fabs(rotateSpeed) < restSpeed) rotateSpeed = 0.f;
}

void MotoShowPlatform::update() {
  if (GlobalData::gameState != GameState::SelectMoto) return;
  const rv::Input& in = engine().input();
  const bool touching = in.touchCount() > 0;
  turn(engine().time().deltaTime, touching, touching ? in.getTouch(0).deltaPosition.x : 0.f);
}

}  // namespace rivora
