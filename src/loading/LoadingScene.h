#pragma once
#include "platform/core/Component.h"

namespace rv {
class UISprite;
}

namespace rivora {

/// The start controller of the game's first scene: it counts the launch, sets up the advert bridge half a second
/// in, and after 3.5 s loads the main menu, from the second launch on opening every second one with the house-ad
/// interstitial. The launch count ("AppShowGameOpen" in the plain store) is also what the cross-promotion reads.
class LoadingScene : public rv::Behaviour<LoadingScene> {
 public:
  static constexpr const char* MainMenuLevelName = "MainMenu";
  /// Delays from the scene's start, s of game time.
  static constexpr float iniAdsDelay = 0.5f;
  static constexpr float loadMenuDelay = 3.5f;

  /// This launch's number, 1 on the first.
  int appOpen = 0;
  /// Optional bar from the scene: its fill runs from 0 to 1 over the wait for the menu.
  rv::UISprite* loadingSprite = nullptr;

  void start() override;
  void update() override;

  /// Sets up the advert bridge in the order its SDK wants: init, orientation, the bottom banner (hidden until the
  /// menu), the reward video, the interstitial and the house interstitial.
  static void IniAds();
  /// Leaves for the main menu (directly: the start scene is itself the loading screen of the first menu).
  void LoadMenuScene();

 private:
  float waited_ = 0.f;  ///< s since start
};

}  // namespace rivora
