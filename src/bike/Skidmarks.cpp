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
  if (placed_) return;
  placed_ = true;
  // The strip is built in world coordinates, so the object must not move, turn or scale it.
  rv::Transform& t = transform();
  if (t.position() != Vector3{} || t.rotation() != rv::Quaternion::identity() || t.localScale() != Vector3::one()) {
    t.setPositionAndRotation({}, rv::Quaternion::identity());
    t.setLocalScale(Vector3::one());
  }
}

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
  if (!updated) return;
  updated = false;
  rebuildMesh();
}

void Skidmarks::rebuildMesh() {
  rv::Mesh& m = *mesh_;
  m.clear();
  const int sections = std::min(numMarks, maxMarks);
  std::uint32_t k = 0;
  for (int i = 0; i < sections; ++i) {
    const markSection& cur = skidmarks[static_cast<std::size_t>(i)];
    // Drawn only while the previous point has not been overwritten.
    if (cur.lastIndex == -1 || cur.lastIndex <= numMarks - maxMarks) continue;
    const markSection& prev = skidmarks[static_cast<std::size_t>(cur.lastIndex % maxMarks)];
    m.positions.insert(m.positions.end(), {prev.posl, prev.posr, cur.posl, cur.posr});
    m.normals.insert(m.normals.end(), {prev.normal, prev.normal, cur.normal, cur.normal});
    m.tangents.insert(m.tangents.end(), {prev.tangent, prev.tangent, cur.tangent, cur.tangent});
    const rv::Color a{0.f, 0.f, 0.f, prev.intensity}, b{0.f, 0.f, 0.f, cur.intensity};
    m.colors.insert(m.colors.end(), {a, a, b, b});
    m.uvs.insert(m.uvs.end(), {{0.f, 0.f}, {1.f, 0.f}, {0.f, 1.f}, {1.f, 1.f}});
    const std::uint32_t v = 4 * k++;
    m.indices.insert(m.indices.end(), {v, v + 2, v + 1, v + 2, v + 3, v + 1});
  }
  m.recalculateBounds();
  m.markChanged();
}

}  // namespace rivora
