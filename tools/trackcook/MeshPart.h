#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "trackcook/TrackMath.h"

namespace rivora::trackcook {

/// One named piece of a cooked model: a triangle list with normals and texture coordinates and the name of the
/// material it is drawn with. Parts become the named nodes and meshes of a glTF file.
///
/// Winding follows the engine: a triangle a, b, c faces the side that cross(b − a, c − a) points to.
class MeshPart {
 public:
  MeshPart() = default;
  MeshPart(std::string name, std::string material) : name_(std::move(name)), material_(std::move(material)) {}

  const std::string& name() const { return name_; }
  const std::string& material() const { return material_; }
  bool empty() const { return indices_.empty(); }
  int triangles() const { return static_cast<int>(indices_.size() / 3); }
  const std::vector<Vec3>& positions() const { return positions_; }
  const std::vector<Vec3>& normals() const { return normals_; }
  const std::vector<Vec2>& uvs() const { return uvs_; }
  const std::vector<std::uint32_t>& indices() const { return indices_; }

  std::uint32_t vertex(const Vec3& p, const Vec3& n, Vec2 uv);
  /// A triangle turned so that it faces `facing`, with a flat normal.
  void triangle(const Vec3& a, const Vec3& b, const Vec3& c, Vec2 ua, Vec2 ub, Vec2 uc, const Vec3& facing);
  /// A quad a, b, c, d (around its edge) split into two triangles facing `facing`, with a flat normal.
  void quad(const Vec3& a, const Vec3& b, const Vec3& c, const Vec3& d, Vec2 ua, Vec2 ub, Vec2 uc, Vec2 ud,
            const Vec3& facing);
  /// Like quad, with the normal given per corner (smooth surfaces such as the road and the ground).
  void smoothQuad(const Vec3 p[4], const Vec3 n[4], const Vec2 uv[4], const Vec3& facing);
  /// Appends another part's triangles.
  void append(const MeshPart& other);

 private:
  std::string name_, material_;
  std::vector<Vec3> positions_, normals_;
  std::vector<Vec2> uvs_;
  std::vector<std::uint32_t> indices_;
};

}  // namespace rivora::trackcook
