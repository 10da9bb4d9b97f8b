#include "platform/physics/MeshCollider.h"

#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/physics/BulletConvert.h"
#include "platform/physics/CellMeshShape.h"
#include "platform/resources/Mesh.h"

namespace rv {

static_assert(sizeof(Vector3) == 3 * sizeof(float), "Bullet reads the positions in place");

void MeshCollider::setMesh(std::shared_ptr<const PhysicsMesh> mesh) {
  mesh_ = std::move(mesh);
  shapeChanged();
}

void MeshCollider::setMesh(std::vector<Vector3> positions, std::vector<std::uint32_t> indices) {
  auto m = std::make_shared<PhysicsMesh>();
  m->positions = std::move(positions);
  m->indices = std::move(indices);
  setMesh(std::shared_ptr<const PhysicsMesh>(std::move(m)));
}

void MeshCollider::setMesh(const Mesh& mesh) { setMesh(mesh.positions, mesh.indices); }

btCollisionShape* MeshCollider::createShape(const Vector3& scale) {
  if (!mesh_) {
    Log::debug("MeshCollider on \"", gameObject().name(), "\" has no mesh yet; it stays out of the world");
    return nullptr;
  }
  const std::string problem = mesh_->problem();
  if (!problem.empty()) {
    Log::error("MeshCollider on \"", gameObject().name(), "\": ", problem, "; it stays out of the world");
    return nullptr;
  }
  btIndexedMesh part;
  part.m_numTriangles = static_cast<int>(mesh_->triangleCount());
  part.m_triangleIndexBase = reinterpret_cast<const unsigned char*>(mesh_->indices.data());
  part.m_triangleIndexStride = 3 * sizeof(std::uint32_t);
  part.m_numVertices = static_cast<int>(mesh_->positions.size());
  part.m_vertexBase = reinterpret_cast<const unsigned char*>(mesh_->positions.data());
  part.m_vertexStride = sizeof(Vector3);
  part.m_indexType = PHY_INTEGER;
  part.m_vertexType = PHY_FLOAT;
  auto* data = new btTriangleIndexVertexArray();
  data->addIndexedMesh(part, PHY_INTEGER);
  // Scaled in the vertex view, so the tree is built once, at its final size.
  data->setScaling(bullet::toBt(scale));
  meshData_.reset(data);
  return new CellMeshShape(data);
}

}  // namespace rv
