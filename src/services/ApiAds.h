#pragma once
#include <cstddef>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "platform/device/HostBridge.h"

namespace rv {
class Engine;
}

namespace rivora {

class AdsSamplerController;

/// The bridge to the phone's advert, store and app-update services. On a device each operation is one static call on
/// the host's advert class (its name is the plain setting "classJavaBridge"), through `rv::HostBridge`: the method
/// names are the component's ("a1" .. "b4", listed by each operation), results come back as values or as messages
/// to `AdsPlatformController`. A host that has that class is a device; the desktop host has none. Every operation
/// writes "ApiAds: <Operation>" (with its argument) to the debug log and to a short call record that tests read.
///
/// On a device nothing is done (false, none) before `Init`. On the desktop there are two ways to answer:
/// - With an engine attached (`attach`; the rivora executable does so at start-up) and `Init` called, the banner,
///   interstitial and reward calls drive `AdsSamplerController`'s dummy adverts on screen, and `ShowToast` shows
///   its message for two seconds. Before `Init` these calls are only recorded, and `IsRewardReady` answers false,
///   as on a device whose SDK is not set up.
/// - Without an engine (bare tests of other parts) nothing is shown: readiness checks answer yes and a reward video
///   grants its reward at once, so the game behaves as if every advert had been watched.
class ApiAds {
 public:
  ApiAds() = delete;

  enum class TypeBanner : int { BANNER = 0, SMART_BANNER = 1, MEDIUM_BANNER = 2 };
  enum class BannerPosition : int {
    ATAS_FULL = 0,
    BAWAH_FULL = 1,
    ATAS_KIRI = 2,
    ATAS_TENGAH = 3,
    ATAS_KANAN = 4,
    BAWAH_KIRI = 5,
    BAWAH_TENGAH = 6,
    BAWAH_KANAN = 7,
  };
  enum class GameOrientation : int { POTRAIT = 0, LANDSCAPE = 1 };

  /// A house advert for one of our other apps: `com` is its store package name, `imgUrl` its picture.
  struct CustomBanner {
    std::string id;
    std::string com;
    std::string title;
    std::string desc;
    std::string imgUrl;
    bool operator==(const CustomBanner&) const = default;
  };

  /// The record keeps the newest calls only; a long session must not grow it without end.
  static constexpr std::size_t maxRecordedCalls = 512;

  /// The plain setting naming the host's advert class, and its value when unset.
  static constexpr const char* classSettingKey = "classJavaBridge";
  static constexpr const char* defaultClassJavaBridge = "com.rivora.addon.ApiAds";

  static bool isInit;
  /// The cross-promotion banner the component pushed (`AdsPlatformController::Android_BannerJson`) and no tile has
  /// taken yet.
  static std::optional<CustomBanner> customBanner;
  /// What the desktop answers to IsRewardReady (true). Tests switch it off to see the "not ready" path.
  static bool desktopRewardReady;
  /// Whether the desktop's reward videos are watched to the end (true: granted). Switched off, a video is closed
  /// before the end: without an engine the callback gets false at once; the dummy video on screen closes at its
  /// first countdown step and answers false.
  static bool desktopRewardGranted;

  /// The engine the dummy adverts live in, or null to show nothing. It must stay alive while attached or be
  /// detached first; the dummy controller detaches it when it is destroyed with its engine.
  static void attach(rv::Engine* engine);
  /// Detaches `engine` if it is the one attached.
  static void detach(rv::Engine& engine);
  static rv::Engine* attachedEngine();

  /// Once per process; later calls do nothing. On a device it binds the advert class, calls "a1" with the current
  /// activity and (with an engine attached) creates `AdsPlatformController`, whose creation sends the configuration.
  /// On the desktop, with an engine attached, it creates the dummy advert controller and `AdsPlatformController`.
  static void Init();
  /// Hands the ad-unit configuration (JSON, from `AdsPlatformController`) to the component ("a1"); only its length
  /// is logged, never the unit ids.
  static void InitBridge(const std::string& config);
  /// On a device: the bound advert class (after `Init`); empty on the desktop.
  static const std::string& boundClass();
  /// Whether `Init` found the advert class on the host.
  static bool onDevice();
  static void SetOrientationGame(GameOrientation orientation);

  static void CreateBannerAds(TypeBanner type, BannerPosition position);
  static void ShowBanner();
  static void HideBanner();
  static void CreateInterstitialAds();
  static void ShowInterstitialAds();
  static void CreateHouseAdsInterstitial();
  static void ShowHouseAdsInterstitial();
  static void CreateRewardVideo();
  static bool IsRewardReady();
  /// Shows a reward video and reports whether it was watched to the end. Without an engine `done` runs at once,
  /// before this returns (with `desktopRewardGranted`). With an engine attached it runs later, with true, when the
  /// dummy video's countdown ends (five steps of 0.2 s of real time; also while the game is paused); on a device
  /// after the video closes. Callers must not count on either and must not touch anything that may have been
  /// destroyed meanwhile: `done` looks its target up anew (a static `instance`) instead of capturing it. Before
  /// `Init` with an engine attached nothing is shown and `done` is never called; when the dummy controller cannot be
  /// made (its resource missing, reported) `done` answers at once as without an engine.
  static void ShowRewardVideo(std::function<void(bool rewarded)> done);
  /// Logs `message`; with an engine attached also shows it at the bottom of the screen for about two seconds (a
  /// newer message replaces it).
  static void ShowToast(const std::string& message);
  static void ShowRateUsDialog();
  static void CheckAppUpdateVersion();
  /// The game's store page and the maker's list of games. The desktop opens them with its URL handler
  /// (StoreLinks, UrlOpener: only logged in headless runs and tests); false when the link could not be opened, for
  /// the home page's connection hint.
  static bool OpenApplicationPlayStore();
  static bool MoreAppOnApplicationPlayStore();
  /// Takes the house advert to show, if there is one. On a device it is the pending `customBanner`, which is
  /// cleared, and the component is asked for the next ("b1"). The desktop answers a pushed banner the same way
  /// (a drive's `message`), else its test banner ("Tes App Banner Custom", whose image is no file).
  static std::optional<CustomBanner> cusBanner();

  // --- application life ---
  static void onAppPause();
  static void onAppResume();
  static void onAppQuit();

  /// The calls since the last clear, oldest first, as logged without the "ApiAds: " prefix
  /// ("ShowToast Reward ads not ready!").
  static const std::vector<std::string>& calls();
  static void clearCalls();
  /// How many recorded calls are exactly `call`.
  static int countCalls(const std::string& call);

  /// Back to the process-start state: not initialised, no engine, desktop answers on, no recorded calls (tests).
  static void reset();

  static const char* name(TypeBanner type);
  static const char* name(BannerPosition position);
  static const char* name(GameOrientation orientation);

 private:
  static void record(std::string call);
  /// Calls `method` on the bound advert class when on a device and set up; nothing otherwise.
  static rv::HostValue call(const char* method, std::vector<rv::HostValue> args = {});
  static void createPlatformController();
  /// The dummy advert controller when the screen is to show adverts (engine attached, initialised), else null.
  static AdsSamplerController* sampler();
};

}  // namespace rivora
