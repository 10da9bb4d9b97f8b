#pragma once

namespace rv {
class ComponentRegistry;
}

namespace rivora {

/// Registers the AI folder's component types with their template fields.
void registerAIComponents(rv::ComponentRegistry& registry);

}  // namespace rivora
