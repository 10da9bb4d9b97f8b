#include "loading/FakeLoading.h"

#include "core/GameState.h"
#include "core/GlobalData.h"
#include "loading/Loading.h"
#include "loading/SceneEntry.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/Time.h"
#include "platform/core/Transform.h"
#include "platform/resources/Resources.h"
#include "platform/ui/UILabel.h"
#include "platform/ui/UISprite.h"

namespace rivora {

FakeLoading* FakeLoading::instance = nullptr;

void FakeLoading::awake() {
  instance = this;
  if (progressTXT) progressTXT->text.reserve(8);
  // Right from the first drawn frame, before start: the percentage the loading screen reached.
  Loading::showProgress(progressTXT, circleSprite, Loading::progress, static_cast<float>(Loading::progress) / 100.f);
}

void FakeLoading::onDestroy() {
  if (instance == this) instance = nullptr;
}

void FakeLoading::start() {
  if (currentTrack) currentTrack->gameObject().setActive(false);
  Loading::showHint(description);
  // The home page has nothing to wait for; the scene's entry hears that it was skipped (the menu re-initialises
  // there when it came back from another scene).
  if (GlobalData::gameState == GameState::Null || GlobalData::gameState == GameState::HomePage) {
    if (SceneEntry::current) SceneEntry::current->overlaySkipped();
    removeOverlay();
  }
}

void FakeLoading::update() {
  if (removed_) return;
  if (!Loading::hasGet100) {
    if (++Loading::progress > 100) {
      Loading::progress = 100;
      Loading::hasGet100 = true;
      if (SceneEntry::current) SceneEntry::current->autoContinue();
      removeOverlay();
    }
  }
  Loading::showProgress(progressTXT, circleSprite, Loading::progress, static_cast<float>(Loading::progress) / 100.f);
  spin_ = Loading::spin(circleSprite, spin_, rotateSpeed * time().unscaledDeltaTime);
}

void FakeLoading::removeOverlay() {
  removed_ = true;
  if (instance == this) instance = nullptr;
  engine().destroy(&gameObject());
  if (engine().hasResources()) engine().resources().unloadUnusedAssets();
}

}  // namespace rivora
