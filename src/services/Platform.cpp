#include "services/Platform.h"

#include <system_error>

#include "core/GameData.h"
#include "core/GlobalData.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/Transform.h"
#include "platform/device/DeviceMemory.h"
#include "platform/device/DisplaySize.h"
#include "platform/render/PngWriter.h"
#include "platform/resources/Texture.h"
#include "services/ApiAds.h"
#include "services/StoreLinks.h"

namespace rivora {

Platform* Platform::instance = nullptr;
bool Platform::isInit = false;
float Platform::lanuchWaitTime = 0.f;
bool Platform::hasWaitFakeLoadingOver = false;
bool Platform::quitRequested = false;
std::filesystem::path Platform::cacheFolder;
Platform::Handlers Platform::handlers;

namespace {
bool displayBound_ = false;

/// A positive, finite size from the display class, or nothing.
std::optional<float> displayAnswer(const char* method) {
  const rv::HostValue v = rv::HostBridge::current().callStatic(Platform::displayClass, method, {});
  float cm = 0.f;
  if (const float* f = std::get_if<float>(&v))
    cm = *f;
  else if (const int* i = std::get_if<int>(&v))
    cm = static_cast<float>(*i);
  if (!(cm > 0.f) || cm > 1.0e4f) return std::nullopt;  // nonsense from the host: not a screen
  return cm;
}
}  // namespace

void Platform::awake() {
  if (instance && instance != this) {
    engine().destroy(&gameObject());
    return;
  }
  instance = this;
  init();
  gameObject().setName(objectName);
  // Only a root can be kept; a Platform placed under another object stays with its scene.
  if (!transform().parent()) engine().dontDestroyOnLoad(gameObject());
}

void Platform::onDestroy() {
  if (instance == this) instance = nullptr;
}

void Platform::init() {
  if (isInit) return;
  isInit = true;
  lanuchWaitTime = 0.f;
  rv::Log::debug("lanuchWaitTime:", lanuchWaitTime);
  if (lanuchWaitTime < minLaunchWaitTime) lanuchWaitTime = minLaunchWaitTime;
  rv::HostBridge& host = rv::HostBridge::current();
  if (!host.hasClass(displayClass)) return;  // the desktop: no display class
  displayBound_ = true;
  const std::optional<rv::HostActivity> activity = host.currentActivity();
  host.callStatic(displayClass, "InitScreenInches", {activity ? rv::HostValue(*activity) : rv::HostValue()});
}

bool Platform::displayBound() { return displayBound_; }

float Platform::getScreenWidth() {
  if (displayBound_)
    if (const std::optional<float> cm = displayAnswer("GetScreenInchesWidth")) return *cm;
  if (const auto size = rv::DisplaySize::query()) return size->width;
  return desktopScreenWidth;
}

float Platform::getScreenHeight() {
  if (displayBound_)
    if (const std::optional<float> cm = displayAnswer("GetScreenInchesHeight")) return *cm;
  if (const auto size = rv::DisplaySize::query()) return size->height;
  return desktopScreenHeight;
}

void Platform::videoReward() {
  rv::Log::debug("Platform: videoReward");
  if (handlers.payVideoReward) handlers.payVideoReward();
  GameData::saveData();
  if (handlers.afterVideoReward) handlers.afterVideoReward();
}

void Platform::setVideoButton(const std::string& state) {
  const bool tutorial = handlers.tutorialStepRunning && handlers.tutorialStepRunning();
  GlobalData::canPressVedioReward = !tutorial && state == "1";
  rv::Log::debug("Platform: setVideoButton -> canPressVedioReward ", GlobalData::canPressVedioReward);
  if (handlers.videoButtonChanged) handlers.videoButtonChanged();
}

void Platform::onFullScreenSmallClosed() {
  rv::Log::debug("Platform: onFullScreenSmallClosed");
  if (handlers.fullScreenSmallClosed) handlers.fullScreenSmallClosed();
}

bool Platform::receiveHostMessage(std::string_view method, const std::string& text) {
  if (method == "videoReward") {
    videoReward();
    return true;
  }
  if (method == "setVideoButton") {
    setVideoButton(text);
    return true;
  }
  if (method == "onFullScreenSmallClosed") {
    onFullScreenSmallClosed();
    return true;
  }
  return false;
}

bool Platform::rating() { return ApiAds::OpenApplicationPlayStore(); }

bool Platform::isGoodDevice() {
  const int system = rv::DeviceMemory::systemMB();
  const std::optional<int> graphics = rv::DeviceMemory::graphicsMB();
  rv::Log::debug("Platform: system memory ", system, " MB, graphics memory ",
                 graphics ? std::to_string(*graphics) + " MB" : std::string("not reported"));
  return system >= minSystemMemoryMB && (!graphics || *graphics >= minGraphicsMemoryMB);
}

std::optional<std::filesystem::path> Platform::shareImage(const rv::Texture* image) {
  namespace fs = std::filesystem;
  if (!image || image->width() <= 0 || image->height() <= 0) {
    rv::Log::info("Share result: no picture, selected app: none");
    ApiAds::ShowToast("Nothing to share: no picture was drawn");
    return std::nullopt;
  }
  if (cacheFolder.empty()) {
    rv::Log::warning("Platform: no cache folder, so the screenshot is not written");
    ApiAds::ShowToast("The screenshot could not be saved");
    return std::nullopt;
  }
  std::error_code ec;
  fs::create_directories(cacheFolder, ec);
  const fs::path file = cacheFolder / sharedImageName;
  // Beside the old one, then over it: a failed write leaves the last shared picture whole.
  const fs::path partial = cacheFolder / (std::string(sharedImageName) + ".part");
  if (ec || !rv::PngWriter::write(*image, partial) || (fs::rename(partial, file, ec), ec)) {
    fs::remove(partial, ec);
    rv::Log::warning("Platform: the screenshot could not be written to ", file.string());
    ApiAds::ShowToast("The screenshot could not be saved");
    return std::nullopt;
  }
  // What a share sheet would carry; the desktop has none, so the player is told where the picture is.
  rv::Log::debug("Platform: share \"", shareSubject, "\" \"", shareText, "\" ", StoreLinks::appPage());
  rv::Log::info("Share result: saved, selected app: ", file.string());
  ApiAds::ShowToast("Screenshot saved to " + file.string());
  return file;
}

void Platform::quitGame() {
  rv::Log::info("Platform: quitting at the player's request");
  // Every setter has written through already; flushing is what is left (and never overwrites the store with
  // values that were not read yet).
  GameData::saveData();
  GameData::savePlainData();
  ApiAds::onAppQuit();
  quitRequested = true;
}

void Platform::flurryEvent_onRetryTime(int levelID) {
  rv::Log::debug("Platform: flurryEvent_onRetryTime levelID=", levelID);
}

void Platform::flurryEvent_onLogLevelSecondDay(int levelID) {
  rv::Log::debug("Platform: flurryEvent_onLogLevelSecondDay levelID=", levelID);
}

void Platform::flurryEvent_onLogMotoLevel(int motoID, int motoLevel) {
  rv::Log::debug("Platform: flurryEvent_onLogMotoLevel motoID=", motoID, " motoLevel=", motoLevel);
}

void Platform::reset() {
  isInit = false;
  displayBound_ = false;
  lanuchWaitTime = 0.f;
  hasWaitFakeLoadingOver = false;
  quitRequested = false;
}

}  // namespace rivora
