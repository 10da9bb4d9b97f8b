#include "bike/PlayerControlInMenu.h"

#include "bike/PlayerMaterialInMenu.h"
#include "core/GlobalData.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/resources/Material.h"
#include "platform/resources/MeshRenderer.h"
#include "platform/resources/Resources.h"
#include "platform/resources/Texture.h"

namespace rivora {

PlayerControlInMenu* PlayerControlInMenu::instance = nullptr;

void PlayerControlInMenu::awake() { instance = this; }

void PlayerControlInMenu::onDestroy() {
  if (instance == this) instance = nullptr;
}

void PlayerControlInMenu::init() {
  if (materialCtrl) materialCtrl->init();
  changeTexture(GlobalData::currentColorIndex);
}

void PlayerControlInMenu::changeTexture(int textureID) {
  if (textureID == currentID) return;
  if (textureID < 0 || textureID >= static_cast<int>(playerTextureName.size())) {
    rv::Log::error("PlayerControlInMenu: no rider texture ", textureID, " (0..", playerTextureName.size() - 1,
                   "); the rider keeps texture ", currentID);
    return;
  }
  currentID = textureID;
  rv::Resources& store = engine().resources();
  const std::string path = "playerTexture/" + playerTextureName[static_cast<std::size_t>(textureID)];
  auto* renderer = playerBody ? playerBody->getComponent<rv::MeshRenderer>() : nullptr;
  if (renderer && renderer->material()) {
    if (store.exists(typeid(rv::Texture), path))
      renderer->material()->setMainTexture(store.load<rv::Texture>(path));
    else
      rv::Log::error("PlayerControlInMenu: no rider texture \"", path, "\"");
  }
  store.unloadUnusedAssets();
}

void PlayerControlInMenu::show() { gameObject().setActive(true); }
void PlayerControlInMenu::hide() { gameObject().setActive(false); }

}  // namespace rivora
