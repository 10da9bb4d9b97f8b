// The game's registrations with the engine: component types, scenes and sub-commands of every game folder.
#include "GameModule.h"

#include "ai/AIComponents.h"
#include "bike/BikeComponents.h"
#include "camera/CameraComponents.h"
#include "core/DataCommands.h"
#include "freeride/FreeRideComponents.h"
#include "freeride/TrafficComponents.h"
#include "platform/app/Application.h"
#include "platform/app/CommandLine.h"
#include "sim/DriveCommand.h"
#include "sim/PlayCommand.h"
#include "race/RaceComponents.h"
#include "sim/ScreenshotCommand.h"
#include "services/AppFiles.h"
#include "services/Platform.h"
#include "services/ServicesComponents.h"
#include "loading/LoadingComponents.h"
#include "menu/MenuComponents.h"
#include "menu/MenuDeviceMessages.h"
#include "sim/SimCommands.h"
#include "sim/ListenCommand.h"
#include "sim/RecordsCommand.h"
#include "sim/ReplayCommand.h"
#include "sound/SoundComponents.h"
#include "ui/UIComponents.h"
#include "vr/VRComponents.h"
#include "vr/VRViewComponents.h"

namespace rivora {

void registerGameCommands(rv::CommandLine& commands) {
  registerDataCommands(commands);
  registerSimCommands(commands);
  ScreenshotCommand::registerWith(commands);
  PlayCommand::registerWith(commands);
  DriveCommand::registerWith(commands);
  ListenCommand::registerWith(commands);
  ReplayCommand::registerWith(commands);
  RecordsCommand::registerWith(commands);
}

void registerGameComponents(rv::ComponentRegistry& registry) {
  registerBikeComponents(registry);
  registerAIComponents(registry);
  registerRaceComponents(registry);
  registerLoadingComponents(registry);
  registerUIComponents(registry);
  registerCameraComponents(registry);
  registerSoundComponents(registry);
  registerServicesComponents(registry);
  registerMenuComponents(registry);
  installMenuDeviceMessages();
  registerFreeRideComponents(registry);
  registerTrafficComponents(registry);
  registerVRComponents(registry);
  registerVRViewComponents(registry);
}

void registerGame(rv::Application& app) {
  registerGameComponents(app.registry());
  Platform::cacheFolder = app.settings().cacheDir;
  AppFiles::folder = app.saveDir() / "files";
}

}  // namespace rivora
