#include "platform/anim/SkinnedMeshRenderer.h"

#include <glm/gtc/quaternion.hpp>
#include <glm/gtc/matrix_transform.hpp>

#include "platform/anim/SkinnedMesh.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/Transform.h"
#include "platform/resources/Mesh.h"
#include "platform/resources/MeshFilter.h"

namespace rv {

namespace {

Transform* findNamed(Transform& t, const std::string& name) {
  if (t.gameObject().name() == name) return &t;
  for (Transform* c : t.children())
    if (Transform* f = findNamed(*c, name)) return f;
  return nullptr;
}

glm::mat4 worldMatrix(const Transform& t) {
  const Vector3 p = t.position(), s = t.lossyScale();
  const Quaternion q = t.rotation();
  glm::mat4 m = glm::mat4_cast(glm::quat(q.w, q.x, q.y, q.z));
  m[0] *= s.x;
  m[1] *= s.y;
  m[2] *= s.z;
  m[3] = glm::vec4(p.x, p.y, p.z, 1.f);
  return m;
}

}  // namespace

SkinnedMeshRenderer::SkinnedMeshRenderer(const SkinnedMeshRenderer& other)
    : Behaviour(other), sharedMesh(other.sharedMesh), rootBone(other.rootBone) {}

void SkinnedMeshRenderer::start() {
  if (!sharedMesh || !sharedMesh->bindPose) {
    Log::error("SkinnedMeshRenderer on \"", gameObject().name(), "\": no skinned mesh; nothing is drawn");
    return;
  }
  Transform& root = rootBone ? *rootBone : transform();
  bones_.clear();
  for (const std::string& name : sharedMesh->jointNames) {
    Transform* b = findNamed(root, name);
    if (!b) {
      Log::error("SkinnedMeshRenderer on \"", gameObject().name(), "\": no bone \"", name, "\" below \"",
                 root.gameObject().name(), "\"; its vertices stay with the mesh");
      b = &transform();
    }
    bones_.push_back(b);
  }
  palette_.assign(bones_.size(), glm::mat4(1.f));
  skinned_ = std::make_shared<Mesh>(*sharedMesh->bindPose);
  MeshFilter* filter = gameObject().getComponent<MeshFilter>();
  if (!filter) filter = gameObject().addComponent<MeshFilter>();
  filter->mesh = skinned_;
  skin();
}

void SkinnedMeshRenderer::onEnable() { engine().addDrawPreparer(this); }
void SkinnedMeshRenderer::onDisable() { engine().removeDrawPreparer(this); }

void SkinnedMeshRenderer::prepareDraw() { skin(); }

void SkinnedMeshRenderer::skin() {
  if (!skinned_) return;
  const glm::mat4 toLocal = glm::inverse(worldMatrix(transform()));
  for (std::size_t b = 0; b < bones_.size(); ++b)
    palette_[b] = toLocal * worldMatrix(*bones_[b]) * sharedMesh->inverseBind[b];
  const Mesh& bind = *sharedMesh->bindPose;
  const bool withNormals = bind.normals.size() == bind.positions.size();
  for (std::size_t v = 0; v < bind.positions.size(); ++v) {
    const auto& js = sharedMesh->joints[v];
    const auto& ws = sharedMesh->weights[v];
    glm::mat4 m = palette_[js[0]] * ws[0];
    for (int k = 1; k < SkinnedMesh::kMaxWeights; ++k)
      if (ws[static_cast<std::size_t>(k)] > 0.f)
        m += palette_[js[static_cast<std::size_t>(k)]] * ws[static_cast<std::size_t>(k)];
    const Vector3& p = bind.positions[v];
    const glm::vec4 out = m * glm::vec4(p.x, p.y, p.z, 1.f);
    skinned_->positions[v] = {out.x, out.y, out.z};
    if (withNormals) {
      const Vector3& n = bind.normals[v];
      // Bones are rotated and uniformly scaled, so the blended matrix carries normals well enough.
      const glm::vec3 o = glm::vec3(m * glm::vec4(n.x, n.y, n.z, 0.f));
      skinned_->normals[v] = Vector3{o.x, o.y, o.z}.normalized();
    }
  }
  skinned_->recalculateBounds();
  skinned_->markChanged();
}

}  // namespace rv
