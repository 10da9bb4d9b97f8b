#pragma once

namespace rv {
class ComponentRegistry;
}

namespace rivora {

/// Registers the bike folder's component types with their template fields.
void registerBikeComponents(rv::ComponentRegistry& registry);

}  // namespace rivora
