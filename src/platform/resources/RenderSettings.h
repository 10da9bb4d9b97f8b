#pragma once
#include <memory>

#include "platform/core/Color.h"
#include "platform/core/Scene.h"
#include "platform/core/Vector3.h"
#include "platform/resources/Material.h"

namespace rv {

/// A scene's lighting and sky, from its file's "renderSettings" (`scene.system<RenderSettings>()`).
class RenderSettings : public SceneSystem {
 public:
  /// Light added to every lit surface, linear RGBA.
  Color ambientColor{0.212f, 0.227f, 0.259f, 1.f};
  /// Light from the sky dome, added to every lit surface by the way it faces: all of it on a face looking straight
  /// up, half on an upright face, none on a face looking down. It keeps the shaded sides of bikes and buildings
  /// readable where the ambient colour is black (the race tracks' is). Linear RGB.
  Color skyLight{0.40f, 0.44f, 0.52f, 1.f};
  /// The sun of a scene without an enabled Light: the way its light travels (unit; from 53° above the horizon,
  /// towards +x and +z) and its colour × intensity.
  Vector3 defaultSunDirection{0.351f, -0.803f, 0.482f};
  Color defaultSunColor{0.95f, 0.92f, 0.84f, 1.f};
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
