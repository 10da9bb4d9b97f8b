#pragma once
#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "platform/core/Vector2.h"
#include "platform/core/Vector3.h"
#include "platform/resources/Asset.h"
#include "platform/resources/Bounds.h"

namespace rv {

/// One run of triangles of a mesh drawn with one material.
struct SubMesh {
  std::uint32_t firstIndex = 0;  ///< into Mesh::indices
  std::uint32_t indexCount = 0;  ///< a multiple of 3
  /// The source file's material for these triangles (the glTF material index), −1 when it names none. Renderers
  /// pair submesh i with their material i; this index is for tools that map file materials.
  int materialIndex = -1;
};

/// Triangle mesh data on the CPU side (`.glb`): one vertex stream and one index list shared by the submeshes.
///
/// Vertex data is taken as the file stores it: the file's axes are the engine's (x right, y up, z forward, metres)
/// and triangles keep their winding. `normals` and `uvs` are either empty or as long as `positions`.
class Mesh : public Asset {
 public:
  std::vector<Vector3> positions;
  std::vector<Vector3> normals;
  std::vector<Vector2> uvs;
  std::vector<std::uint32_t> indices;
  std::vector<SubMesh> submeshes;
  Bounds bounds;

  int vertexCount() const { return static_cast<int>(positions.size()); }
  int triangleCount() const { return static_cast<int>(indices.size() / 3); }
  void recalculateBounds();
  /// Smooth normals: each vertex gets the normalised sum of the area-weighted normals of its triangles (a
  /// triangle wound clockwise as seen from the viewer faces the viewer).
  void recalculateNormals();

  /// Reads a glTF binary file. Every triangle primitive of every mesh becomes a submesh, in file order of the nodes
  /// of the default scene that use them, with the node's transform (relative to the scene root) applied; meshes
  /// that no node uses follow untransformed. Null with the error reported against `file` when the file is bad.
  static std::shared_ptr<Mesh> loadGlb(const std::string& bytes, const std::filesystem::path& file);
};

}  // namespace rv
