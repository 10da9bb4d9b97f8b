#pragma once

namespace rv {
class ComponentRegistry;
}

namespace rivora {

/// Registers the race scene's small components (Timer, TimeFlagTrack, SeaMaterial, GravityControl, FreezeCollider,
/// GroupController, GizmoObject) with their prefab fields.
void registerRaceComponents(rv::ComponentRegistry& registry);

}  // namespace rivora
