#pragma once
#include "platform/core/Component.h"

namespace rv {
class UISprite;
}

namespace rivora {

/// The other start controller a first scene may carry instead of LoadingScene (the shipped start scene carries
/// LoadingScene): it counts the launch under "App_OpenOpen", sets the adverts up half a second in, fills its bar in
/// five seconds and then loads the main menu, from the second launch on opening every second one with the house
/// interstitial.
class SplashLoadingController : public rv::Behaviour<SplashLoadingController> {
 public:
  static constexpr float setAdsDelay = 0.5f;  ///< s of game time

  /// The fill bar, from the scene.
  rv::UISprite* loadingSprite = nullptr;
  /// Percent of the bar per second.
  float speedLoading = 20.f;
  /// This launch's number, 1 on the first.
  int AppOpen = 0;
  /// The bar is full and the menu is being loaded.
  bool isLoad = false;

  void start() override;
  void update() override;

  /// Sets up the advert bridge in this controller's order: init, the house interstitial, the reward video, the
  /// interstitial, the bottom banner, the orientation, and the banner hidden until the menu.
  static void SetAds();

 private:
  float fill_ = 0.f;  ///< 0..1, kept here so that a scene without a bar still waits its five seconds
};

}  // namespace rivora
