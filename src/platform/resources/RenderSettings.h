#pragma once
#include <memory>

#include "platform/core/Color.h"
#include "platform/core/Scene.h"
#include "platform/resources/Material.h"

namespace rv {

/// A scene's lighting and sky, from its file's "renderSettings" (`scene.system<RenderSettings>()`).
class RenderSettings : public SceneSystem {
 public:
  /// Light added to every lit surface, linear RGBA.
  Color ambientColor{0.212f, 0.227f, 0.259f, 1.f};
  /// Drawn behind everything; null clears to the camera's background colour.
  std::shared_ptr<Material> skyMaterial;
  /// Linear distance fog: surfaces fade from their own colour at `fogStart` to `fogColor` at `fogEnd` (metres
  /// from the camera).
  bool fog = false;
  Color fogColor{0.5f, 0.5f, 0.5f, 1.f};
  float fogStart = 0.f;
  float fogEnd = 300.f;
};

}  // namespace rv
