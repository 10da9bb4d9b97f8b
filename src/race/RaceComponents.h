#pragma once

namespace rv {
class ComponentRegistry;
}

namespace rivora {

/// Registers the race scene's components (GameController, Timer, TempCountTime, TimeFlagTrack, SeaMaterial,
/// GravityControl, FreezeCollider, GroupController, GizmoObject, and free ride's CoinController (rotSpeed, damping,
/// muchCoin), CoinRackController (collidEnter, collidOut: node paths below it; coinRack: node) and
/// CoinCollectorFreePlay) with their prefab and scene fields.
void registerRaceComponents(rv::ComponentRegistry& registry);

}  // namespace rivora
