#pragma once

namespace rv {
class ComponentRegistry;
}

namespace rivora {

/// Registers the race scene's components (GameController, Timer, TempCountTime, TimeFlagTrack, SeaMaterial,
/// GravityControl, FreezeCollider, GroupController, GizmoObject) with their prefab and scene fields.
void registerRaceComponents(rv::ComponentRegistry& registry);

}  // namespace rivora
