#pragma once
#include <functional>
#include <string>
#include <string_view>

#include "platform/core/Component.h"
#include "services/ApiAds.h"

namespace rv {
class Engine;
class GameObject;
class UILabel;
class UIWidget;
struct Screen;
}  // namespace rv

namespace rivora {

/// The stand-in for the phone's advert SDK on the desktop: it shows dummy banners, interstitials and a rewarded
/// video countdown from the resources under "DummyAds/", so that every advert path of the game can be seen and
/// exercised without a device. It also shows `ApiAds::ShowToast` messages, which a device shows as system toasts.
///
/// One object for the whole process (it moves itself to the persistent scene), with its own UI root; the dummies
/// are its children and draw above the game's UI (banner depth 998, interstitial and reward 999, toast above them).
///
/// All waits are real seconds (`Time::realtimeSinceStartup`), so an advert shown while the game is paused
/// (time scale 0) runs its course as it would on a phone.
class AdsSamplerController : public rv::Behaviour<AdsSamplerController> {
 public:
  /// The controller's own resource: its UI root, its timing and the toast.
  static constexpr std::string_view resource = "DummyAds/AdsSamplerController";
  static constexpr int bannerDepth = 998;
  static constexpr int advertDepth = 999;
  /// Waits end this much early: real time sums float frame times, and 50 frames of 0.02 s fall short of 1 s by
  /// a few hundred-millionths. Far below any frame, so no wait ends a frame early.
  static constexpr double timeTolerance = 1e-4;

  static AdsSamplerController* instance;

  /// The controller, created from `resource` if there is none yet. Null (reported) when the engine has no resource
  /// store or component registry, or the resource is missing.
  static AdsSamplerController* Init(rv::Engine& engine);

  AdsSamplerController() = default;
  AdsSamplerController(const AdsSamplerController&) = default;

  // --- timing, from the resource ---
  float interstitialSeconds = 1.f;  ///< real s an interstitial stays
  float rewardTickSeconds = 0.2f;   ///< real s per step of the reward countdown
  int rewardTicks = 5;              ///< steps of the reward countdown (`CountReward` starts here)
  float toastSeconds = 2.f;         ///< real s a toast stays

  rv::GameObject* objBanner = nullptr;  ///< the dummy banner, or null
  rv::GameObject* objInter = nullptr;   ///< the dummy interstitial while it is shown
  rv::GameObject* objReward = nullptr;  ///< the dummy reward video while it counts down
  int CountReward = 5;                  ///< countdown steps left
  /// The pending reward callback; called with true when the countdown ends. The callback's owner may be gone by
  /// then (a scene changed meanwhile): it must look its target up anew rather than capture it.
  std::function<void(bool)> OnRewardClose;

  std::string_view typeName() const override { return "AdsSamplerController"; }
  void awake() override;
  void update() override;
  void onDestroy() override;

  /// Replaces the dummy banner with the one for the screen's orientation, `size` and `position`; a combination
  /// with no dummy (full-width plain banners, portrait dummies not made) shows none and says so in the log.
  void CreateBannerSample(ApiAds::TypeBanner size, ApiAds::BannerPosition position);
  void ShowBanner();
  void HideBanner();
  /// Shows the dummy interstitial for `interstitialSeconds`, replacing one still shown.
  void ShowInterstitialSample();
  /// Shows the dummy reward video and counts down; at the end it goes and `callback` gets true. A second call
  /// restarts the countdown with the new callback (the old one is never called).
  void ShowRewardAds(std::function<void(bool)> callback);
  /// Shows `message` for `toastSeconds`, replacing the message shown.
  void ShowToast(const std::string& message);

  bool toastShown() const;
  /// The message on the toast (also after it went).
  const std::string& toastMessage() const;

  /// The phone's orientation for this screen: landscape (left) when at least as wide as high.
  static ApiAds::GameOrientation orientationOf(const rv::Screen& screen);
  /// The dummy banner's resource, or empty when that combination has none.
  static std::string_view bannerResource(ApiAds::GameOrientation orientation, ApiAds::TypeBanner size,
                                         ApiAds::BannerPosition position);
  static std::string_view interstitialResource(ApiAds::GameOrientation orientation);
  static std::string_view rewardResource(ApiAds::GameOrientation orientation);

 private:
  /// A dummy from `path` under this object, named `name`, drawn at panel depth `depth`; null when missing.
  rv::GameObject* spawn(std::string_view path, const char* name, int depth);
  void dispose(rv::GameObject*& object);
  void showCount();
  void layoutToast();

  rv::GameObject* toast_ = nullptr;
  rv::UILabel* toastText_ = nullptr;
  rv::UIWidget* toastBackground_ = nullptr;
  rv::UILabel* rewardText_ = nullptr;
  double interEnds_ = 0.0;
  double rewardStart_ = 0.0;
  double toastEnds_ = 0.0;
  bool counting_ = false;
};

}  // namespace rivora
