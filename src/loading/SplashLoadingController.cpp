/*
 * Runs a timed splash: `start` counts the launch and schedules the advert setup, then `update`
 * fills the bar and leaves for the main menu once it is full. The bar measures elapsed game time,
 * not the progress of a load.
 */
#include "loading/SplashLoadingController.h"

#include <algorithm>

#include "core/GameData.h"
#include "loading/LoadingScene.h"
#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/core/Time.h"
#include "platform/ui/UISprite.h"
#include "services/ApiAds.h"

namespace rivora {

void SplashLoadingController::start() {
  fill_ = 0.f;
  if (loadingSprite) loadingSprite->fillAmount = 0.f;
  AppOpen = GameData::readAppOpenOpen() + 1;
  GameData::setAppOpenOpen(AppOpen);
  GameData::savePlainData();
  invoke("SetAds", setAdsDelay, [] { SetAds(); });
}

void SplashLoadingController::SetAds() {
  ApiAds::Init();
  ApiAds::CreateHouseAdsInterstitial();
  ApiAds::CreateRewardVideo();
  ApiAds::CreateInterstitialAds();
  ApiAds::CreateBannerAds(ApiAds::TypeBanner::BANNER, ApiAds::BannerPosition::BAWAH_TENGAH);
  ApiAds::SetOrientationGame(ApiAds::GameOrientation::LANDSCAPE);
  ApiAds::HideBanner();
}

void SplashLoadingController::update() {
  if (isLoad) return;
  // At 20 percent per second a frame of 0.05 s adds 0.01, so the bar is full after about five
  // seconds.
  fill_ = std::min(1.f, fill_ + speedLoading * time().deltaTime / 100.f);
  if (loadingSprite) loadingSprite->fillAmount = fill_;
  if (fill_ < 1.f) return;
  // Set before leaving, so the adverts, dialogs and scene request run once, even when the menu
  // scene is missing and the splash stays.
  isLoad = true;
  if (AppOpen > 1 && AppOpen % 2 == 0) ApiAds::ShowHouseAdsInterstitial();
  ApiAds::CheckAppUpdateVersion();
  ApiAds::ShowRateUsDialog();
  if (!engine().hasScene(LoadingScene::MainMenuLevelName)) {
    rv::Log::error("SplashLoadingController: no \"", LoadingScene::MainMenuLevelName, "\" scene to start; the splash stays");
    return;
  }
  engine().loadScene(LoadingScene::MainMenuLevelName);
}

}  // namespace rivora
