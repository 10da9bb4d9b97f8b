#pragma once
#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "platform/core/Vector2.h"
#include "platform/core/Color.h"
#include "platform/core/Vector3.h"
#include "platform/core/Vector4.h"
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
/// and triangles keep their winding. `normals`, `uvs`, `colors` and `tangents` are either empty or as long as
/// `positions`.
///
/// A mesh built or changed at run time (skid marks, the road of the endless ride) calls `markChanged` after
/// writing, so that the renderer uploads it again; an empty `submeshes` list draws every index as one submesh.
class Mesh : public Asset {
 public:
  std::vector<Vector3> positions;
  std::vector<Vector3> normals;
  std::vector<Vector2> uvs;
  std::vector<Color> colors;      ///< per-vertex colour multiplied into the material's (skid-mark opacity)
  std::vector<Vector4> tangents;  ///< carried for content that has them; the renderer does not read them
  std::vector<std::uint32_t> indices;
  std::vector<SubMesh> submeshes;
  Bounds bounds;

  /// Empties every stream (keeping their storage) and marks the mesh changed.
  void clear();
  void markChanged() { ++revision_; }
  /// Grows with every change; the renderer compares it with what it uploaded.
  std::uint64_t revision() const { return revision_; }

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

 private:
  std::uint64_t revision_ = 0;
};

}  // namespace rv
