#pragma once

namespace rv {
class ComponentRegistry;
}

namespace rivora {

/// Registers the device-service components (the dummy advert controller and its parts, the Platform object) by name.
void registerServicesComponents(rv::ComponentRegistry& registry);

}  // namespace rivora
