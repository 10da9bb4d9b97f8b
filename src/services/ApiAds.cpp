#include "services/ApiAds.h"

#include <algorithm>
#include <utility>

#include "core/GameData.h"
#include "platform/core/Log.h"
#include "platform/device/UrlOpener.h"
#include "platform/prefs/PrefsStore.h"
#include "services/AdsPlatformController.h"
#include "services/AdsSamplerController.h"
#include "services/StoreLinks.h"

namespace rivora {

namespace {
std::vector<std::string>& callRecord() {
  static std::vector<std::string> record;
  return record;
}

std::string& bound() {
  static std::string name;
  return name;
}

rv::Engine* attached = nullptr;
// The dummy controller could not be made for the attached engine (reported once): adverts are only recorded.
bool samplerMissing = false;

/// The orientation as the component numbers it: 1 portrait, 2 landscape.
int hostOrientation(ApiAds::GameOrientation o) { return o == ApiAds::GameOrientation::POTRAIT ? 1 : 2; }
}  // namespace

bool ApiAds::isInit = false;
bool ApiAds::desktopRewardReady = true;
bool ApiAds::desktopRewardGranted = true;
std::optional<ApiAds::CustomBanner> ApiAds::customBanner;

void ApiAds::record(std::string call) {
  rv::Log::debug("ApiAds: ", call);
  std::vector<std::string>& r = callRecord();
  if (r.size() >= maxRecordedCalls) r.erase(r.begin(), r.begin() + static_cast<std::ptrdiff_t>(maxRecordedCalls / 2));
  r.push_back(std::move(call));
}

rv::HostValue ApiAds::call(const char* method, std::vector<rv::HostValue> args) {
  if (!onDevice() || !isInit) return {};
  return rv::HostBridge::current().callStatic(bound(), method, args);
}

const std::string& ApiAds::boundClass() { return bound(); }
bool ApiAds::onDevice() { return !bound().empty(); }

void ApiAds::attach(rv::Engine* engine) {
  attached = engine;
  samplerMissing = false;
}

void ApiAds::detach(rv::Engine& engine) {
  if (attached == &engine) attached = nullptr;
}

rv::Engine* ApiAds::attachedEngine() { return attached; }

AdsSamplerController* ApiAds::sampler() {
  if (onDevice() || !attached || !isInit || samplerMissing) return nullptr;
  AdsSamplerController* s = AdsSamplerController::Init(*attached);
  samplerMissing = s == nullptr;
  return s;
}

void ApiAds::createPlatformController() {
  if (attached && !AdsPlatformController::instance) AdsPlatformController::Init(*attached);
}

void ApiAds::Init() {
  if (isInit) return;
  rv::Log::debug("Init Api Ads");
  std::string cls = defaultClassJavaBridge;
  if (const rv::PrefsStore* s = GameData::plainStore(); s && s->hasKey(classSettingKey))
    cls = s->getString(classSettingKey);
  rv::HostBridge& host = rv::HostBridge::current();
  if (!cls.empty() && host.hasClass(cls)) {
    bound() = std::move(cls);
    isInit = true;
    record("Init");
    const std::optional<rv::HostActivity> activity = host.currentActivity();
    call("a1", {activity ? rv::HostValue(*activity) : rv::HostValue()});
    rv::Log::debug("Init Api Ads Success");
    createPlatformController();
    return;
  }
  // A desktop run: the dummy adverts stand in for the component.
  isInit = true;
  record("Init");
  sampler();
  createPlatformController();
}

void ApiAds::InitBridge(const std::string& config) {
  record("InitBridge (" + std::to_string(config.size()) + " characters)");
  call("a1", {config});
}

void ApiAds::SetOrientationGame(GameOrientation orientation) {
  record(std::string("SetOrientationGame ") + name(orientation));
  call("a32", {hostOrientation(orientation)});
}

void ApiAds::CreateBannerAds(TypeBanner type, BannerPosition position) {
  record(std::string("CreateBannerAds ") + name(type) + " " + name(position));
  call("a28", {std::string(name(type)), std::string(name(position))});
  if (AdsSamplerController* s = sampler()) s->CreateBannerSample(type, position);
}

void ApiAds::ShowBanner() {
  record("ShowBanner");
  call("a4");
  if (AdsSamplerController* s = sampler()) s->ShowBanner();
}

void ApiAds::HideBanner() {
  record("HideBanner");
  call("a5");
  if (AdsSamplerController* s = sampler()) s->HideBanner();
}

void ApiAds::CreateInterstitialAds() {
  record("CreateInterstitialAds");
  call("a29");
}

void ApiAds::ShowInterstitialAds() {
  record("ShowInterstitialAds");
  call("a19");
  if (AdsSamplerController* s = sampler()) s->ShowInterstitialSample();
}

void ApiAds::CreateHouseAdsInterstitial() {
  record("CreateHouseAdsInterstitial");
  call("a21");
}

void ApiAds::ShowHouseAdsInterstitial() {
  record("ShowHouseAdsInterstitial");
  call("a20");
  if (AdsSamplerController* s = sampler()) s->ShowInterstitialSample();
}

void ApiAds::CreateRewardVideo() {
  record("CreateRewardVideo");
  call("a8");
}

bool ApiAds::IsRewardReady() {
  record("IsRewardReady");
  if (onDevice()) {
    const rv::HostValue v = call("a16");
    return std::holds_alternative<bool>(v) && std::get<bool>(v);
  }
  if (attached) return isInit && desktopRewardReady;  // the dummy video is ready once the stand-in is set up
  return desktopRewardReady;
}

void ApiAds::ShowRewardVideo(std::function<void(bool rewarded)> done) {
  record("ShowRewardVideo");
  if (onDevice()) {
    if (!isInit) return;
    createPlatformController();
    if (!AdsPlatformController::instance) return;  // reported: nobody would hear the answer
    AdsPlatformController::instance->OnRewardClose = std::move(done);
    call("a7");
    return;
  }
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
  call("a12", {message});
  if (AdsSamplerController* s = sampler()) s->ShowToast(message);
}

void ApiAds::ShowRateUsDialog() {
  record("ShowRateUsDialog");
  call("a11");
}

void ApiAds::CheckAppUpdateVersion() {
  record("CheckAppUpdateVersion");
  call("a2");
}

bool ApiAds::OpenApplicationPlayStore() {
  record("OpenApplicationPlayStore");
  if (onDevice()) {
    if (!isInit) return false;
    call("a14");
    return true;
  }
  return rv::UrlOpener::open(StoreLinks::appPage());
}

bool ApiAds::MoreAppOnApplicationPlayStore() {
  record("MoreAppOnApplicationPlayStore");
  if (onDevice()) {
    if (!isInit) return false;
    call("a13");
    return true;
  }
  return rv::UrlOpener::open(StoreLinks::moreGames());
}

std::optional<ApiAds::CustomBanner> ApiAds::cusBanner() {
  record("cusBanner");
  if (onDevice()) {
    if (!isInit) return std::nullopt;
    std::optional<CustomBanner> taken = std::move(customBanner);
    customBanner.reset();
    call("b1");
    return taken;
  }
  if (customBanner) {
    std::optional<CustomBanner> taken = std::move(customBanner);
    customBanner.reset();
    return taken;
  }
  return CustomBanner{"Tes", "Tes.app", "Tes App Banner Custom", "Tes", "Tes"};
}

void ApiAds::onAppPause() {
  record("onAppPause");
  call("b4");
}

void ApiAds::onAppResume() {
  record("onAppResume");
  call("b3");
}

void ApiAds::onAppQuit() {
  record("onAppQuit");
  call("b2");
}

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
  customBanner.reset();
  bound().clear();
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
