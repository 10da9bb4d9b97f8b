#include "bike/PlayerMaterialInMenu.h"

#include "core/GlobalData.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/resources/Material.h"
#include "platform/resources/MeshRenderer.h"
#include "platform/resources/Resources.h"

namespace rivora {

void PlayerMaterialInMenu::init() {
  if (!GlobalData::isGoodDevice) return;
  auto* renderer = gameObject().getComponent<rv::MeshRenderer>();
  if (!renderer) return;
  rv::Resources& store = engine().resources();
  if (!store.exists(typeid(rv::Material), "materials/playerTex")) {
    rv::Log::error("PlayerMaterialInMenu: no material \"materials/playerTex\"");
    return;
  }
  std::shared_ptr<rv::Material> m = store.load<rv::Material>("materials/playerTex");
  if (!m) return;
  if (renderer->materials.empty())
    renderer->materials.push_back(std::move(m));
  else
    renderer->materials[0] = std::move(m);
}

}  // namespace rivora
