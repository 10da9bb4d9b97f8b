#include "platform/resources/MeshRenderer.h"

namespace rv {

const std::shared_ptr<Material>& MeshRenderer::material() const {
  static const std::shared_ptr<Material> none;
  return materials.empty() ? none : materials.front();
}

}  // namespace rv
