#include "services/AdsPlatformController.h"

#include <nlohmann/json.hpp>
#include <utility>

#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/Transform.h"
#include "platform/resources/Prefab.h"
#include "platform/resources/Resources.h"
#include "services/ApiAds.h"
#include "services/CustomBannerMessage.h"

namespace rivora {

AdsPlatformController* AdsPlatformController::instance = nullptr;

AdsPlatformController* AdsPlatformController::Init(rv::Engine& engine) {
  if (instance) return instance;
  if (!engine.hasResources() || !engine.hasRegistry()) {
    rv::Log::error("AdsPlatformController: no resource store or component registry");
    return nullptr;
  }
  auto prefab = engine.resources().load<rv::Prefab>(resource);
  if (!prefab) {
    rv::Log::error("AdsPlatformController: resource \"", resource, "\" is missing");
    return nullptr;
  }
  rv::GameObject* root = prefab->instantiate(engine, engine.registry());
  if (!root) return nullptr;  // the prefab reported its error
  root->setName(objectName);
  if (!instance) rv::Log::error("AdsPlatformController: \"", resource, "\" has no AdsPlatformController component");
  return instance;
}

std::string AdsPlatformController::trimmed(std::string_view text) {
  const std::size_t from = text.find_first_not_of(" \t\r\n\f\v");
  if (from == std::string_view::npos) return {};
  const std::size_t to = text.find_last_not_of(" \t\r\n\f\v");
  return std::string(text.substr(from, to - from + 1));
}

std::string AdsPlatformController::configuration() const {
  // ordered_json keeps the keys in the order they are written; the component reads them in this order.
  nlohmann::ordered_json data = nlohmann::ordered_json::array();
  const std::pair<const char*, const ADS*> networks[] = {
      {"ADMOB", &ADS_ADMOB}, {"APPLOVIN", &ADS_APPLOVIN}, {"HUAWEI", &ADS_HUAWEI},
      {"ZENOR", &ADS_ZENOR}, {"STARTAPP", &ADS_STARTAPP}};
  for (const auto& [network, ads] : networks) {
    const std::pair<const char*, const std::string*> units[] = {
        {"BANNER", &ads->BANNER}, {"INTER", &ads->INTER}, {"REWARD", &ads->REWARD}};
    for (const auto& [kind, unit] : units) {
      std::string id = trimmed(*unit);
      if (id.empty()) continue;
      nlohmann::ordered_json item;
      item["ID"] = std::string(kind) + " " + network;
      item["UnitID"] = std::move(id);
      item["Sort"] = ads->Sort;
      data.push_back(std::move(item));
    }
  }
  nlohmann::ordered_json local;
  local["test_ads"] = TEST_ADS ? "1" : "0";
  local["delay"] = std::to_string(DELAY_ADS);
  local["data"] = std::move(data);
  return local.dump();
}

void AdsPlatformController::awake() {
  instance = this;
  gameObject().setName(objectName);
  if (!transform().parent()) engine().dontDestroyOnLoad(gameObject());
  if (isInitBridge) return;
  isInitBridge = true;
  ApiAds::InitBridge(configuration());
}

void AdsPlatformController::onDestroy() {
  if (instance == this) instance = nullptr;
  OnRewardClose = nullptr;
}

void AdsPlatformController::Android_OnRewardClosed(const std::string& message) {
  rv::Log::debug("AdsPlatformController: reward closed \"", message, "\"");
  if (!OnRewardClose) return;
  // A copy: the callback may show another video, which replaces OnRewardClose.
  std::function<void(bool)> done = OnRewardClose;
  done(message == "1");
}

void AdsPlatformController::Android_BannerJson(const std::string& message) {
  CustomBannerMessage::Result r = CustomBannerMessage::parse(message);
  if (!r.banner) {
    if (!r.reason.empty()) rv::Log::warning("AdsPlatformController: a cross-promotion banner was dropped: ", r.reason);
    return;
  }
  rv::Log::debug("AdsPlatformController: cross-promotion banner \"", r.banner->title, "\" for ", r.banner->com);
  ApiAds::customBanner = std::move(r.banner);
}

bool AdsPlatformController::receiveHostMessage(std::string_view method, const std::string& text) {
  if (method == "Android_OnRewardClosed") {
    Android_OnRewardClosed(text);
    return true;
  }
  if (method == "Android_BannerJson") {
    Android_BannerJson(text);
    return true;
  }
  return false;
}

void AdsPlatformController::onApplicationPause(bool paused) {
  if (paused)
    ApiAds::onAppPause();
  else
    ApiAds::onAppResume();
}

}  // namespace rivora
