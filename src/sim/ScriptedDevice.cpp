/*
 * Builds a scripted phone and puts it under an application that is already running. make only
 * prepares the host's classes and answers; install makes the host current first, then removes the
 * old advert objects and sets the advert bridge up again, so that the new set-up meets this host.
 * install takes no ownership: the caller keeps the host.
 */
#include "sim/ScriptedDevice.h"

#include <filesystem>
#include <system_error>

#include "platform/app/Application.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/resources/Resources.h"
#include "services/AdsPlatformController.h"
#include "services/AdsSamplerController.h"
#include "services/ApiAds.h"
#include "services/AppFiles.h"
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

void ScriptedDevice::install(rv::ScriptedHost& host, rv::Application& app) {
  rv::HostBridge::setCurrent(&host);
  rv::Engine& engine = app.engine();
  // The advert component stores the pictures of the apps it promotes in the app's files before it pushes a
  // banner: this phone has one there already.
  namespace fs = std::filesystem;
  std::error_code ec;
  if (!AppFiles::folder.empty() && engine.hasResources()) {
    const fs::path from = engine.resources().cookedRoot() / "StreamingAssets" / "files" / "showcase2.png";
    // An error here needs no check of its own: without the folder the copy fails too and sets ec
    // again. Failure only costs the picture, and installing goes on.
    fs::create_directories(AppFiles::folder / "promo", ec);
    fs::copy_file(from, AppFiles::folder / promoPicture, fs::copy_options::overwrite_existing, ec);
    if (ec) rv::Log::warning("ScriptedDevice: the promoted app's picture could not be stored: ", ec.message());
  }
  if (AdsSamplerController::instance) engine.destroy(&AdsSamplerController::instance->gameObject());
  if (AdsPlatformController::instance) engine.destroy(&AdsPlatformController::instance->gameObject());
  engine.frame(0.f);  // the destroy queue empties at the end of a frame
  // Reset comes only once the old controllers are gone, and the engine is attached before Init.
  ApiAds::reset();
  ApiAds::attach(&engine);
  ApiAds::Init();
  engine.frame(0.f);
}

}  // namespace rivora
