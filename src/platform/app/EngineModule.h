#pragma once

namespace rv {

class ComponentRegistry;
class Resources;

/// Registers every engine folder's resource loaders and component types: what an application starts with, and what
/// a test that builds its own store and registry needs before the game's own types.
void registerEngine(Resources& resources, ComponentRegistry& registry);

}  // namespace rv
