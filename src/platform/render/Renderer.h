#pragma once
#include <cstdint>
#include <memory>
#include <string_view>
#include <unordered_map>
#include <unordered_set>
#include <vector>

#include "platform/render/Frustum.h"
#include "platform/render/RenderDevice.h"
#include "platform/resources/Bounds.h"

namespace rv {

class Camera;
class ClusteredMesh;
class Engine;
class LensFlare;
class Light;
class Material;
class Mesh;
class MeshRenderer;
class ParticleSystem;
class Scene;
class Texture;

/// Draws the scene through a RenderDevice: every enabled camera of the active and persistent scenes, lowest
/// `depth` first, into its viewport of the window or of its target image.
///
/// Per camera: clear as its flags say, then opaque meshes sorted by shader, 25 m bands of depth nearest first (a
/// whole track by its runs of parts in view), material and mesh (the alpha-tested ones last), then the sky where
/// nothing opaque was drawn (Skybox cameras), then blended meshes, skid marks and particle systems back to front,
/// then additive ones and the lens flares. The overlays (the UI) then draw over the window, or instead into the
/// viewports of the cameras that ask for them (`Camera::drawOverlays`), right after each such camera's pass.
///
/// Lighting: the scene's ambient colour, its sky light (by the way a face looks: up gets all of it, down none) and
/// its sun, the first enabled Light, or RenderSettings' default sun when the scene has none. A "Standard" or
/// "Unlit" material whose texture has texels with alpha below "_Cutoff" (0.5 when the material does not set it) is
/// alpha-tested: those texels are not drawn, and the rest is opaque (tree cards, fences).
///
/// An object is drawn when its layer is in the camera's culling mask, its world bounds meet the view and it lies
/// within its layer's cull distance (measured to the nearest point of its bounds). A mesh with empty bounds (a
/// run-time mesh that never called recalculateBounds) is never culled by the view. A large static mesh (a whole
/// track) is culled the same way by parts (ClusteredMesh), so that only the parts in view go down the pipeline.
///
/// The scene's sky is RenderSettings::skyMaterial, else the material of an active MeshRenderer whose first material
/// uses the "Sky" shader (such renderers draw nothing else).
///
/// A mesh that did not load (a MeshFilter without mesh, or a MeshRenderer without MeshFilter) is drawn as a magenta
/// unit cube; a texture that did not load as a magenta surface; a renderer without a material in magenta. Each is
/// reported once. Storage is kept between frames: a steady scene allocates nothing per frame. Every mesh and texture
/// of the scene goes to the GPU in the first frame its object is gathered in, seen by a camera or not, so that
/// scenery coming into view mid-race costs no upload then.
class Renderer {
 public:
  /// The material float that sets the alpha below which an opaque surface's texels are not drawn.
  static constexpr std::string_view CUTOFF = "_Cutoff";
  static constexpr float DEFAULT_CUTOFF = 0.5f;

  explicit Renderer(RenderDevice& device);
  ~Renderer();
  Renderer(const Renderer&) = delete;
  Renderer& operator=(const Renderer&) = delete;

  /// Draws one frame; the default framebuffer is `engine.screen()`'s size.
  void render(Engine& engine);

  /// A pass drawn over every camera's picture, after the last camera and before the frame ends (the UI).
  class Overlay {
   public:
    virtual ~Overlay() = default;
    /// `width` × `height`: the default framebuffer's pixels.
    virtual void drawOverlay(RenderDevice& device, Engine& engine, int width, int height) = 0;
    /// Draws into `into`'s target and pixel rectangle instead of the window (a camera with `drawOverlays`), the
    /// window's `width` × `height` layout scaled uniformly to fit and centred. An overlay that cannot draws nothing.
    virtual void drawOverlayInView(RenderDevice& /*device*/, Engine& /*engine*/, const ViewState& /*into*/,
                                   int /*width*/, int /*height*/) {}
  };
  /// Overlays draw in the order they were added; each must outlive the renderer or be removed first.
  void addOverlay(Overlay* overlay);
  void removeOverlay(Overlay* overlay);

  RenderDevice& device() { return device_; }
  /// What the last frame drew.
  const RenderStats& stats() const { return device_.stats(); }
  /// The last frame's pixels of the window (null) or of a target image, top row first; null when the backend draws
  /// no pixels or the image was never drawn.
  std::shared_ptr<Texture> readPixels(const RenderTexture* source = nullptr);

 private:
  struct Object {
    const MeshRenderer* renderer = nullptr;
    const std::shared_ptr<Mesh>* mesh = nullptr;
    const ClusteredMesh* clusters = nullptr;  // when set, `mesh` is its reordered copy
    Matrix4x4 model;
    Bounds world;
    std::uint32_t layerBit = 1;
    int layer = 0;
    bool fallbackMesh = false;
  };
  struct Emitter {
    const ParticleSystem* system = nullptr;
    Vector3 position;
    int layer = 0;
  };
  struct Flare {
    const LensFlare* flare = nullptr;
    Vector3 position;
    int layer = 0;
  };
  enum class EntryType : std::uint8_t { Mesh, Particles, Flares };
  struct Entry {
    std::uint8_t queue = 0;  // 0 opaque, 1 blended, 2 additive
    bool cutout = false;     // opaque but alpha-tested
    EntryType type = EntryType::Mesh;
    ShaderKind shader = ShaderKind::Standard;
    float depth = 0.f;  // metres from the camera (blended queues draw the farthest first)
    std::uint16_t band = 0;  // opaque: depth band, nearest first
    const void* material = nullptr;
    const void* mesh = nullptr;
    std::uint32_t index = 0;  // into items_ or the quads
    std::uint32_t count = 0;  // quads
  };

  void gather(Scene& scene);
  void drawCamera(const Camera& camera, Engine& engine);
  void queueObjects(const Camera& camera, const Frustum& frustum, const Vector3& eye);
  void queueParticles(const Camera& camera, const ViewState& view);
  void queueFlares(const Camera& camera, const Frustum& frustum, const ViewState& view);
  const ClusteredMesh& clustersFor(const std::shared_ptr<Mesh>& mesh);
  void queueRange(const Object& ob, const Material* mat, ShaderKind shader, bool fallback, float cutoff,
                  float depth, std::uint32_t firstIndex, std::uint32_t indexCount);
  ShaderKind shaderOf(const Material& m);
  static float cutoffOf(const Material& m, ShaderKind shader);
  bool textureMissing(const Material& m) const;

  RenderDevice& device_;
  std::vector<Overlay*> overlays_;
  std::shared_ptr<Mesh> cube_;  // the missing-mesh stand-in
  std::vector<const Camera*> cameras_;
  std::vector<Object> objects_;
  std::vector<Emitter> emitters_;
  std::vector<Flare> flares_;
  std::vector<DrawItem> items_;
  std::vector<Entry> entries_;
  std::vector<QuadVertex> quads_;
  const Light* sun_ = nullptr;
  const Material* sky_ = nullptr;
  const Material* skyFromRenderer_ = nullptr;
  int screenWidth_ = 0, screenHeight_ = 0;
  std::unordered_map<const Mesh*, std::unique_ptr<ClusteredMesh>> clustered_;  // large static meshes, by source
  std::uint64_t frame_ = 0;
  std::unordered_set<std::uint64_t> reportedObjects_;   // by object serial: missing mesh or material
  std::unordered_set<const Material*> reportedMaterials_;  // missing texture or unknown shader
};

}  // namespace rv
