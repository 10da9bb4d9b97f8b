#pragma once
#include <array>

#include "platform/core/Component.h"
#include "platform/core/Layers.h"

namespace rivora {

/// Gives the camera on its object a draw distance per render layer, so that small things far away are not drawn.
class CameraLayerCullDistance : public rv::Behaviour<CameraLayerCullDistance> {
 public:
  CameraLayerCullDistance() = default;
  CameraLayerCullDistance(const CameraLayerCullDistance&) = default;

  /// Metres, one per layer; 0 draws the layer as far as the camera's far plane.
  std::array<float, rv::Layers::COUNT> layerCullDis{};

  void start() override;
};

}  // namespace rivora
