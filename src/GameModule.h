#pragma once

namespace rv {
class Application;
class ComponentRegistry;
class CommandLine;
}  // namespace rv

namespace rivora {

/// Registers every game folder's sub-commands with the command line.
void registerGameCommands(rv::CommandLine& commands);

/// Registers every game folder's component types (the engine's own come with the application).
void registerGameComponents(rv::ComponentRegistry& registry);

/// Registers every game folder's component types, scenes and loaders with a new application.
void registerGame(rv::Application& app);

}  // namespace rivora
