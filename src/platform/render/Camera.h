#pragma once
#include <array>
#include <cstdint>
#include <memory>
#include <string_view>

#include "platform/core/Color.h"
#include "platform/core/Component.h"

namespace rv {

class Engine;
class RenderTexture;

/// What a camera clears before it draws.
enum class CameraClearFlags {
  Skybox,      ///< colour to the scene's sky (the background colour when the scene has none), depth cleared
  SolidColor,  ///< colour to `backgroundColor`, depth cleared
  Depth,       ///< depth only: draws over the cameras before it
  Nothing,
};

/// A viewport in normalised target coordinates: (0, 0) is the bottom-left corner, (1, 1) the top-right.
struct ViewportRect {
  float x = 0.f, y = 0.f, width = 1.f, height = 1.f;
};

/// A view into the scene, drawn every frame in `depth` order into the window or into `targetTexture`.
///
/// The camera looks along its object's forward axis (+z) with +y up; projections are left-handed.
class Camera : public Behaviour<Camera> {
 public:
  static constexpr int LAYER_COUNT = 32;

  float fieldOfView = 60.f;  ///< vertical, degrees (perspective cameras)
  bool orthographic = false;
  float orthographicSize = 5.f;  ///< half the view's height in world units (orthographic cameras)
  float nearClipPlane = 0.3f;    ///< metres
  float farClipPlane = 1000.f;   ///< metres
  ViewportRect rect;
  float depth = 0.f;  ///< lower draws first; later cameras draw over earlier ones
  std::uint32_t cullingMask = 0xFFFFFFFFu;  ///< bit i set: objects on layer i are drawn
  CameraClearFlags clearFlags = CameraClearFlags::Skybox;
  Color backgroundColor{0.19f, 0.30f, 0.47f, 1.f};
  /// Per-layer draw distance in metres; 0 means `farClipPlane`. An object farther than its layer's distance from
  /// the camera is not drawn.
  std::array<float, LAYER_COUNT> layerCullDistances{};
  /// Draws into this image instead of the window when set.
  std::shared_ptr<RenderTexture> targetTexture;
  /// Draws the renderer's overlays (the UI) into its own viewport after its pass, the window's layout scaled
  /// uniformly to fit and centred (the stereo view's eyes). While an enabled camera does, the window gets none.
  bool drawOverlays = false;

  /// The first enabled camera on an active object tagged "MainCamera", or null.
  static Camera* main(const Engine& engine);

  std::string_view typeName() const override { return "Camera"; }
};

}  // namespace rv
