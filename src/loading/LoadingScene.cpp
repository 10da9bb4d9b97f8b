#include "loading/LoadingScene.h"

#include <algorithm>

#include "core/GameData.h"
#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/core/Time.h"
#include "platform/ui/UISprite.h"
#include "services/ApiAds.h"

namespace rivora {

void LoadingScene::start() {
  appOpen = GameData::readAppShowGameOpen() + 1;
  // Raised while the start scene runs, so that a launch killed here is known on the next one.
  GameData::setShowRateUsDialog(1);
  GameData::setAppShowGameOpen(appOpen);
  if (loadingSprite) loadingSprite->fillAmount = 0.f;
  invoke("IniAds", iniAdsDelay, [] { IniAds(); });
  invoke("LoadMenuScene", loadMenuDelay, [this] { LoadMenuScene(); });
}

void LoadingScene::update() {
  waited_ += time().deltaTime;
  if (loadingSprite) loadingSprite->fillAmount = std::clamp(waited_ / loadMenuDelay, 0.f, 1.f);
}

void LoadingScene::IniAds() {
  using B = ApiAds::BannerPosition;
  ApiAds::Init();
  ApiAds::SetOrientationGame(ApiAds::GameOrientation::LANDSCAPE);
  ApiAds::CreateBannerAds(ApiAds::TypeBanner::BANNER, B::BAWAH_TENGAH);
  ApiAds::HideBanner();
  ApiAds::CreateRewardVideo();
  ApiAds::CreateInterstitialAds();
  ApiAds::CreateHouseAdsInterstitial();
}

void LoadingScene::LoadMenuScene() {
  GameData::setShowRateUsDialog(0);
  // Read back from the store, not from appOpen: the count is the store's.
  const int launches = GameData::readAppShowGameOpen();
  if (launches >= 1 && launches % 2 == 0) ApiAds::ShowHouseAdsInterstitial();
  ApiAds::ShowRateUsDialog();
  ApiAds::CheckAppUpdateVersion();
  ApiAds::ShowBanner();
  GameData::savePlainData();
  if (!engine().hasScene(MainMenuLevelName)) {
    rv::Log::error("LoadingScene: no \"", MainMenuLevelName, "\" scene to start; the start scene stays");
    return;
  }
  engine().loadScene(MainMenuLevelName);
}

}  // namespace rivora
