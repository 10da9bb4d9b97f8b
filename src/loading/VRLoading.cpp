#include "loading/VRLoading.h"

#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/HeapRelease.h"
#include "platform/core/Log.h"
#include "platform/core/Time.h"
#include "platform/core/Transform.h"
#include "platform/resources/Resources.h"
#include "services/ApiAds.h"

namespace rivora {

std::string VRLoading::nextLevelName;
int VRLoading::progress = 0;

void VRLoading::loadLevel(rv::Engine& engine, const std::string& nextLevel) {
  nextLevelName = nextLevel;
  if (!engine.hasScene(LoadingLevelName)) {
    rv::Log::error("VRLoading: no \"", LoadingLevelName, "\" scene; \"", nextLevel, "\" is loaded directly");
    engine.loadScene(nextLevel);
    return;
  }
  engine.loadScene(LoadingLevelName);
}

std::string VRLoading::destination() const {
  if (nextLevelName != LoadingLevelName && engine().hasScene(nextLevelName)) return nextLevelName;
  const std::string why = nextLevelName == LoadingLevelName ? std::string("the loading screen cannot lead to itself")
                                                            : "no scene named \"" + nextLevelName + "\"";
  const bool menu = engine().hasScene(MainMenuLevelName);
  rv::Log::error("VRLoading: ", why, menu ? "; going to the main menu" : " and no main menu; the loading screen stays");
  return menu ? MainMenuLevelName : "";
}

void VRLoading::start() {
  progress = 0;
  // The scene left behind is gone: what only it used can go too, and its heap pages back to the system.
  if (engine().hasResources()) engine().resources().unloadUnusedAssets();
  rv::HeapRelease::returnFreed();
  const std::string target = destination();
  // No banner inside the viewer: it would cover both eyes. The menu gets it back as this screen goes.
  ApiAds::HideBanner();
  toMenu_ = target == MainMenuLevelName;
  // The viewer is put away on the way back to the menu: no stereo picture and no hint to put it on.
  if (target == MainMenuLevelName) {
    if (description) description->setActive(false);
    if (vrCamera) vrCamera->setActive(false);
  }
  if (!target.empty()) startRoutine(loadNext(target));
}

rv::Routine VRLoading::loadNext(std::string target) {
  asynOp = engine().loadSceneAsync(std::move(target));
  while (!asynOp->isDone && !asynOp->cancelled) co_await rv::nextFrame();
}

void VRLoading::onDisable() {
  if (toMenu_) ApiAds::ShowBanner();
}

void VRLoading::update() {
  if (asynOp) progress = static_cast<int>(asynOp->progress * 100.f);
  if (circleSprite) circleSprite->rotate({0.f, 0.f, -rotateSpeed * time().deltaTime});
}

}  // namespace rivora
