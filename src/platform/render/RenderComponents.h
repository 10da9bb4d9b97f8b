#pragma once

namespace rv {

class ComponentRegistry;

/// Registers the render components for prefabs and scenes, with their fields under the names of the members:
///   "Camera"          fieldOfView (0..180), orthographic, orthographicSize (> 0), nearClipPlane (> 0),
///                     farClipPlane (> near), rect [x, y, width, height], depth,
///                     cullingMask (a number, or an array of layer names), clearFlags ("Skybox", "SolidColor",
///                     "Depth", "Nothing"), backgroundColor, layerCullDistances [up to 32 metres, 0 = far plane],
///                     targetTexture {"width": pixels, "height": pixels} (a new image for this camera)
///   "Light"           color, intensity (≥ 0)
///   "LensFlare"       brightness (≥ 0), color, size (≥ 0)
///   "ParticleSystem"  duration, loop, playOnAwake, startLifetime, startSpeed, startSize, endSizeScale, startColor,
///                     endAlphaScale, gravityModifier, rateOverTime, coneAngle, shapeRadius, maxParticles,
///                     emissionEnabled, bursts [{"time": s, "count": n}], material {"asset": path}
/// A value out of range is reported against the file and the field's JSON path; absent fields keep the defaults.
/// MeshRenderer and MeshFilter stay with the resource components.
void registerRenderComponents(ComponentRegistry& registry);

}  // namespace rv
