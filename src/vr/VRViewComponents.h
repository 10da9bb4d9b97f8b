#pragma once

namespace rv {
class ComponentRegistry;
}

namespace rivora {

/// Registers the stereo view's component types (PostRender, Eye) and the VR ride's completion panel (VRUIComplete)
/// with their scene fields:
///   "PostRender"  postRenderCamDepth (int, 16 or 24), arrCamera (array of object paths), _shader (shader name)
///   "Eye"         stereoScreen ([width, height] pixels of the image it draws into)
///   "VRUIComplete"  scoreLabel, bestLabel, restartTime (UILabel), downSpeed (design units per second, above 0)
void registerVRViewComponents(rv::ComponentRegistry& registry);

}  // namespace rivora
