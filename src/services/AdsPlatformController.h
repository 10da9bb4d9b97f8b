#pragma once
#include <functional>
#include <string>
#include <string_view>

#include "platform/core/Component.h"
#include "platform/device/HostBridge.h"

namespace rv {
class Engine;
}

namespace rivora {

/// The one persistent object through which the advert component is set up and answers: when it is created it sends
/// the ad-unit configuration (once per process), it takes the component's messages (a reward video closed, a
/// cross-promotion banner pushed), and it tells the component when the application pauses, resumes and quits.
///
/// Its fields come from the resource "AdsPlatformController" (content/AdsPlatformController.prefab.json), which
/// ships with every unit id empty and test adverts on: the game carries no third-party ids of its own.
class AdsPlatformController : public rv::Behaviour<AdsPlatformController>, public rv::HostMessageReceiver {
 public:
  static constexpr std::string_view resource = "AdsPlatformController";
  /// The object's name: the advert component addresses its messages to it.
  static constexpr const char* objectName = "AdsPlatformController";

  /// One advert network's units: `Sort` is the priority handed to the component, the rest unit ids (empty or
  /// blank: that kind of advert is not used on this network).
  struct ADS {
    int Sort = 0;
    std::string BANNER;
    std::string INTER;
    std::string REWARD;
  };

  static AdsPlatformController* instance;

  /// The controller, made from `resource` and named `objectName` if there is none yet. Null (reported) when the
  /// engine has no resource store or registry, or the resource is missing or has no controller.
  static AdsPlatformController* Init(rv::Engine& engine);

  AdsPlatformController() = default;
  AdsPlatformController(const AdsPlatformController&) = default;

  int DELAY_ADS = 0;
  bool TEST_ADS = true;
  ADS ADS_ADMOB, ADS_STARTAPP, ADS_ZENOR, ADS_APPLOVIN, ADS_HUAWEI;
  /// This object has sent the configuration.
  bool isInitBridge = false;
  /// The pending reward video's callback, set by `ApiAds::ShowRewardVideo`. It stays set after it is called: a
  /// second close message reports again. It looks its target up anew (the scene may have changed).
  std::function<void(bool rewarded)> OnRewardClose;

  /// The configuration text: `{"test_ads":"1","delay":"0","data":[{"ID":"BANNER ADMOB","UnitID":"...","Sort":1},...]}`
  /// with the keys and the entries in that order (networks AdMob, AppLovin, Huawei, Zenor, StartApp; banner,
  /// interstitial, reward each), an entry only for a unit id that is not blank, trimmed of its blanks.
  std::string configuration() const;

  /// The component's messages. The reward report is "1" for a video watched to the end; any other text (also
  /// "0" and "") is no reward.
  void Android_OnRewardClosed(const std::string& message);
  /// A cross-promotion banner (JSON); blank is ignored, a bad one dropped with one warning line that leaves out
  /// its text, a good one becomes `ApiAds`' pending banner (replacing one not yet shown).
  void Android_BannerJson(const std::string& message);

  bool receiveHostMessage(std::string_view method, const std::string& text) override;

  std::string_view typeName() const override { return "AdsPlatformController"; }
  void awake() override;
  void onDestroy() override;
  void onApplicationPause(bool paused) override;

  /// Text with the blanks at both ends cut off.
  static std::string trimmed(std::string_view text);
};

}  // namespace rivora
