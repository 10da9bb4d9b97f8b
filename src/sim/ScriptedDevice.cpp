#include "sim/ScriptedDevice.h"

#include "services/AdsPlatformController.h"
#include "services/ApiAds.h"
#include "services/Platform.h"

namespace rivora {

std::unique_ptr<rv::ScriptedHost> ScriptedDevice::make() {
  auto host = std::make_unique<rv::ScriptedHost>();
  const std::string ads = ApiAds::defaultClassJavaBridge;
  host->addClass(ads);
  host->addClass(Platform::displayClass);
  host->answer(ads, "a16", true);
  host->replyTo(ads, "a7", {AdsPlatformController::objectName, "Android_OnRewardClosed", "1"});
  host->answer(Platform::displayClass, "GetScreenInchesWidth", screenWidthCm);
  host->answer(Platform::displayClass, "GetScreenInchesHeight", screenHeightCm);
  return host;
}

}  // namespace rivora
