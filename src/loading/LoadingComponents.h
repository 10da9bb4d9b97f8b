#pragma once

namespace rv {
class ComponentRegistry;
}

namespace rivora {

/// Registers the loading screen's component (Loading).
void registerLoadingComponents(rv::ComponentRegistry& registry);

}  // namespace rivora
