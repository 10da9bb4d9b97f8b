#pragma once
#include <cstddef>
#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace rivora {

/// The bridge to the phone's advert, store and app-update services. On a device each operation hands over to the
/// native advert SDK; the desktop build has no such SDK, so every operation only writes "ApiAds: <Operation>" (with
/// its argument) to the debug log and to a short call record that tests read. Readiness checks answer yes and a
/// reward video grants its reward, so the game behaves as if every advert had been watched.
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

  static bool isInit;
  /// What the desktop answers to IsRewardReady (true). Tests switch it off to see the "not ready" path.
  static bool desktopRewardReady;
  /// What the desktop hands ShowRewardVideo's callback (true: granted). Tests switch it off to see a video that
  /// was closed before the end.
  static bool desktopRewardGranted;

  /// Once per process; later calls do nothing.
  static void Init();
  /// `config` is the advert configuration text the launcher hands over (unit ids); only its length is logged.
  static void InitBridge(const std::string& config);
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
  /// Shows a reward video and reports whether it was watched to the end. On the desktop `done` runs at once,
  /// before this returns (with `desktopRewardGranted`); on a device it runs later, after the video closes, so
  /// callers must not count on either and must not touch anything `done` may have destroyed.
  static void ShowRewardVideo(std::function<void(bool rewarded)> done);
  static void ShowToast(const std::string& message);
  static void ShowRateUsDialog();
  static void CheckAppUpdateVersion();
  static void OpenApplicationPlayStore();
  static void MoreAppOnApplicationPlayStore();
  /// The house advert to show, if the service has one; the desktop answers its test banner.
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

  /// Back to the process-start state: not initialised, desktop answers on, no recorded calls (tests).
  static void reset();

  static const char* name(TypeBanner type);
  static const char* name(BannerPosition position);
  static const char* name(GameOrientation orientation);

 private:
  static void record(std::string call);
};

}  // namespace rivora
