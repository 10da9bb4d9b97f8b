#pragma once

namespace rv {
class ComponentRegistry;
}

namespace rivora {

/// Registers the VR ride's components (the game controller, the rider rig and its input, the road, the barriers,
/// the three pools, the traffic spawner and its cars, the coins' spin, the sky, the trigger boxes) with their scene
/// fields.
void registerVRComponents(rv::ComponentRegistry& registry);

}  // namespace rivora
