// The rivora executable: the game's sub-commands on the engine's command line.
#include "GameModule.h"
#include "platform/app/Application.h"
#include "platform/app/CommandLine.h"
#include "services/ApiAds.h"

int main(int argc, char** argv) {
  rv::CommandLine commands;
  rivora::registerGameCommands(commands);
  commands.setApplicationSetup([](rv::Application& app) {
    rivora::registerGame(app);
    // The desktop's stand-in for the advert SDK shows its dummy adverts and toasts in this application's engine.
    // No start scene sets the SDK up yet, so it is set up here, once per run.
    rivora::ApiAds::attach(&app.engine());
    rivora::ApiAds::Init();
  });
  return commands.run(argc, argv);
}
