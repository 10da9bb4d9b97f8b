#include "camera/TestCamera.h"

#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/device/Screen.h"
#include "platform/render/Camera.h"

namespace rivora {

void TestCamera::awake() {
  const rv::Screen& screen = engine().screen();
  device_width = static_cast<float>(screen.width);
  device_height = static_cast<float>(screen.height);
  if (device_width <= 0.f || device_height <= 0.f || standard_height <= 0.f) return;
  const float standardAspect = standard_width / standard_height;
  const float deviceAspect = device_width / device_height;
  if (deviceAspect >= standardAspect) return;
  adjustor = standardAspect / deviceAspect;
  if (adjustor > 0.f && adjustor < 2.f)
    if (rv::Camera* camera = gameObject().getComponent<rv::Camera>()) camera->orthographicSize = adjustor;
}

}  // namespace rivora
