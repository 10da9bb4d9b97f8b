#pragma once
#include <cstdint>
#include <memory>
#include <unordered_map>
#include <vector>

namespace rv {

class Mesh;
class RenderTexture;
class Texture;
struct RenderStats;

/// The GPU copies a GL device draws with: of meshes, textures and target images, each made on first use and kept
/// while its asset lives (held by a weak reference). A dead asset's copy goes at the next `sweep`, or at once when a
/// new asset takes its address; a mesh whose `revision()` moved is uploaded again. Every call needs the device's GL
/// context current, the destructor too.
class GlAssetCache {
 public:
  struct GpuMesh {
    std::weak_ptr<Mesh> owner;
    unsigned vao = 0, vbo = 0, ibo = 0;
    std::uint64_t revision = 0;
    bool uploaded = false;
  };
  struct GpuTarget {
    std::weak_ptr<RenderTexture> owner;
    unsigned fbo = 0, color = 0, depth = 0;
    int width = 0, height = 0;
    bool drawn = false;  ///< a camera has drawn into it (before that it reads back as nothing)
  };
  /// What `mesh` did to GL state besides handing out the copy.
  struct MeshUse {
    GpuMesh* mesh = nullptr;
    bool leftBound = false;  ///< its vertex array is bound now
    bool uploaded = false;   ///< its vertices went up this call
  };

  GlAssetCache();
  ~GlAssetCache();
  GlAssetCache(const GlAssetCache&) = delete;
  GlAssetCache& operator=(const GlAssetCache&) = delete;

  /// The mesh's copy, uploaded when new or changed (counted in `stats`).
  MeshUse mesh(const std::shared_ptr<Mesh>& mesh, RenderStats& stats);
  /// The texture's GL name, uploaded when new (counted in `stats`; the texture is left bound); 0 for an image
  /// without pixels, which the caller draws as its plain stand-in.
  unsigned texture(const std::shared_ptr<Texture>& texture, RenderStats& stats);
  /// The target image's framebuffer, made (cleared to transparent black) on first use, `created` then set; null,
  /// reported, when it has no pixels or the driver cannot complete it.
  GpuTarget* target(const std::shared_ptr<RenderTexture>& target, bool& created);
  /// The live copy of `target`, if one was made.
  const GpuTarget* find(const RenderTexture* target) const;
  /// Frees the copies of assets that are gone.
  void sweep();

  /// A colour channel in [0, 1] as the byte GL keeps (clamped, rounded).
  static std::uint8_t channelByte(float c);
  /// A 2D texture of w × h RGBA pixels (top row first), repeating, linear, with mipmaps when asked; left bound.
  static unsigned makeTexture(int w, int h, const std::uint8_t* rgba, bool mipmaps);

 private:
  struct GpuTexture {
    std::weak_ptr<Texture> owner;
    unsigned id = 0;
  };
  static void release(GpuMesh& m);
  static void release(GpuTarget& t);

  std::unordered_map<const Mesh*, GpuMesh> meshes_;
  std::unordered_map<const Texture*, GpuTexture> textures_;
  std::unordered_map<const RenderTexture*, GpuTarget> targets_;
  std::vector<std::uint8_t> scratch_;  // interleaved vertices being uploaded
};

}  // namespace rv
