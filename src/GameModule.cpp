// The game's registrations with the engine: component types, scenes and sub-commands of every game folder.
#include "GameModule.h"

#include "ai/AIComponents.h"
#include "bike/BikeComponents.h"
#include "core/DataCommands.h"
#include "platform/app/Application.h"
#include "platform/app/CommandLine.h"
#include "race/RaceComponents.h"
#include "loading/LoadingComponents.h"
#include "sim/SimCommands.h"
#include "ui/UIComponents.h"

namespace rivora {

void registerGameCommands(rv::CommandLine& commands) {
  registerDataCommands(commands);
  registerSimCommands(commands);
}

void registerGame(rv::Application& app) {
  registerBikeComponents(app.registry());
  registerAIComponents(app.registry());
  registerRaceComponents(app.registry());
  registerLoadingComponents(app.registry());
  registerUIComponents(app.registry());
}

}  // namespace rivora
