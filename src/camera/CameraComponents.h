#pragma once

namespace rv {
class ComponentRegistry;
}

namespace rivora {

/// Registers the camera and minimap components (SmoothFollow, SmoothLookat, CameraLookTarget, TreeLookCamera,
/// CameraLayerCullDistance, TestCamera, MiniMap, ArrowUVOffset) with their prefab and scene fields.
void registerCameraComponents(rv::ComponentRegistry& registry);

}  // namespace rivora
