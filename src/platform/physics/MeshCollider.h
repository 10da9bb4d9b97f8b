#pragma once
#include <cstdint>
#include <memory>
#include <vector>

#include "platform/physics/Collider.h"
#include "platform/physics/NearbyStatics.h"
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
  friend class NearbyStatics;

  /// Every triangle in world space, by its index, as the gathers of moving bodies copy them out; made again when
  /// the world's static set has changed since (a copy of the collider starts without).
  struct WorldTriangles {
    std::vector<NearbyStatics::Triangle> list;
    const PhysicsWorld* world = nullptr;  // the world, and its static set's version, they were made for
    std::uint64_t version = 0;
    WorldTriangles() = default;
    WorldTriangles(const WorldTriangles&) {}
    WorldTriangles& operator=(const WorldTriangles&) { return *this; }
  };

  std::shared_ptr<const PhysicsMesh> mesh_;
  WorldTriangles world_;
};

}  // namespace rv
