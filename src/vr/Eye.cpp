/*
 * Hands an object's camera its off-screen target once, at start.
 */
#include "vr/Eye.h"

#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/render/Camera.h"

namespace rivora {

void Eye::start() {
  eyeCam = gameObject().getComponent<rv::Camera>();
  if (!eyeCam) {
    rv::Log::error("Eye: \"", gameObject().name(), "\" has no camera");
    return;
  }
  // Set only here, so replacing stereoScreen later does not retarget the camera.
  eyeCam->targetTexture = stereoScreen;
}

}  // namespace rivora
