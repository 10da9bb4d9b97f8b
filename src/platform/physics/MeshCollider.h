#pragma once
#include <cstdint>
#include <memory>
#include <vector>

#include "platform/physics/Collider.h"
#include "platform/physics/PhysicsMesh.h"

namespace rv {

class Mesh;

/// A static triangle mesh (a bounding-volume tree over its triangles) for tracks, barriers and props. Triangles
/// collide from both sides. A mesh collider never moves with a body: below one it stays a static collider that
/// follows its Transform. Ray casts report the triangle hit.
class MeshCollider : public Collider {
 public:
  MeshCollider() = default;
  MeshCollider(const MeshCollider& other) = default;
  std::unique_ptr<Component> clone() const override { return std::make_unique<MeshCollider>(*this); }

  const std::shared_ptr<const PhysicsMesh>& mesh() const { return mesh_; }
  /// The triangles, shared (copies of this collider use the same data). A bad mesh is reported and left out.
  void setMesh(std::shared_ptr<const PhysicsMesh> mesh);
  void setMesh(std::vector<Vector3> positions, std::vector<std::uint32_t> indices);
  /// The triangles of a cooked mesh from the resource store (all its submeshes).
  void setMesh(const Mesh& mesh);

 protected:
  btCollisionShape* createShape(const Vector3& scale) override;
  bool shapeContains(const Vector3&, const Vector3&) const override { return false; }
  float shapeVolume(const Vector3&) const override { return 0.f; }
  bool canJoinBody() const override { return false; }

 private:
  std::shared_ptr<const PhysicsMesh> mesh_;
};

}  // namespace rv
