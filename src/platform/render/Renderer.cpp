/*
 * Turns the scenes into an ordered list of draws for the render device, once per frame. render
 * gathers the active and then the persistent scene into flat arrays of objects, emitters, flares
 * and cameras, which hold raw pointers meant for that frame only. drawCamera then culls those
 * arrays for one camera, filling items_ and quads_ with the data to draw and entries_ with small
 * sort keys that index into them, sorts the keys and replays them between beginView and endView.
 * Gathering must come after beginFrame, because it hands meshes and materials to the device.
 */
#include "platform/render/Renderer.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <typeinfo>

#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/render/Camera.h"
#include "platform/render/ClusteredMesh.h"
#include "platform/render/LensFlare.h"
#include "platform/render/Light.h"
#include "platform/render/ParticleSystem.h"
#include "platform/render/RenderTexture.h"
#include "platform/resources/Material.h"
#include "platform/resources/Mesh.h"
#include "platform/resources/MeshFilter.h"
#include "platform/resources/MeshRenderer.h"
#include "platform/resources/RenderSettings.h"
#include "platform/resources/Texture.h"

namespace rv {
namespace {

// A unit cube centred on the origin, faces wound clockwise as seen from outside.
std::shared_ptr<Mesh> makeCube() {
  auto m = std::make_shared<Mesh>();
  const Vector3 n[6] = {{1, 0, 0}, {-1, 0, 0}, {0, 1, 0}, {0, -1, 0}, {0, 0, 1}, {0, 0, -1}};
  for (const Vector3& normal : n) {
    // Two axes across the face such that (u, v, normal) is left-handed: corners run clockwise seen from outside.
    const Vector3 u = std::fabs(normal.y) > 0.5f ? Vector3{1, 0, 0} : Vector3{0, 1, 0};
    const Vector3 v = Vector3::cross(u, normal);
    // Taken before the face's corners are added, so the indices below are offset to them. Faces
    // share no vertices (24 in all), which lets each corner carry its own face's normal.
    const auto base = static_cast<std::uint32_t>(m->positions.size());
    const Vector3 c = normal * 0.5f;
    const Vector3 corners[4] = {c - u * 0.5f - v * 0.5f, c + u * 0.5f - v * 0.5f, c + u * 0.5f + v * 0.5f,
                                c - u * 0.5f + v * 0.5f};
    for (const Vector3& p : corners) {
      m->positions.push_back(p);
      m->normals.push_back(normal);
      m->uvs.push_back({0.f, 0.f});
    }
    // Keep whichever winding is clockwise seen from outside: the triangle's cross product points outward.
    const Vector3 cr = Vector3::cross(corners[1] - corners[0], corners[2] - corners[0]);
    // For the normal (1, 0, 0), u is (0, 1, 0) and v is (0, 0, -1); the cross product is then (-1,
    // 0, 0), the dot product is negative and the second index order is taken.
    if (Vector3::dot(cr, normal) > 0.f)
      m->indices.insert(m->indices.end(), {base, base + 1, base + 2, base, base + 2, base + 3});
    else
      m->indices.insert(m->indices.end(), {base, base + 2, base + 1, base, base + 3, base + 2});
  }
  m->recalculateBounds();
  return m;
}

// Matches the exact dynamic type: a component of a class derived from T gives null here and is not
// gathered as a T.
template <typename T>
const T* as(const Component& c) {
  return typeid(c) == typeid(T) ? static_cast<const T*>(&c) : nullptr;
}

}  // namespace

constexpr std::uint64_t SPLIT_SWEEP_FRAMES = 300;  // how often splits of meshes that died are dropped
constexpr float OPAQUE_BAND_METRES = 25.f;  // depth bands of the opaque pass, drawn nearest first

Renderer::Renderer(RenderDevice& device) : device_(device), cube_(makeCube()) {
  // Room for a busy race, so that a frame with more on screen than any before does not allocate.
  objects_.reserve(1024);
  items_.reserve(2048);
  entries_.reserve(2048);
  // Four corners per quad, so this is room for 4096 particles and flares in one view.
  quads_.reserve(4 * 4096);
  cameras_.reserve(8);
  emitters_.reserve(64);
  flares_.reserve(64);
}

Renderer::~Renderer() = default;

// Relies on shaderKindFromName setting Standard for an unknown name, so k is valid either way. The
// insert runs only for an unknown name and succeeds once per material, which keeps the error from
// being logged every frame.
ShaderKind Renderer::shaderOf(const Material& m) {
  ShaderKind k;
  if (!shaderKindFromName(m.shader(), k) && reportedMaterials_.insert(&m).second)
    Log::error("renderer: material \"", m.path(), "\" names the unknown shader \"", m.shader(),
               "\"; drawn as \"Standard\"");
  return k;
}

// Gives the alpha below which texels are dropped, or 0 for no test. Blended shaders and materials
// showing a render texture are not tested. With a cut-off of 0.5 the limit is 127.5: a texture
// whose lowest alpha is 127 is tested, one whose lowest is 128 is not.
float Renderer::cutoffOf(const Material& m, ShaderKind shader) {
  if (shader != ShaderKind::Standard && shader != ShaderKind::Unlit) return 0.f;
  const Texture* t = m.mainRenderTexture() ? nullptr : m.mainTexture().get();
  if (!t) return 0.f;
  const float cutoff = m.hasFloat(CUTOFF) ? m.getFloat(CUTOFF) : DEFAULT_CUTOFF;
  // A texture with no texel below the cut-off has nothing to cut: draw it without the test, which is cheaper.
  return static_cast<float>(t->minAlpha()) < cutoff * 255.f ? cutoff : 0.f;
}

bool Renderer::textureMissing(const Material& m) const {
  return !m.mainRenderTexture() && !m.mainTexture() && m.textureMissing(Material::MAIN_TEX);
}

// Appends one scene's drawable content to the frame's arrays, skipping inactive or destroyed
// objects and disabled components. The first enabled Light and the first sky material found are
// kept, so the scene gathered first has precedence.
void Renderer::gather(Scene& scene) {
  for (const auto& owned : scene.objects()) {
    const GameObject& o = *owned;
    if (!o.activeInHierarchy() || o.destroyed()) continue;
    const MeshFilter* filter = nullptr;
    const MeshRenderer* renderer = nullptr;
    for (const auto& cp : o.components()) {
      const Component& c = *cp;
      if (!c.enabled()) continue;
      if (auto* r = as<MeshRenderer>(c)) {
        renderer = r;
      } else if (auto* f = as<MeshFilter>(c)) {
        filter = f;
      } else if (auto* cam = as<Camera>(c)) {
        cameras_.push_back(cam);
      } else if (auto* p = as<ParticleSystem>(c)) {
        if (p->material) device_.prepareMaterial(*p->material);
        // Systems without live particles are left out: their entry would have no quads, and its
        // start could lie past the end of quads_ when drawn.
        if (p->particleCount() > 0) emitters_.push_back({p, o.transform().position(), o.layer()});
      } else if (auto* fl = as<LensFlare>(c)) {
        if (fl->brightness > 0.f) flares_.push_back({fl, o.transform().position(), o.layer()});
      } else if (auto* l = as<Light>(c)) {
        if (!sun_) sun_ = l;
      }
    }
    // A disabled MeshFilter still holds the mesh its renderer draws.
    if (renderer && !filter) filter = o.getComponent<MeshFilter>();
    if (!renderer) continue;
    const auto& first = renderer->material();
    // The first material alone decides this. Such an object supplies the sky and is not drawn as a
    // mesh, whatever its other materials are.
    if (first && first->shader() == "Sky") {
      if (!skyFromRenderer_) skyFromRenderer_ = first.get();
      continue;
    }
    Object ob;
    ob.renderer = renderer;
    ob.layer = o.layer();
    // The layer must be within 0 to 31: it shifts a 32-bit value here and indexes
    // layerCullDistances later. Layer 5 gives the bit 32, which cameras test against their culling
    // mask.
    ob.layerBit = 1u << static_cast<unsigned>(o.layer());
    const Transform& t = o.transform();
    ob.model = Matrix4x4::trs(t.position(), t.rotation(), t.lossyScale());
    if (filter && filter->mesh) {
      ob.mesh = &filter->mesh;
      if (ClusteredMesh::suits(*filter->mesh)) {
        ob.clusters = &clustersFor(filter->mesh);
        // The split's own mesh replaces the original, since the index ranges of the clusters refer
        // to its index list. The pointer survives later additions to clustered_, because the map
        // holds the split through a unique_ptr.
        ob.mesh = &ob.clusters->mesh();
      }
    } else {
      ob.mesh = &cube_;
      ob.fallbackMesh = true;
      // Logged once per object, by serial; the cube itself is still drawn in every frame.
      if (reportedObjects_.insert(o.serial()).second)
        Log::error("renderer: object \"", o.name(), "\" has ", filter ? "a MeshFilter without mesh" : "no MeshFilter",
                   "; drawn as a magenta cube");
    }
    // Computed once here and shared by the cameras, which cull against this world-space box.
    ob.world = transformBounds((*ob.mesh)->bounds, ob.model);
    objects_.push_back(ob);
    // On the GPU from the first frame the object exists in, seen or not, so that nothing is uploaded mid-race.
    if (!ob.fallbackMesh) device_.prepareMesh(*ob.mesh);
    for (const auto& m : renderer->materials)
      if (m) device_.prepareMaterial(*m);
  }
}

// Returns the split of a mesh, building it when there is none or the old one is stale. The key is
// a bare address that a new mesh may reuse after the old one died, so the stale check is needed
// even when an entry is found.
const ClusteredMesh& Renderer::clustersFor(const std::shared_ptr<Mesh>& mesh) {
  std::unique_ptr<ClusteredMesh>& c = clustered_[mesh.get()];
  if (!c || c->stale()) c = std::make_unique<ClusteredMesh>(mesh);  // once per mesh, when it is first seen
  return *c;
}

void Renderer::render(Engine& engine) {
  engine.prepareDraw();
  // Runs before gathering, so no split is dropped while this frame's objects_ point at it. frame_
  // is incremented first, which puts the first sweep on the 300th frame.
  if (++frame_ % SPLIT_SWEEP_FRAMES == 0)
    std::erase_if(clustered_, [](const auto& entry) { return entry.second->stale(); });
  // Clearing keeps the capacity reserved in the constructor, so a normal frame refills the arrays
  // without allocating.
  cameras_.clear();
  objects_.clear();
  emitters_.clear();
  flares_.clear();
  // gather only fills these two when they are null, so they must be reset or last frame's pointers
  // would stay in use.
  sun_ = nullptr;
  skyFromRenderer_ = nullptr;
  screenWidth_ = engine.screen().width;
  screenHeight_ = engine.screen().height;
  device_.beginFrame(screenWidth_, screenHeight_);  // before the gathering, which hands the device its uploads
  gather(engine.activeScene());
  gather(engine.persistentScene());
  const RenderSettings* settings = engine.activeScene().findSystem<RenderSettings>();
  // A sky material in the active scene's settings wins over one found on a renderer; with neither,
  // sky_ is null and no sky is drawn.
  sky_ = settings && settings->skyMaterial ? settings->skyMaterial.get() : skyFromRenderer_;
  if (sky_) device_.prepareMaterial(*sky_);
  // Lowest depth first; equal depths keep the scene order.
  std::sort(cameras_.begin(), cameras_.end(), [](const Camera* a, const Camera* b) {
    if (a->depth != b->depth) return a->depth < b->depth;
    return a->gameObject().serial() < b->gameObject().serial();
  });
  bool overlaysInViews = false;
  for (const Camera* c : cameras_) {
    drawCamera(*c, engine);
    overlaysInViews = overlaysInViews || c->drawOverlays;
  }
  // Overlays go over the window only when no camera has claimed them through drawOverlays;
  // otherwise they would appear twice.
  if (!overlaysInViews)
    for (Overlay* o : overlays_) o->drawOverlay(device_, engine, screenWidth_, screenHeight_);
  device_.endFrame();
}

// Null and already registered overlays are ignored. The list holds plain pointers, so an overlay
// has to be removed before it is destroyed.
void Renderer::addOverlay(Overlay* overlay) {
  if (overlay && std::find(overlays_.begin(), overlays_.end(), overlay) == overlays_.end())
    overlays_.push_back(overlay);
}

void Renderer::removeOverlay(Overlay* overlay) { std::erase(overlays_, overlay); }

// Draws one camera's picture: works out its pixel rectangle and matrices, queues what it sees,
// sorts the queue and hands it to the device. A rectangle that rounds to no pixels ends the method
// before anything is cleared or drawn.
void Renderer::drawCamera(const Camera& camera, Engine& engine) {
  const int tw = camera.targetTexture ? camera.targetTexture->width() : screenWidth_;
  const int th = camera.targetTexture ? camera.targetTexture->height() : screenHeight_;
  const ViewportRect& r = camera.rect;
  // The edges are clamped, not the size, so a rectangle reaching outside the target is cut off at
  // its border and the aspect ratio follows from what remains.
  const float x0 = std::clamp(r.x, 0.f, 1.f), y0 = std::clamp(r.y, 0.f, 1.f);
  const float x1 = std::clamp(r.x + r.width, 0.f, 1.f), y1 = std::clamp(r.y + r.height, 0.f, 1.f);
  ViewState v;
  v.target = camera.targetTexture;
  v.x = static_cast<int>(std::lround(x0 * static_cast<float>(tw)));
  v.y = static_cast<int>(std::lround(y0 * static_cast<float>(th)));
  // The size is the difference of two rounded edges, so neighbouring views meet without a gap or
  // overlap. On 801 pixels, a left half covers 0 to 401 and a right half starts at 401 with a
  // width of 400.
  v.width = static_cast<int>(std::lround(x1 * static_cast<float>(tw))) - v.x;
  v.height = static_cast<int>(std::lround(y1 * static_cast<float>(th))) - v.y;
  if (v.width <= 0 || v.height <= 0) return;
  const float aspect = static_cast<float>(v.width) / static_cast<float>(v.height);
  // The limits here and in the projection below keep the depth range, the orthographic size and
  // the field of view from reaching zero, which would lead to divisions by zero in the matrices.
  const float nearPlane = std::max(camera.nearClipPlane, 1e-4f);
  const float farPlane = std::max(camera.farClipPlane, nearPlane + 1e-3f);
  const Transform& t = camera.transform();
  const Quaternion rot = t.rotation();
  v.cameraPosition = t.position();
  v.cameraRight = rot * Vector3::right();
  v.cameraUp = rot * Vector3::up();
  v.view = Matrix4x4::view(v.cameraPosition, rot);
  v.projection = camera.orthographic
                     ? Matrix4x4::orthographic(std::max(camera.orthographicSize, 1e-4f), aspect, nearPlane, farPlane)
                     : Matrix4x4::perspective(std::clamp(camera.fieldOfView, 1e-2f, 179.f), aspect, nearPlane,
                                              farPlane);
  v.viewProjection = v.projection * v.view;
  v.orthographic = camera.orthographic;
  const bool skybox = camera.clearFlags == CameraClearFlags::Skybox;
  // Skybox clears the colour too, so the background colour shows when there is no sky material.
  v.clearColor = skybox || camera.clearFlags == CameraClearFlags::SolidColor;
  v.clearDepth = camera.clearFlags != CameraClearFlags::Nothing;
  v.clearColorValue = camera.backgroundColor;
  static const RenderSettings defaults;
  const RenderSettings* found = engine.activeScene().findSystem<RenderSettings>();
  const RenderSettings& s = found ? *found : defaults;
  v.ambient = s.ambientColor;
  v.skyLight = s.skyLight;
  v.fog = s.fog;
  v.fogColor = s.fogColor;
  v.fogStart = s.fogStart;
  v.fogEnd = s.fogEnd;
  if (sun_) {
    v.sunDirection = sun_->transform().forward().normalized();
    v.sunColor = sun_->color * sun_->intensity;
  } else {
    v.sunDirection = s.defaultSunDirection.normalized();
    v.sunColor = s.defaultSunColor;
  }
  v.time = engine.time().time;

  const Frustum frustum = Frustum::fromViewProjection(v.viewProjection);
  // These three are refilled for each camera. Entries refer to items_ and quads_ by index, so only
  // entries_ may be reordered.
  items_.clear();
  entries_.clear();
  quads_.clear();
  queueObjects(camera, frustum, v.cameraPosition);
  queueParticles(camera, v);
  queueFlares(camera, frustum, v);
  // Queue 0 is opaque, 1 is blended and 2 is additive, drawn in that order. std::sort does not
  // keep the order of equal elements, so the comparison ends with type and index to give the same
  // result from frame to frame.
  std::sort(entries_.begin(), entries_.end(), [](const Entry& a, const Entry& b) {
    if (a.queue != b.queue) return a.queue < b.queue;
    if (a.queue == 0) {
      // Opaque: as few state changes as possible; alpha-tested surfaces after the solid ones, which hide most of
      // their pixels before they are shaded.
      if (a.cutout != b.cutout) return b.cutout;
      if (a.shader != b.shader) return a.shader < b.shader;
      // Near before far: on a software rasteriser shading is what a frame costs, and a near surface drawn first
      // spares the shading of what it hides. By bands of depth, so that neighbours keep sharing their material.
      if (a.band != b.band) return a.band < b.band;
      // std::less gives a total order over unrelated pointers, which the plain operator does not
      // promise. The order itself means nothing; it only brings equal materials, and then equal
      // meshes, together.
      if (a.material != b.material) return std::less<const void*>()(a.material, b.material);
      if (a.mesh != b.mesh) return std::less<const void*>()(a.mesh, b.mesh);
    } else if (a.depth != b.depth) {
      return a.depth > b.depth;  // back to front
    }
    if (a.type != b.type) return a.type < b.type;
    return a.index < b.index;
  });

  device_.beginView(v);
  bool skyDue = skybox && sky_;
  for (const Entry& e : entries_) {
    // The sky goes in ahead of the first entry that is not opaque. If the view has no such entry,
    // it is drawn after the loop.
    if (skyDue && e.queue > 0) {
      device_.drawSky(*sky_);
      skyDue = false;
    }
    switch (e.type) {
      case EntryType::Mesh: device_.drawMesh(items_[e.index]); break;
      case EntryType::Particles:
      case EntryType::Flares:
        // The index counts quads, hence the factor of four. Nothing is added to quads_ after the
        // queueing, so the pointer stays valid during the call.
        device_.drawQuads(static_cast<const Material*>(e.material), e.shader, &quads_[e.index * 4],
                          static_cast<int>(e.count));
        break;
    }
  }
  if (skyDue) device_.drawSky(*sky_);
  device_.endView();
  // The overlays in this camera's picture, before a later camera shows its image.
  if (camera.drawOverlays)
    for (Overlay* o : overlays_) o->drawOverlayInView(device_, engine, v, screenWidth_, screenHeight_);
}

// Queues the parts of the gathered objects that this camera sees, one draw per submesh or per run
// of visible clusters. A mesh with empty bounds cannot be tested as a whole and passes this first
// check regardless of frustum and distance.
void Renderer::queueObjects(const Camera& camera, const Frustum& frustum, const Vector3& eye) {
  for (const Object& ob : objects_) {
    if (!(camera.cullingMask & ob.layerBit)) continue;
    const Bounds& wb = ob.world;
    // Zero means no limit of its own for the layer. Distance is taken to the bounding box rather
    // than its centre, so a large object does not vanish while its near side is close.
    const float limit = camera.layerCullDistances[static_cast<std::size_t>(ob.layer)];
    if (!(*ob.mesh)->bounds.empty()) {
      if (!frustum.intersects(wb)) continue;
      if (limit > 0.f && distanceToBounds(eye, wb) > limit) continue;
    }
    const Mesh& mesh = **ob.mesh;
    // With empty bounds there is no centre, so the object's origin in world space is used instead.
    const float depth = Vector3::distance(eye, wb.empty() ? ob.model.multiplyPoint3x4({}) : wb.center());
    const auto& mats = ob.renderer->materials;
    const std::size_t subCount = ob.fallbackMesh || mesh.submeshes.empty() ? 1 : mesh.submeshes.size();
    for (std::size_t i = 0; i < subCount; ++i) {
      // The last material serves the submeshes left over: with three submeshes and two materials
      // the picks are 0, 1, 1. Surplus materials are not used.
      const Material* mat = mats.empty() ? nullptr : mats[std::min(i, mats.size() - 1)].get();
      bool fallback = false;
      if (ob.fallbackMesh) {
        fallback = true;
      } else if (!mat) {
        fallback = true;
        if (reportedObjects_.insert(ob.renderer->gameObject().serial()).second)
          Log::error("renderer: object \"", ob.renderer->gameObject().name(),
                     "\" has a MeshRenderer without material; drawn magenta");
      } else if (textureMissing(*mat)) {
        fallback = true;
        if (reportedMaterials_.insert(mat).second)
          Log::error("renderer: material \"", mat->path(), "\" lacks its texture _MainTex; drawn magenta");
      }
      // A fallback draw must not reach shaderOf or cutoffOf, since mat can be null there.
      const ShaderKind shader = fallback ? ShaderKind::Unlit : shaderOf(*mat);
      if (shader == ShaderKind::Sky) continue;  // sky materials draw only as the sky
      const float cutoff = fallback ? 0.f : cutoffOf(*mat, shader);
      if (!ob.clusters) {
        const bool whole = mesh.submeshes.empty() || ob.fallbackMesh;
        queueRange(ob, mat, shader, fallback, cutoff, depth, whole ? 0 : mesh.submeshes[i].firstIndex,
                   whole ? static_cast<std::uint32_t>(mesh.indices.size()) : mesh.submeshes[i].indexCount);
        continue;
      }
      // The parts in view; parts that follow each other in the index list are drawn together.
      // An opaque run sorts by its nearest part, so that the near stretch of a whole track draws before the far;
      // blended runs keep the object's depth, which orders them among the other blended objects.
      const bool byRun = !isBlended(shader);
      // A run is the index range from runFirst to runEnd. If the parts 0-300, 300-600 and 900-1200
      // are visible and 600-900 is not, the result is two draws: 600 indices from 0, and 300 from
      // 900.
      std::uint32_t runFirst = 0, runEnd = 0;
      float runDepth = byRun ? std::numeric_limits<float>::max() : depth;
      for (const ClusteredMesh::Cluster& c : ob.clusters->clusters(i)) {
        const Bounds cb = transformBounds(c.bounds, ob.model);
        if (!frustum.intersects(cb)) continue;
        const float near = distanceToBounds(eye, cb);
        if (limit > 0.f && near > limit) continue;
        if (c.firstIndex != runEnd) {
          // The finished run is queued with its own depth before the new one overwrites it. When
          // the first visible part does not start at 0, this call gets an empty range, which
          // queueRange ignores.
          queueRange(ob, mat, shader, fallback, cutoff, runDepth, runFirst, runEnd - runFirst);
          runFirst = c.firstIndex;
          if (byRun) runDepth = near;
        }
        if (byRun) runDepth = std::min(runDepth, near);
        runEnd = c.firstIndex + c.indexCount;
      }
      // Queues the last run, which no following gap has closed; with no part in view the range is
      // empty and nothing is added.
      queueRange(ob, mat, shader, fallback, cutoff, runDepth, runFirst, runEnd - runFirst);
    }
  }
}

// Adds a draw item and its sort entry together. The entry carries copies of what the sort
// compares, so sorting does not touch the larger items with their matrices.
void Renderer::queueRange(const Object& ob, const Material* mat, ShaderKind shader, bool fallback, float cutoff,
                          float depth, std::uint32_t firstIndex, std::uint32_t indexCount) {
  if (indexCount == 0) return;
  DrawItem item;
  item.mesh = ob.mesh;
  item.model = ob.model;
  item.firstIndex = firstIndex;
  item.indexCount = indexCount;
  item.material = mat;
  item.shader = shader;
  item.fallback = fallback;
  item.cutoff = cutoff;
  Entry e;
  e.type = EntryType::Mesh;
  e.shader = shader;
  // Additive has to be tested first, because isBlended is true for it as well.
  e.queue = shader == ShaderKind::Additive ? 2 : isBlended(shader) ? 1 : 0;
  e.cutout = cutoff > 0.f;
  e.depth = depth;
  // Bands are 25 metres deep: 10 and 20 metres fall in band 0, 60 metres in band 2. The cap keeps
  // the value within 16 bits, as converting a larger float would be undefined.
  e.band = static_cast<std::uint16_t>(std::min(depth * (1.f / OPAQUE_BAND_METRES), 65535.f));
  e.material = mat;
  e.mesh = ob.mesh->get();
  e.index = static_cast<std::uint32_t>(items_.size());
  items_.push_back(item);
  entries_.push_back(e);
}

// Builds camera-facing quads for the emitters on the camera's layers. Each emitter becomes one
// entry sorted by its own position; its particles are drawn in stored order and are not culled or
// sorted one by one.
void Renderer::queueParticles(const Camera& camera, const ViewState& view) {
  for (const Emitter& em : emitters_) {
    if (!(camera.cullingMask & (1u << static_cast<unsigned>(em.layer)))) continue;
    const ParticleSystem& ps = *em.system;
    const Material* mat = ps.material.get();
    // Only the name "Additive" is honoured; any other shader, or no material, is drawn as
    // Transparent.
    const ShaderKind shader =
        mat && mat->shader() == "Additive" ? ShaderKind::Additive : ShaderKind::Transparent;
    const std::uint32_t first = static_cast<std::uint32_t>(quads_.size() / 4);
    const ParticleSystem::Particle* p = ps.particles();
    for (int i = 0; i < ps.particleCount(); ++i) {
      const float h = p[i].size * 0.5f;
      const Vector3 rx = view.cameraRight * h, uy = view.cameraUp * h;
      const Vector3& c = p[i].position;
      // The corners run bottom left, top left, top right, bottom right, matching the two triangles
      // drawQuads forms, with v equal to 1 along the bottom edge.
      quads_.push_back({c - rx - uy, {0.f, 1.f}, p[i].color});
      quads_.push_back({c - rx + uy, {0.f, 0.f}, p[i].color});
      quads_.push_back({c + rx + uy, {1.f, 0.f}, p[i].color});
      quads_.push_back({c + rx - uy, {1.f, 1.f}, p[i].color});
    }
    Entry e;
    e.type = EntryType::Particles;
    e.shader = shader;
    e.queue = shader == ShaderKind::Additive ? 2 : 1;
    e.depth = Vector3::distance(view.cameraPosition, em.position);
    e.material = mat;
    e.index = first;
    e.count = static_cast<std::uint32_t>(ps.particleCount());
    entries_.push_back(e);
  }
}

// Collects the visible flares into a single additive entry. Only the centre is tested against the
// frustum, so a flare disappears as soon as its centre leaves the view, even if its edge would
// still show.
void Renderer::queueFlares(const Camera& camera, const Frustum& frustum, const ViewState& view) {
  const std::uint32_t first = static_cast<std::uint32_t>(quads_.size() / 4);
  std::uint32_t count = 0;
  for (const Flare& f : flares_) {
    if (!(camera.cullingMask & (1u << static_cast<unsigned>(f.layer)))) continue;
    if (!frustum.contains(f.position)) continue;
    // Brightness scales both the size and the colour, but not alpha: size 2 at brightness 0.5
    // gives a half-width of 0.5, a quad one metre across.
    const float h = f.flare->size * f.flare->brightness * 0.5f;
    const Vector3 rx = view.cameraRight * h, uy = view.cameraUp * h;
    const Color& k = f.flare->color;
    const Color c{k.r * f.flare->brightness, k.g * f.flare->brightness, k.b * f.flare->brightness, k.a};
    const Vector3& p = f.position;
    quads_.push_back({p - rx - uy, {0.f, 1.f}, c});
    quads_.push_back({p - rx + uy, {0.f, 0.f}, c});
    quads_.push_back({p + rx + uy, {1.f, 0.f}, c});
    quads_.push_back({p + rx - uy, {1.f, 1.f}, c});
    ++count;
  }
  if (count == 0) return;
  Entry e;
  e.type = EntryType::Flares;
  e.shader = ShaderKind::Additive;
  e.queue = 2;
  e.depth = -1.f;  // after every other additive draw
  e.index = first;
  e.count = count;
  entries_.push_back(e);
}

// Returns null when the device cannot deliver pixels, so callers have to check the result; a null
// source reads the default framebuffer.
std::shared_ptr<Texture> Renderer::readPixels(const RenderTexture* source) {
  std::shared_ptr<Texture> out;
  if (!device_.readPixels(source, out)) return nullptr;
  return out;
}

}  // namespace rv
