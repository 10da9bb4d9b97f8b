#pragma once
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

#include "platform/core/Color.h"
#include "platform/core/Vector2.h"
#include "platform/core/Vector3.h"
#include "platform/render/Matrix4x4.h"

namespace rv {

class Material;
class Mesh;
class RenderTexture;
class Texture;

/// The shading models the content names in a material's "shader" (see Material.h).
enum class ShaderKind : std::uint8_t {
  Standard,     ///< lit by the ambient colour and the sun, fogged; opaque
  Water,        ///< Standard with a sun highlight and a slowly drifting texture; blended by _Color's alpha
  Unlit,        ///< texture × colour, fogged; opaque
  Transparent,  ///< texture × colour × vertex colour, alpha-blended after the opaque pass, back to front
  Additive,     ///< texture × colour × vertex colour added to what is behind; no depth write
  Sky,          ///< a panorama or gradient image behind everything
};

/// The shader of a name; false (and Standard) for a name the renderer does not know.
bool shaderKindFromName(std::string_view name, ShaderKind& out);
/// Transparent, Water and Additive draw after the opaque pass.
constexpr bool isBlended(ShaderKind k) {
  return k == ShaderKind::Transparent || k == ShaderKind::Water || k == ShaderKind::Additive;
}

/// What one frame cost, reset by `beginFrame`.
struct RenderStats {
  int views = 0;      ///< cameras drawn
  int drawCalls = 0;  ///< mesh, quad and sky draws
  std::int64_t triangles = 0;
  int meshUploads = 0;    ///< vertex data sent (first use or a changed revision)
  int textureUploads = 0;
};

/// One camera's pass: where it draws, what it clears, how it sees and the scene's light and fog.
struct ViewState {
  std::shared_ptr<RenderTexture> target;  ///< null: the default framebuffer
  /// The target stands in for the window (the render scale's smaller image): cleared opaque as the window is.
  bool windowStandIn = false;
  int x = 0, y = 0, width = 0, height = 0;  ///< pixels of the target, from its bottom-left corner
  bool clearColor = false;
  bool clearDepth = false;
  Color clearColorValue;
  Matrix4x4 view;
  Matrix4x4 projection;
  Matrix4x4 viewProjection;
  bool orthographic = false;
  Vector3 cameraPosition;
  Vector3 cameraRight{1.f, 0.f, 0.f};
  Vector3 cameraUp{0.f, 1.f, 0.f};
  Color ambient;                     ///< linear RGB
  Color skyLight = Color::black();   ///< light from above: all of it on faces looking up, none looking down
  Vector3 sunDirection{0.f, -1.f, 0.f};  ///< the way the light travels (unit)
  Color sunColor = Color::black();   ///< colour × intensity
  bool fog = false;
  Color fogColor;
  float fogStart = 0.f;  ///< metres from the camera
  float fogEnd = 300.f;
  float time = 0.f;      ///< seconds, for drifting water
};

/// One mesh range with one material.
struct DrawItem {
  /// The shared pointers are those of the components (alive for the frame); backends keep weak references to
  /// know when their GPU copy is stale.
  const std::shared_ptr<Mesh>* mesh = nullptr;
  const Material* material = nullptr;
  ShaderKind shader = ShaderKind::Standard;
  std::uint32_t firstIndex = 0;
  std::uint32_t indexCount = 0;
  Matrix4x4 model;
  /// Draw in the fallback colour instead of the material's texture and colour (a texture that did not load).
  bool fallback = false;
  /// Above 0: texels whose alpha is below it are not drawn (opaque surfaces whose texture has holes: tree cards).
  float cutoff = 0.f;
};

/// A corner of a camera-facing quad (particles, glows), in world space.
struct QuadVertex {
  Vector3 position;
  Vector2 uv;
  Color color;
};

/// A render backend. The Renderer decides what is drawn and in which order; the device draws it (GL) or only
/// counts it (null). Calls come as beginFrame, the prepare calls for what the scene holds, then per camera
/// beginView, the opaque draws, the sky, the blended draws, endView; then endFrame.
class RenderDevice {
 public:
  virtual ~RenderDevice() = default;

  /// `width` × `height`: the default framebuffer's pixels.
  virtual void beginFrame(int width, int height) = 0;
  virtual void beginView(const ViewState& view) = 0;
  /// Makes the GPU copy of a mesh of the scene, and of a material's texture or target image, before any view is
  /// drawn, whether or not a camera sees it this frame: what comes into view later in a race then costs no upload
  /// (and no allocation) in the frame it first shows. Cheap for what is already there. Between beginFrame and the
  /// first beginView.
  virtual void prepareMesh(const std::shared_ptr<Mesh>& /*mesh*/) {}
  virtual void prepareMaterial(const Material& /*material*/) {}
  /// The sky fills the pixels of the view that no opaque surface covers (call after the opaque draws, before the
  /// blended ones, so that it is shaded only where it shows).
  virtual void drawSky(const Material& sky) = 0;
  virtual void drawMesh(const DrawItem& item) = 0;
  /// `quadCount` quads of four corners each (0-1-2, 0-2-3), blended as `shader` says. A null texture draws a soft
  /// round spot.
  virtual void drawQuads(const Material* material, ShaderKind shader, const QuadVertex* corners, int quadCount) = 0;
  virtual void endView() = 0;
  virtual void endFrame() = 0;
  /// Stretches a target image over the whole window (`width` × `height` pixels), smoothly: the render scale's
  /// picture, before the UI draws over it.
  virtual void stretchToWindow(const std::shared_ptr<RenderTexture>& /*source*/, int /*width*/, int /*height*/) {}

  /// Copies what was drawn into `source` (null: the default framebuffer) into `out`, top row first. False when the
  /// backend has no pixels (null) or the target was never drawn.
  virtual bool readPixels(const RenderTexture* source, std::shared_ptr<Texture>& out) = 0;
  /// False for the null backend.
  virtual bool drawsPixels() const = 0;
  /// Which graphics driver draws ("llvmpipe (LLVM 15.0.7, 256 bits) / 4.5 (Core Profile) Mesa 23.2.1"): a change
  /// of it is a reason to measure the machine again. Empty for a backend without one.
  virtual std::string driverName() const { return {}; }

  const RenderStats& stats() const { return stats_; }

 protected:
  RenderStats stats_;
};

}  // namespace rv
