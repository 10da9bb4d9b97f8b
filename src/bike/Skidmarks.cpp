#include "bike/Skidmarks.h"

#include <algorithm>
#include <cassert>

#include "bike/WheelSkidmarks.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/Scene.h"
#include "platform/core/Transform.h"
#include "platform/physics/WheelCollider.h"
#include "platform/resources/Mesh.h"
#include "platform/resources/MeshFilter.h"

namespace rivora {

using rv::Vector3;

void Skidmarks::awake() {
  if (maxMarks < 1) {
    rv::Log::error("Skidmarks on \"", gameObject().name(), "\": maxMarks is ", maxMarks, "; 1024 is used");
    maxMarks = 1024;
  }
  skidmarks.assign(static_cast<std::size_t>(maxMarks), markSection{});
  rv::MeshFilter* filter = gameObject().getComponent<rv::MeshFilter>();
  if (!filter) filter = gameObject().addComponent<rv::MeshFilter>();
  if (!filter->mesh) filter->mesh = std::make_shared<rv::Mesh>();
  mesh_ = filter->mesh;
  patternSegments_ = 0;
  // Four corners per segment, at most one segment per section: rebuilding never allocates.
  const auto vertices = static_cast<std::size_t>(maxMarks) * 4;
  mesh_->positions.reserve(vertices);
  mesh_->normals.reserve(vertices);
  mesh_->tangents.reserve(vertices);
  mesh_->colors.reserve(vertices);
  mesh_->uvs.reserve(vertices);
  mesh_->indices.reserve(static_cast<std::size_t>(maxMarks) * 6);
}

void Skidmarks::onEnable() {
  engine().addDrawPreparer(this);
  if (placed_) return;
  placed_ = true;
  // The strip is built in world coordinates, so the object must not move, turn or scale it.
  rv::Transform& t = transform();
  if (t.position() != Vector3{} || t.rotation() != rv::Quaternion::identity() || t.localScale() != Vector3::one()) {
    t.setPositionAndRotation({}, rv::Quaternion::identity());
    t.setLocalScale(Vector3::one());
  }
}

void Skidmarks::onDisable() { engine().removeDrawPreparer(this); }

void Skidmarks::onDestroy() {
  for (WheelSkidmarks* w : wheels_) w->skidmarks = nullptr;
  wheels_.clear();
}

void Skidmarks::track(WheelSkidmarks* wheel) {
  if (std::find(wheels_.begin(), wheels_.end(), wheel) == wheels_.end()) wheels_.push_back(wheel);
}

void Skidmarks::forget(WheelSkidmarks* wheel) { std::erase(wheels_, wheel); }

void Skidmarks::equipWheels() {
  std::vector<rv::WheelCollider*> colliders;
  for (const auto& o : engine().activeScene().objects()) {
    if (o->destroyed()) continue;
    colliders.clear();
    o->getComponents(colliders);
    if (!colliders.empty() && !o->getComponent<WheelSkidmarks>()) o->addComponent<WheelSkidmarks>();
  }
  skidmake = true;
}

int Skidmarks::AddSkidMark(const Vector3& pos, const Vector3& normal, float intensity, int lastIndex) {
  intensity = std::min(intensity, 1.f);
  if (intensity < 0.f) return -1;
  // A previous point that was never handed out is a caller's bug; the strip starts afresh rather than read outside
  // the ring.
  assert(lastIndex >= -1 && lastIndex < numMarks);
  if (lastIndex < -1 || lastIndex >= numMarks) lastIndex = -1;
  markSection& cur = skidmarks[static_cast<std::size_t>(numMarks % maxMarks)];
  cur.pos = pos + normal * groundOffset;
  cur.normal = normal;
  cur.intensity = intensity;
  cur.lastIndex = lastIndex;
  if (lastIndex != -1) {
    markSection& prev = skidmarks[static_cast<std::size_t>(lastIndex % maxMarks)];
    const Vector3 dir = Vector3::cross(cur.pos - prev.pos, normal).normalized();
    const Vector3 half = dir * (markWidth * 0.5f);
    cur.posl = cur.pos + half;
    cur.posr = cur.pos - half;
    cur.tangent = {dir.x, dir.y, dir.z, 1.f};
    // The strip's first point learns its edges from the second.
    if (prev.lastIndex == -1) {
      prev.tangent = cur.tangent;
      prev.posl = prev.pos + half;
      prev.posr = prev.pos - half;
    }
  }
  updated = true;
  return numMarks++;
}

void Skidmarks::lateUpdate() {
  if (!skidmake) equipWheels();
}

void Skidmarks::prepareDraw() {
  if (!updated) return;
  updated = false;
  rebuildMesh();
}

// Runs every frame a wheel skids, over the whole ring: the streams are sized once and written in place rather than
// appended to, the bounds are taken on the way, and the texture coordinates and indices, which depend only on a
// segment's place in the mesh, are written only for places the last rebuild did not have.
void Skidmarks::rebuildMesh() {
  rv::Mesh& m = *mesh_;
  const int sections = std::min(numMarks, maxMarks);
  // Drawn only while the previous point has not been overwritten.
  auto drawn = [&](const markSection& cur) { return cur.lastIndex != -1 && cur.lastIndex > numMarks - maxMarks; };
  std::size_t segments = 0;
  for (int i = 0; i < sections; ++i) segments += drawn(skidmarks[static_cast<std::size_t>(i)]) ? 1 : 0;
  const std::size_t built = std::min({patternSegments_, m.uvs.size() / 4, m.indices.size() / 6});
  m.positions.resize(segments * 4);
  m.normals.resize(segments * 4);
  m.tangents.resize(segments * 4);
  m.colors.resize(segments * 4);
  m.uvs.resize(segments * 4);
  m.indices.resize(segments * 6);
  m.submeshes.clear();
  m.bounds = rv::Bounds{};
  Vector3 lo, hi;
  std::size_t k = 0;
  for (int i = 0; i < sections; ++i) {
    const markSection& cur = skidmarks[static_cast<std::size_t>(i)];
    if (!drawn(cur)) continue;
    const markSection& prev = skidmarks[static_cast<std::size_t>(cur.lastIndex % maxMarks)];
    const std::size_t v = 4 * k;
    Vector3* p = &m.positions[v];
    p[0] = prev.posl;
    p[1] = prev.posr;
    p[2] = cur.posl;
    p[3] = cur.posr;
    if (k == 0) lo = hi = p[0];
    for (int c = 0; c < 4; ++c) {
      lo = {std::min(lo.x, p[c].x), std::min(lo.y, p[c].y), std::min(lo.z, p[c].z)};
      hi = {std::max(hi.x, p[c].x), std::max(hi.y, p[c].y), std::max(hi.z, p[c].z)};
    }
    m.normals[v] = m.normals[v + 1] = prev.normal;
    m.normals[v + 2] = m.normals[v + 3] = cur.normal;
    m.tangents[v] = m.tangents[v + 1] = prev.tangent;
    m.tangents[v + 2] = m.tangents[v + 3] = cur.tangent;
    m.colors[v] = m.colors[v + 1] = rv::Color{0.f, 0.f, 0.f, prev.intensity};
    m.colors[v + 2] = m.colors[v + 3] = rv::Color{0.f, 0.f, 0.f, cur.intensity};
    if (k >= built) {
      m.uvs[v] = {0.f, 0.f};
      m.uvs[v + 1] = {1.f, 0.f};
      m.uvs[v + 2] = {0.f, 1.f};
      m.uvs[v + 3] = {1.f, 1.f};
      const auto b = static_cast<std::uint32_t>(v);
      std::uint32_t* idx = &m.indices[6 * k];
      idx[0] = b;
      idx[1] = b + 2;
      idx[2] = b + 1;
      idx[3] = b + 2;
      idx[4] = b + 3;
      idx[5] = b + 1;
    }
    ++k;
  }
  if (segments > 0) {
    m.bounds.min = lo;
    m.bounds.max = hi;
  }
  patternSegments_ = segments;
  m.markChanged();
}

}  // namespace rivora
