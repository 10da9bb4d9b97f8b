// The rivora executable: the game's sub-commands on the engine's command line.
#include "GameModule.h"
#include "platform/app/CommandLine.h"

int main(int argc, char** argv) {
  rv::CommandLine commands;
  rivora::registerGameCommands(commands);
  commands.setApplicationSetup([](rv::Application& app) { rivora::registerGame(app); });
  return commands.run(argc, argv);
}
