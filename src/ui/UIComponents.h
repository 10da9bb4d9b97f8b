#pragma once

namespace rv {
class ComponentRegistry;
}

namespace rivora {

/// Registers the race interface's components (UIPlay) with their scene fields.
void registerUIComponents(rv::ComponentRegistry& registry);

}  // namespace rivora
