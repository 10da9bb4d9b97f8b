#pragma once

namespace rv {
class ComponentRegistry;
}

namespace rivora {

/// Registers the free-ride traffic's components with their prefab fields:
///   "TrafficController"  carCount (0..200), roadGraph (text resource), carPrefabs (prefab resources),
///                        nearMissDistance (m, ≥ 0), nearMissSpeed (the bike's speed unit, ≥ 0)
///   "TrafficCar"         length, width (m, > 0), speedFactor (0.2..1.5)
void registerTrafficComponents(rv::ComponentRegistry& registry);

}  // namespace rivora
