#include "camera/ArrowUVOffset.h"

#include <cmath>

#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/Time.h"
#include "platform/resources/Material.h"
#include "platform/resources/MeshRenderer.h"

namespace rivora {

void ArrowUVOffset::start() {
  const rv::MeshRenderer* renderer = gameObject().getComponent<rv::MeshRenderer>();
  material_ = renderer ? renderer->material() : nullptr;
  if (!material_) {
    rv::Log::error("ArrowUVOffset on \"", gameObject().name(), "\": no MeshRenderer with a material to scroll");
    return;
  }
  startOffset_ = material_->mainTextureOffset().x;
  startTime_ = time().time;
}

void ArrowUVOffset::update() {
  if (!material_) return;
  const double u = startOffset_ - scrollSpeed * (time().time - startTime_);
  const rv::Vector2 offset = material_->mainTextureOffset();
  material_->setMainTextureOffset({static_cast<float>(u - std::floor(u)), offset.y});
}

}  // namespace rivora
