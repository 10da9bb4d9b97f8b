#pragma once
#include <cstdint>
#include <memory>
#include <span>
#include <vector>

#include "platform/resources/Bounds.h"

namespace rv {

class Mesh;

/// A large static mesh (a whole track: road, run-off, terrain and stands in one file) with the triangles of each
/// submesh grouped by place, so that the renderer can leave out the groups outside the view or beyond their layer's
/// distance instead of sending every vertex of the track through the pipeline each frame.
///
/// The groups are the cells of a GRID × GRID grid over the mesh's ground plan (x and z). `mesh()` holds the same
/// vertices as the source and the same triangles, reordered within each submesh so that each cell's triangles are
/// one run of indices; cells follow each other row by row, so neighbouring visible cells merge into one draw.
/// Built once per source mesh (the copy costs one more vertex stream in memory, none per frame).
class ClusteredMesh {
 public:
  struct Cluster {
    std::uint32_t firstIndex = 0;  ///< into mesh()->indices
    std::uint32_t indexCount = 0;
    Bounds bounds;  ///< of its triangles, in the mesh's space
  };

  static constexpr int GRID = 8;
  /// Smaller meshes (bikes, props) are drawn whole: splitting them would cost more draws than it saves.
  static constexpr std::size_t MIN_INDICES = 24000;

  /// Whether `mesh` is worth splitting: large, and never changed at run time (a changing mesh would need a new
  /// split after every change).
  static bool suits(const Mesh& mesh);

  explicit ClusteredMesh(const std::shared_ptr<Mesh>& source);

  /// The source is gone or has changed since the split.
  bool stale() const;
  const std::shared_ptr<Mesh>& mesh() const { return sorted_; }
  /// The clusters of submesh `submesh` of mesh(), in index order.
  std::span<const Cluster> clusters(std::size_t submesh) const;

 private:
  std::weak_ptr<Mesh> source_;
  std::uint64_t revision_ = 0;
  std::shared_ptr<Mesh> sorted_;
  std::vector<Cluster> clusters_;
  std::vector<std::uint32_t> firstCluster_;  // per submesh of sorted_, and one past the last
};

}  // namespace rv
