#include "services/Platform.h"

#include <system_error>

#include "core/GameData.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/Transform.h"
#include "platform/device/DeviceMemory.h"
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
  // A device would now start its analytics session and ask for the notification permission.
}

float Platform::getScreenWidth() { return desktopScreenWidth; }
float Platform::getScreenHeight() { return desktopScreenHeight; }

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
  lanuchWaitTime = 0.f;
  hasWaitFakeLoadingOver = false;
  quitRequested = false;
}

}  // namespace rivora
