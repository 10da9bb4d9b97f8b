#include "platform/render/ClusteredMesh.h"

#include <algorithm>
#include <cassert>

#include "platform/resources/Mesh.h"

namespace rv {

bool ClusteredMesh::suits(const Mesh& mesh) {
  return mesh.revision() == 0 && mesh.indices.size() >= MIN_INDICES && !mesh.bounds.empty();
}

ClusteredMesh::ClusteredMesh(const std::shared_ptr<Mesh>& source)
    : source_(source), revision_(source->revision()), sorted_(std::make_shared<Mesh>()) {
  const Mesh& m = *source;
  Mesh& out = *sorted_;
  out.positions = m.positions;
  out.normals = m.normals;
  out.uvs = m.uvs;
  out.colors = m.colors;
  out.tangents = m.tangents;
  out.bounds = m.bounds;
  out.indices.reserve(m.indices.size());
  std::vector<SubMesh> subs = m.submeshes;
  if (subs.empty()) subs.push_back({0, static_cast<std::uint32_t>(m.indices.size()), -1});

  // Cells over the ground plan; a triangle belongs to the cell of its centre.
  const Vector3 lo = m.bounds.min, size = m.bounds.size();
  const float cellX = std::max(size.x / GRID, 1e-3f), cellZ = std::max(size.z / GRID, 1e-3f);
  auto cellOf = [&](const Vector3& p) {
    const int cx = std::clamp(static_cast<int>((p.x - lo.x) / cellX), 0, GRID - 1);
    const int cz = std::clamp(static_cast<int>((p.z - lo.z) / cellZ), 0, GRID - 1);
    return cz * GRID + cx;
  };
  std::vector<int> triangleCell;
  std::vector<std::uint32_t> cellStart(GRID * GRID + 1);
  firstCluster_.reserve(subs.size() + 1);
  for (const SubMesh& sub : subs) {
    firstCluster_.push_back(static_cast<std::uint32_t>(clusters_.size()));
    SubMesh sorted = sub;
    sorted.firstIndex = static_cast<std::uint32_t>(out.indices.size());
    const std::uint32_t end = std::min<std::uint32_t>(sub.firstIndex + sub.indexCount,
                                                      static_cast<std::uint32_t>(m.indices.size()));
    const std::uint32_t first = std::min(sub.firstIndex, end);
    const std::uint32_t triangles = (end - first) / 3;
    triangleCell.resize(triangles);
    std::fill(cellStart.begin(), cellStart.end(), 0u);
    for (std::uint32_t t = 0; t < triangles; ++t) {
      const std::uint32_t* tri = &m.indices[first + t * 3];
      const Vector3 centre = (m.positions[tri[0]] + m.positions[tri[1]] + m.positions[tri[2]]) * (1.f / 3.f);
      triangleCell[t] = cellOf(centre);
      ++cellStart[static_cast<std::size_t>(triangleCell[t]) + 1];
    }
    for (std::size_t c = 1; c < cellStart.size(); ++c) cellStart[c] += cellStart[c - 1];
    // Counting sort: each cell's triangles in their original order, cells row by row.
    std::vector<std::uint32_t> order(triangles);
    std::vector<std::uint32_t> next(cellStart.begin(), cellStart.end() - 1);
    for (std::uint32_t t = 0; t < triangles; ++t) order[next[static_cast<std::size_t>(triangleCell[t])]++] = t;
    for (int c = 0; c < GRID * GRID; ++c) {
      const std::uint32_t from = cellStart[static_cast<std::size_t>(c)], to = cellStart[static_cast<std::size_t>(c) + 1];
      if (from == to) continue;
      Cluster cl;
      cl.firstIndex = static_cast<std::uint32_t>(out.indices.size());
      for (std::uint32_t k = from; k < to; ++k) {
        const std::uint32_t* tri = &m.indices[first + order[k] * 3];
        for (int v = 0; v < 3; ++v) {
          out.indices.push_back(tri[v]);
          cl.bounds.encapsulate(m.positions[tri[v]]);
        }
      }
      cl.indexCount = static_cast<std::uint32_t>(out.indices.size()) - cl.firstIndex;
      clusters_.push_back(cl);
    }
    sorted.indexCount = static_cast<std::uint32_t>(out.indices.size()) - sorted.firstIndex;
    out.submeshes.push_back(sorted);
  }
  firstCluster_.push_back(static_cast<std::uint32_t>(clusters_.size()));
}

bool ClusteredMesh::stale() const {
  const std::shared_ptr<Mesh> s = source_.lock();
  return !s || s->revision() != revision_;
}

std::span<const ClusteredMesh::Cluster> ClusteredMesh::clusters(std::size_t submesh) const {
  assert(submesh + 1 < firstCluster_.size());
  return {clusters_.data() + firstCluster_[submesh], clusters_.data() + firstCluster_[submesh + 1]};
}

}  // namespace rv
