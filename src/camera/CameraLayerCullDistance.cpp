#include "camera/CameraLayerCullDistance.h"

#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/render/Camera.h"

namespace rivora {

void CameraLayerCullDistance::start() {
  rv::Camera* camera = gameObject().getComponent<rv::Camera>();
  if (!camera) {
    rv::Log::error("CameraLayerCullDistance on \"", gameObject().name(), "\": the object has no Camera");
    return;
  }
  camera->layerCullDistances = layerCullDis;
}

}  // namespace rivora
