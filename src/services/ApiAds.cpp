#include "services/ApiAds.h"

#include <algorithm>
#include <utility>

#include "platform/core/Log.h"
#include "platform/device/UrlOpener.h"
#include "services/AdsSamplerController.h"
#include "services/StoreLinks.h"

namespace rivora {

namespace {
std::vector<std::string>& callRecord() {
  static std::vector<std::string> record;
  return record;
}

rv::Engine* attached = nullptr;
// The dummy controller could not be made for the attached engine (reported once): adverts are only recorded.
bool samplerMissing = false;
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

void ApiAds::attach(rv::Engine* engine) {
  attached = engine;
  samplerMissing = false;
}

void ApiAds::detach(rv::Engine& engine) {
  if (attached == &engine) attached = nullptr;
}

rv::Engine* ApiAds::attachedEngine() { return attached; }

AdsSamplerController* ApiAds::sampler() {
  if (!attached || !isInit || samplerMissing) return nullptr;
  AdsSamplerController* s = AdsSamplerController::Init(*attached);
  samplerMissing = s == nullptr;
  return s;
}

void ApiAds::Init() {
  if (isInit) return;
  isInit = true;
  rv::Log::debug("Init Api Ads");
  record("Init");
  sampler();
}

void ApiAds::InitBridge(const std::string& config) {
  record("InitBridge (" + std::to_string(config.size()) + " characters)");
}

void ApiAds::SetOrientationGame(GameOrientation orientation) {
  record(std::string("SetOrientationGame ") + name(orientation));
}

void ApiAds::CreateBannerAds(TypeBanner type, BannerPosition position) {
  record(std::string("CreateBannerAds ") + name(type) + " " + name(position));
  if (AdsSamplerController* s = sampler()) s->CreateBannerSample(type, position);
}

void ApiAds::ShowBanner() {
  record("ShowBanner");
  if (AdsSamplerController* s = sampler()) s->ShowBanner();
}

void ApiAds::HideBanner() {
  record("HideBanner");
  if (AdsSamplerController* s = sampler()) s->HideBanner();
}

void ApiAds::CreateInterstitialAds() { record("CreateInterstitialAds"); }

void ApiAds::ShowInterstitialAds() {
  record("ShowInterstitialAds");
  if (AdsSamplerController* s = sampler()) s->ShowInterstitialSample();
}

void ApiAds::CreateHouseAdsInterstitial() { record("CreateHouseAdsInterstitial"); }

void ApiAds::ShowHouseAdsInterstitial() {
  record("ShowHouseAdsInterstitial");
  if (AdsSamplerController* s = sampler()) s->ShowInterstitialSample();
}

void ApiAds::CreateRewardVideo() { record("CreateRewardVideo"); }

bool ApiAds::IsRewardReady() {
  record("IsRewardReady");
  if (attached) return isInit && desktopRewardReady;  // the dummy video is ready once the stand-in is set up
  return desktopRewardReady;
}

void ApiAds::ShowRewardVideo(std::function<void(bool rewarded)> done) {
  record("ShowRewardVideo");
  if (attached) {
    if (!isInit) return;  // not set up: no video and no answer, as on a device
    if (AdsSamplerController* s = sampler()) {
      s->ShowRewardAds(std::move(done));
      return;
    }
    // The dummy controller could not be made (reported): answer at once rather than keep the caller waiting.
  }
  if (done) done(desktopRewardGranted);
}

void ApiAds::ShowToast(const std::string& message) {
  record("ShowToast " + message);
  if (AdsSamplerController* s = sampler()) s->ShowToast(message);
}

void ApiAds::ShowRateUsDialog() { record("ShowRateUsDialog"); }
void ApiAds::CheckAppUpdateVersion() { record("CheckAppUpdateVersion"); }
bool ApiAds::OpenApplicationPlayStore() {
  record("OpenApplicationPlayStore");
  return rv::UrlOpener::open(StoreLinks::appPage());
}

bool ApiAds::MoreAppOnApplicationPlayStore() {
  record("MoreAppOnApplicationPlayStore");
  return rv::UrlOpener::open(StoreLinks::moreGames());
}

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
  attached = nullptr;
  samplerMissing = false;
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
