#include "services/Platform.h"

#include "platform/core/Log.h"
#include "services/ApiAds.h"

namespace rivora {

bool Platform::isInit = false;
float Platform::lanuchWaitTime = 0.f;
bool Platform::hasWaitFakeLoadingOver = false;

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

void Platform::rating() { ApiAds::OpenApplicationPlayStore(); }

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
}

}  // namespace rivora
