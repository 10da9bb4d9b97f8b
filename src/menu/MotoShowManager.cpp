/*
 * Swaps the bike model on the garage's turntable. showMoto removes the old model, fetches the new
 * prefab on its first request, instantiates it under the turntable, hides the stand's own bike and
 * then applies the current colour. hideCurrentMoto undoes this and brings the stand's bike back.
 * currentMoto, motoPart and currentShowMotoID describe the same model and change together.
 */
#include "menu/MotoShowManager.h"

#include "core/GlobalData.h"
#include "menu/Garage.h"
#include "menu/MainMenuGameControl.h"
#include "menu/MotoShowPart.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/Quaternion.h"
#include "platform/core/Transform.h"
#include "platform/resources/Prefab.h"
#include "platform/resources/Resources.h"

namespace rivora {

MotoShowManager* MotoShowManager::instance = nullptr;

const std::array<std::string, MotoShowManager::motoCount> MotoShowManager::motoShowName = [] {
  std::array<std::string, motoCount> names;
  for (int i = 0; i < motoCount; ++i) names[static_cast<std::size_t>(i)] = "motoShow" + std::to_string(i + 1);
  return names;
}();

void MotoShowManager::awake() { instance = this; }

void MotoShowManager::onDestroy() {
  // A newer manager may already have registered itself; its pointer must survive the old one's
  // end.
  if (instance == this) instance = nullptr;
}

// Prefers the transform the Garage component holds and falls back to a search by name below the
// garage object.
rv::Transform* MotoShowManager::platform() {
  MainMenuGameControl* menu = MainMenuGameControl::instance;
  if (!menu || !menu->garage) return nullptr;
  if (Garage* g = menu->garage->getComponent<Garage>(); g && g->motoShowPlatform) return g->motoShowPlatform;
  return menu->garage->transform().findDescendant("motoShowPlatform");
}

void MotoShowManager::showMoto(int motoID) {
  if (motoID < 0 || motoID >= motoCount) return;
  // The id alone is not enough: a model destroyed elsewhere leaves it unchanged, and the bike must
  // then be built again.
  if (currentMoto && !currentMoto->destroyed() && currentShowMotoID == motoID) return;
  // Hiding comes before the prefab check, so a bike without a model leaves the stand's own bike
  // visible instead of the previous model.
  hideCurrentMoto();
  const auto at = static_cast<std::size_t>(motoID);
  // The flag also remembers a failed lookup, so a missing model is searched for and logged once.
  if (!looked_[at]) {
    // Read once: later showings of this bike only instantiate the kept resource.
    looked_[at] = true;
    if (engine().hasResources() && engine().resources().exists(typeid(rv::Prefab), resourceOf(motoID)))
      prefabs_[at] = engine().resources().load<rv::Prefab>(resourceOf(motoID));
    else
      rv::Log::debug("Garage: no model \"", resourceOf(motoID), "\" in this build");
  }
  if (!prefabs_[at] || !engine().hasRegistry()) return;
  rv::Transform* parent = platform();
  currentMoto = prefabs_[at]->instantiate(engine(), engine().registry(), parent);
  if (!currentMoto) return;
  // The stand's own bike (the home page's, with its rider) steps aside while the garage shows one.
  if (parent)
    if (rv::Transform* stand = parent->find(standName)) stand->gameObject().setActive(false);
  // Null when the model's root has no MotoShowPart; refreshMotoColor then leaves its colours
  // alone.
  motoPart = currentMoto->getComponent<MotoShowPart>();
  currentShowMotoID = motoID;
  currentMoto->transform().setLocalPosition({0.f, 0.f, -0.07f});
  currentMoto->transform().setLocalRotation(rv::Quaternion::euler({90.f, 0.f, 0.f}));
  refreshMotoColor();
}

void MotoShowManager::hideCurrentMoto() {
  if (currentMoto && !currentMoto->destroyed()) {
    engine().destroy(currentMoto);
    if (rv::Transform* parent = platform())
      if (rv::Transform* stand = parent->find(standName)) stand->gameObject().setActive(true);
  }
  currentMoto = nullptr;
  motoPart = nullptr;
  currentShowMotoID = -1;
}

void MotoShowManager::refreshMotoColor() {
  if (!currentMoto || !motoPart || GlobalData::currentColorIndex == -1) return;
  motoPart->showColor(GlobalData::currentColorIndex);
}

}  // namespace rivora
