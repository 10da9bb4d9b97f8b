#include "race/SeaMaterial.h"

#include "core/GlobalData.h"
#include "platform/core/Engine.h"
#include "platform/resources/Material.h"
#include "platform/resources/MeshRenderer.h"
#include "platform/resources/Resources.h"

namespace rivora {

std::string SeaMaterial::materialPath(SeaType sea, bool goodDevice) {
  if (!goodDevice) return "materials/commonSea";
  switch (sea) {
    case SeaType::SeaAGT: return "materials/sea_agt";
    case SeaType::SeaMala: return "materials/seaMala";
    default: return "materials/water_agt";
  }
}

void SeaMaterial::awake() {
  auto* renderer = gameObject().getComponent<rv::MeshRenderer>();
  if (!renderer || !engine().hasResources()) return;
  std::shared_ptr<rv::Material> material =
      engine().resources().load<rv::Material>(materialPath(currentSea, GlobalData::isGoodDevice));
  // A path that is not a material leaves the renderer without one.
  renderer->materials.clear();
  if (material) renderer->materials.push_back(std::move(material));
}

}  // namespace rivora
