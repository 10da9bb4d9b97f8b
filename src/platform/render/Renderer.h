#pragma once
#include <cstdint>
#include <memory>
#include <unordered_set>
#include <vector>

#include "platform/render/Frustum.h"
#include "platform/render/RenderDevice.h"
#include "platform/resources/Bounds.h"

namespace rv {

class Camera;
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
/// Per camera: clear as its flags say (the sky behind everything for Skybox), then opaque meshes sorted by shader,
/// material and mesh, then blended meshes and particle systems back to front, then additive ones and the lens
/// flares. An object is drawn when its layer is in the camera's culling mask, its world bounds meet the view and
/// it lies within its layer's cull distance (measured to the nearest point of its bounds). A mesh with empty bounds
/// (a run-time mesh that never called recalculateBounds) is never culled by the view.
///
/// The scene's sky is RenderSettings::skyMaterial, else the material of an active MeshRenderer whose first material
/// uses the "Sky" shader (such renderers draw nothing else). The sun is the first enabled Light.
///
/// A mesh that did not load (a MeshFilter without mesh, or a MeshRenderer without MeshFilter) is drawn as a magenta
/// unit cube; a texture that did not load as a magenta surface; a renderer without a material in magenta. Each is
/// reported once. Storage is kept between frames: a steady scene allocates nothing per frame.
class Renderer {
 public:
  explicit Renderer(RenderDevice& device);
  ~Renderer();
  Renderer(const Renderer&) = delete;
  Renderer& operator=(const Renderer&) = delete;

  /// Draws one frame; the default framebuffer is `engine.screen()`'s size.
  void render(Engine& engine);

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
    EntryType type = EntryType::Mesh;
    ShaderKind shader = ShaderKind::Standard;
    float depth = 0.f;  // metres from the camera (blended queues draw the farthest first)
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
  ShaderKind shaderOf(const Material& m);
  bool textureMissing(const Material& m) const;

  RenderDevice& device_;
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
  std::unordered_set<std::uint64_t> reportedObjects_;   // by object serial: missing mesh or material
  std::unordered_set<const Material*> reportedMaterials_;  // missing texture or unknown shader
};

}  // namespace rv
