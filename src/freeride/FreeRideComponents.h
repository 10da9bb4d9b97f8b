#pragma once

namespace rv {
class ComponentRegistry;
}

namespace rivora {

/// Registers the free-ride scene's components with their scene fields:
///   "FreePlayController"  mainCamera (Camera), engineAudio (AudioSource), cameraFollow (SmoothFollow),
///                         cameraLookat (SmoothLookat), isSwitchVision, trackID, playerMotoID, playerLoadID
///   "BikeCameraFreePlay"  smooth (s, ≥ 0), distance (m, ≥ 0), height (m), Angle (degrees), lineOfSightMask (layer
///                         names), Switch, thisAngle, restTime (s); the bike and its view points come from the scene
///                         assembly at run time
///   "FreePlaySkybox"      skyTexture (textures), materialSky (material)
///   "SpeedLines"          lines (node), minSpeed, fullSpeed (km/h, ≥ 0), maxAlpha (0..1)
void registerFreeRideComponents(rv::ComponentRegistry& registry);

}  // namespace rivora
