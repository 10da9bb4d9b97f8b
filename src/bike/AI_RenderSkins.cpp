#include "bike/AI_RenderSkins.h"

#include "platform/core/Engine.h"
#include "platform/core/Random.h"
#include "platform/resources/Material.h"
#include "platform/resources/MeshRenderer.h"

namespace rivora {

void AI_RenderSkins::onEnable() {
  if (tinted_) return;
  tinted_ = true;
  tint(chasisRen, 7);
  tint(sideRen, 0);
  tint(personRen, 0);
}

void AI_RenderSkins::tint(rv::MeshRenderer* renderer, int material) {
  if (colorAi.empty()) return;
  // Drawn even when the part is missing, so that the picks of the others do not depend on it.
  const rv::Color c = colorAi[static_cast<std::size_t>(engine().random().range(0, static_cast<int>(colorAi.size())))];
  if (!renderer || material >= static_cast<int>(renderer->materials.size())) return;
  std::shared_ptr<rv::Material>& m = renderer->materials[static_cast<std::size_t>(material)];
  if (!m) return;
  // The material is shared with every model made from the same template: this one gets its own copy.
  m = std::make_shared<rv::Material>(*m);
  m->setColor(rv::Material::COLOR, c);
}

}  // namespace rivora
