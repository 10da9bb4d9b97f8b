/*
 * Keeps the GL objects behind meshes, textures and target images in maps keyed by the asset's
 * address, each entry holding a weak reference that tells a live asset from a new one at the same
 * address. A lookup finds the entry, drops it when its owner has expired, makes the GL objects
 * when none is left, and returns them. Meshes go one step further: a changed revision sends the
 * vertices through the shared `scratch_` buffer and up again. Making or uploading a copy changes
 * GL bindings, so callers that remember what is bound must correct their record afterwards.
 */
#include "platform/render/GlAssetCache.h"

#include <epoxy/gl.h>

#include <cmath>
#include <cstddef>

#include "platform/core/Color.h"
#include "platform/core/Log.h"
#include "platform/core/MathUtil.h"
#include "platform/render/RenderDevice.h"
#include "platform/render/RenderTexture.h"
#include "platform/resources/Mesh.h"
#include "platform/resources/Texture.h"

namespace rv {
namespace {

// Interleaved mesh vertex: position, normal, uv, colour as bytes (36 bytes).
struct MeshVertex {
  float px, py, pz;
  float nx, ny, nz;
  float u, v;
  std::uint8_t r, g, b, a;
};
// Eight floats (32 bytes) and four colour bytes, with no padding. `mesh` passes this size as the
// stride and takes its attribute offsets from the struct, so a new field needs a matching
// attribute there.
static_assert(sizeof(MeshVertex) == 36);

}  // namespace

GlAssetCache::GlAssetCache() {
  // A race's worth of GPU copies without rehashing; a copy is still made (and its entry allocated) the first time
  // an asset is drawn.
  meshes_.reserve(512);
  textures_.reserve(256);
  targets_.reserve(8);
}

// Frees every entry, whether or not its asset is still alive.
GlAssetCache::~GlAssetCache() {
  for (auto& [k, m] : meshes_) release(m);
  for (auto& [k, t] : textures_) glDeleteTextures(1, &t.id);
  for (auto& [k, t] : targets_) release(t);
}

// Clamping comes first because the cast keeps the low eight bits: 1.2 would become 306 and wrap to
// 50. Rounding takes 0.5 (127.5) to 128.
std::uint8_t GlAssetCache::channelByte(float c) {
  return static_cast<std::uint8_t>(std::lround(MathUtil::clamp01(c) * 255.f));
}

// The names in the record are not reset, so each caller erases or abandons the record right after.
// GL ignores a name of 0 in these deletes.
void GlAssetCache::release(GpuMesh& m) {
  glDeleteVertexArrays(1, &m.vao);
  glDeleteBuffers(1, &m.vbo);
  glDeleteBuffers(1, &m.ibo);
}

void GlAssetCache::release(GpuTarget& t) {
  glDeleteFramebuffers(1, &t.fbo);
  glDeleteTextures(1, &t.color);
  glDeleteRenderbuffers(1, &t.depth);
}

unsigned GlAssetCache::makeTexture(int w, int h, const std::uint8_t* rgba, bool mipmaps) {
  unsigned id = 0;
  glGenTextures(1, &id);
  glBindTexture(GL_TEXTURE_2D, id);
  // Rows are read as tightly packed. This is state of the context, not of the texture, so it stays
  // set after the call.
  glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
  // Rows go up top row first, so v = 0 samples the image's top row, as glTF texture coordinates expect.
  glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, w, h, 0, GL_RGBA, GL_UNSIGNED_BYTE, rgba);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_REPEAT);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_REPEAT);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
  if (mipmaps) {
    // Builds the smaller levels from level 0, so it has to come after the pixels are uploaded.
    glGenerateMipmap(GL_TEXTURE_2D);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR_MIPMAP_LINEAR);
  } else {
    // GL's default minifying filter expects mipmaps; a texture with one level would be incomplete
    // under it and could not be sampled properly.
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
  }
  return id;
}

// `texture` must not be null. A live entry is returned as first uploaded: there is no revision
// check as there is for meshes.
unsigned GlAssetCache::texture(const std::shared_ptr<Texture>& texture, RenderStats& stats) {
  auto it = textures_.find(texture.get());
  if (it != textures_.end() && !it->second.owner.expired()) return it->second.id;
  if (it != textures_.end()) {  // a dead texture's address taken by a new one
    glDeleteTextures(1, &it->second.id);
    textures_.erase(it);
  }
  // Tested before anything is made, so an image without pixels leaves no entry and is looked at
  // afresh on the next call.
  if (texture->width() <= 0 || texture->height() <= 0) return 0;
  GpuTexture g{texture, makeTexture(texture->width(), texture->height(), texture->pixels().data(), true)};
  ++stats.textureUploads;
  textures_.emplace(texture.get(), g);
  // makeTexture left its texture bound; the caller binds the one it wants next.
  return g.id;
}

// The pointer returned goes into the map. It survives later insertions, since unordered_map keeps
// its elements in place, but not the erasing of its entry by `sweep` or by a reused address.
GlAssetCache::GpuTarget* GlAssetCache::target(const std::shared_ptr<RenderTexture>& target, bool& created) {
  created = false;
  auto it = targets_.find(target.get());
  if (it != targets_.end() && !it->second.owner.expired()) return &it->second;
  if (it != targets_.end()) {
    release(it->second);
    targets_.erase(it);
  }
  if (target->width() <= 0 || target->height() <= 0) {
    Log::error("renderer: a target image of ", target->width(), " x ", target->height(), " pixels cannot be drawn");
    return nullptr;
  }
  GpuTarget t;
  t.owner = target;
  t.width = target->width();
  t.height = target->height();
  glGenTextures(1, &t.color);
  glBindTexture(GL_TEXTURE_2D, t.color);
  glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, t.width, t.height, 0, GL_RGBA, GL_UNSIGNED_BYTE, nullptr);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
  glGenRenderbuffers(1, &t.depth);
  glBindRenderbuffer(GL_RENDERBUFFER, t.depth);
  glRenderbufferStorage(GL_RENDERBUFFER, target->depthBits() <= 16 ? GL_DEPTH_COMPONENT16 : GL_DEPTH_COMPONENT24,
                        t.width, t.height);
  // A target can be made in the middle of a camera's pass, when a material shows it for the first
  // time. Without putting the old framebuffer back, the rest of that pass would land in the new
  // image.
  GLint previous = 0;
  glGetIntegerv(GL_FRAMEBUFFER_BINDING, &previous);
  glGenFramebuffers(1, &t.fbo);
  glBindFramebuffer(GL_FRAMEBUFFER, t.fbo);
  glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, t.color, 0);
  glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_RENDERBUFFER, t.depth);
  const GLenum status = glCheckFramebufferStatus(GL_FRAMEBUFFER);
  // A new image starts transparent black, so a material can show it before its camera has drawn.
  GLboolean depthMask = GL_TRUE;
  // A clear obeys the depth write mask and the scissor box. A blended draw may have left the mask
  // off, and the box belongs to the current view, so both are lifted to clear the whole image.
  glGetBooleanv(GL_DEPTH_WRITEMASK, &depthMask);
  glDepthMask(GL_TRUE);
  glDisable(GL_SCISSOR_TEST);
  glClearColor(0.f, 0.f, 0.f, 0.f);
  glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
  glEnable(GL_SCISSOR_TEST);
  glDepthMask(depthMask);
  glBindFramebuffer(GL_FRAMEBUFFER, static_cast<unsigned>(previous));
  // Set before the status is judged, so the caller checks for GL errors on a failed attempt too.
  created = true;
  if (status != GL_FRAMEBUFFER_COMPLETE) {
    Log::error("renderer: a target image of ", t.width, " x ", t.height, " pixels is incomplete (0x", std::hex,
               status, std::dec, ")");
    // Nothing has been stored yet, so a failed target is tried again on the next request.
    release(t);
    return nullptr;
  }
  return &targets_.emplace(target.get(), t).first->second;
}

// Works in two steps: make the vertex array and its empty buffers if there is no entry, then fill
// the buffers if they are new or out of date. `use` tells the caller which vertex array is bound
// as a result.
GlAssetCache::MeshUse GlAssetCache::mesh(const std::shared_ptr<Mesh>& mesh, RenderStats& stats) {
  MeshUse use;
  auto it = meshes_.find(mesh.get());
  if (it != meshes_.end() && it->second.owner.expired()) {
    release(it->second);
    meshes_.erase(it);
    it = meshes_.end();
  }
  if (it == meshes_.end()) {
    GpuMesh g;
    g.owner = mesh;
    glGenVertexArrays(1, &g.vao);
    glGenBuffers(1, &g.vbo);
    glGenBuffers(1, &g.ibo);
    // The vertex array records the attribute layout and both buffer names. Refilling the same
    // buffers later therefore needs no new attribute setup.
    glBindVertexArray(g.vao);
    glBindBuffer(GL_ARRAY_BUFFER, g.vbo);
    const auto stride = static_cast<GLsizei>(sizeof(MeshVertex));
    glEnableVertexAttribArray(0);
    glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<const void*>(offsetof(MeshVertex, px)));
    glEnableVertexAttribArray(1);
    glVertexAttribPointer(1, 3, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<const void*>(offsetof(MeshVertex, nx)));
    glEnableVertexAttribArray(2);
    glVertexAttribPointer(2, 2, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<const void*>(offsetof(MeshVertex, u)));
    glEnableVertexAttribArray(3);
    // Normalised bytes: 255 reaches the shader as 1.0.
    glVertexAttribPointer(3, 4, GL_UNSIGNED_BYTE, GL_TRUE, stride,
                          reinterpret_cast<const void*>(offsetof(MeshVertex, r)));
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, g.ibo);
    it = meshes_.emplace(mesh.get(), g).first;
    use.leftBound = true;
  }
  GpuMesh& g = it->second;
  // `uploaded` is tested as well because a new copy starts at revision 0, which could equal the
  // mesh's own revision.
  if (!g.uploaded || g.revision != mesh->revision()) {
    const Mesh& m = *mesh;
    const std::size_t n = m.positions.size();
    // An optional array counts only when it has one entry per position. Otherwise the whole array
    // is ignored, and each vertex gets an up normal, zero uv or white.
    const bool hasN = m.normals.size() == n, hasUv = m.uvs.size() == n, hasC = m.colors.size() == n;
    // Resizing keeps the capacity, so later uploads of the same size or smaller allocate nothing
    // here.
    scratch_.resize(n * sizeof(MeshVertex));
    auto* out = reinterpret_cast<MeshVertex*>(scratch_.data());
    for (std::size_t i = 0; i < n; ++i) {
      MeshVertex& v = out[i];
      v.px = m.positions[i].x;
      v.py = m.positions[i].y;
      v.pz = m.positions[i].z;
      const Vector3 nn = hasN ? m.normals[i] : Vector3::up();
      v.nx = nn.x;
      v.ny = nn.y;
      v.nz = nn.z;
      v.u = hasUv ? m.uvs[i].x : 0.f;
      v.v = hasUv ? m.uvs[i].y : 0.f;
      const Color c = hasC ? m.colors[i] : Color::white();
      v.r = channelByte(c.r);
      v.g = channelByte(c.g);
      v.b = channelByte(c.b);
      v.a = channelByte(c.a);
    }
    glBindVertexArray(g.vao);
    use.leftBound = true;
    glBindBuffer(GL_ARRAY_BUFFER, g.vbo);
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(scratch_.size()), scratch_.data(),
                 GL_STATIC_DRAW);
    // Goes to this mesh's index buffer because the element buffer binding is part of the vertex
    // array bound above.
    glBufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(m.indices.size() * sizeof(std::uint32_t)),
                 m.indices.data(), GL_STATIC_DRAW);
    g.revision = m.revision();
    g.uploaded = true;
    ++stats.meshUploads;
    use.uploaded = true;
  }
  use.mesh = &g;
  return use;
}

// A pure lookup: it neither makes a copy nor erases an expired one, which it reports as absent.
const GlAssetCache::GpuTarget* GlAssetCache::find(const RenderTexture* target) const {
  const auto it = targets_.find(target);
  return it == targets_.end() || it->second.owner.expired() ? nullptr : &it->second;
}

// The GL names exist only in the entries, so each is released before it is erased. Pointers handed
// out earlier to a swept entry dangle from here on.
void GlAssetCache::sweep() {
  for (auto it = meshes_.begin(); it != meshes_.end();) {
    if (!it->second.owner.expired()) {
      ++it;
      continue;
    }
    release(it->second);
    it = meshes_.erase(it);
  }
  for (auto it = textures_.begin(); it != textures_.end();) {
    if (!it->second.owner.expired()) {
      ++it;
      continue;
    }
    glDeleteTextures(1, &it->second.id);
    it = textures_.erase(it);
  }
  for (auto it = targets_.begin(); it != targets_.end();) {
    if (!it->second.owner.expired()) {
      ++it;
      continue;
    }
    release(it->second);
    it = targets_.erase(it);
  }
}

}  // namespace rv
