#include "services/ApiAds.h"

#include <algorithm>
#include <utility>

#include "platform/core/Log.h"

namespace rivora {

namespace {
std::vector<std::string>& callRecord() {
  static std::vector<std::string> record;
  return record;
}
}  // namespace

bool ApiAds::isInit = false;
bool ApiAds::desktopRewardReady = true;
bool ApiAds::desktopRewardGranted = true;

void ApiAds::record(std::string call) {
  rv::Log::debug("ApiAds: ", call);
  std::vector<std::string>& r = callRecord();
  if (r.size() >= maxRecordedCalls) r.erase(r.begin(), r.begin() + static_cast<std::ptrdiff_t>(maxRecordedCalls / 2));
  r.push_back(std::move(call));
}

void ApiAds::Init() {
  if (isInit) return;
  isInit = true;
  rv::Log::debug("Init Api Ads");
  record("Init");
}

void ApiAds::InitBridge(const std::string& config) {
  record("InitBridge (" + std::to_string(config.size()) + " characters)");
}

void ApiAds::SetOrientationGame(GameOrientation orientation) {
  record(std::string("SetOrientationGame ") + name(orientation));
}

void ApiAds::CreateBannerAds(TypeBanner type, BannerPosition position) {
  record(std::string("CreateBannerAds ") + name(type) + " " + name(position));
}

void ApiAds::ShowBanner() { record("ShowBanner"); }
void ApiAds::HideBanner() { record("HideBanner"); }
void ApiAds::CreateInterstitialAds() { record("CreateInterstitialAds"); }
void ApiAds::ShowInterstitialAds() { record("ShowInterstitialAds"); }
void ApiAds::CreateHouseAdsInterstitial() { record("CreateHouseAdsInterstitial"); }
void ApiAds::ShowHouseAdsInterstitial() { record("ShowHouseAdsInterstitial"); }
void ApiAds::CreateRewardVideo() { record("CreateRewardVideo"); }

bool ApiAds::IsRewardReady() {
  record("IsRewardReady");
  return desktopRewardReady;
}

void ApiAds::ShowRewardVideo(std::function<void(bool rewarded)> done) {
  record("ShowRewardVideo");
  if (done) done(desktopRewardGranted);
}

void ApiAds::ShowToast(const std::string& message) { record("ShowToast " + message); }
void ApiAds::ShowRateUsDialog() { record("ShowRateUsDialog"); }
void ApiAds::CheckAppUpdateVersion() { record("CheckAppUpdateVersion"); }
void ApiAds::OpenApplicationPlayStore() { record("OpenApplicationPlayStore"); }
void ApiAds::MoreAppOnApplicationPlayStore() { record("MoreAppOnApplicationPlayStore"); }

std::optional<ApiAds::CustomBanner> ApiAds::cusBanner() {
  record("cusBanner");
  return CustomBanner{"Tes", "Tes.app", "Tes App Banner Custom", "Tes", "Tes"};
}

void ApiAds::onAppPause() { record("onAppPause"); }
void ApiAds::onAppResume() { record("onAppResume"); }
void ApiAds::onAppQuit() { record("onAppQuit"); }

const std::vector<std::string>& ApiAds::calls() { return callRecord(); }
void ApiAds::clearCalls() { callRecord().clear(); }

int ApiAds::countCalls(const std::string& call) {
  const std::vector<std::string>& r = callRecord();
  return static_cast<int>(std::count(r.begin(), r.end(), call));
}

void ApiAds::reset() {
  isInit = false;
  desktopRewardReady = true;
  desktopRewardGranted = true;
  clearCalls();
}

const char* ApiAds::name(TypeBanner type) {
  switch (type) {
    case TypeBanner::BANNER: return "BANNER";
    case TypeBanner::SMART_BANNER: return "SMART_BANNER";
    case TypeBanner::MEDIUM_BANNER: return "MEDIUM_BANNER";
  }
  return "?";
}

const char* ApiAds::name(BannerPosition position) {
  switch (position) {
    case BannerPosition::ATAS_FULL: return "ATAS_FULL";
    case BannerPosition::BAWAH_FULL: return "BAWAH_FULL";
    case BannerPosition::ATAS_KIRI: return "ATAS_KIRI";
    case BannerPosition::ATAS_TENGAH: return "ATAS_TENGAH";
    case BannerPosition::ATAS_KANAN: return "ATAS_KANAN";
    case BannerPosition::BAWAH_KIRI: return "BAWAH_KIRI";
    case BannerPosition::BAWAH_TENGAH: return "BAWAH_TENGAH";
    case BannerPosition::BAWAH_KANAN: return "BAWAH_KANAN";
  }
  return "?";
}

const char* ApiAds::name(GameOrientation orientation) {
  switch (orientation) {
    case GameOrientation::POTRAIT: return "POTRAIT";
    case GameOrientation::LANDSCAPE: return "LANDSCAPE";
  }
  return "?";
}

}  // namespace rivora
