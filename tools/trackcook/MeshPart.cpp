#include "trackcook/MeshPart.h"

#include <array>

namespace rivora::trackcook {

std::uint32_t MeshPart::vertex(const Vec3& p, const Vec3& n, Vec2 uv) {
  positions_.push_back(p);
  normals_.push_back(n);
  uvs_.push_back(uv);
  return static_cast<std::uint32_t>(positions_.size() - 1);
}

void MeshPart::triangle(const Vec3& a, const Vec3& b, const Vec3& c, Vec2 ua, Vec2 ub, Vec2 uc, const Vec3& facing) {
  Vec3 n = glm::cross(b - a, c - a);
  const double len = glm::length(n);
  if (len < 1e-12) return;  // a sliver contributes nothing but trouble to a collider
  n /= len;
  const bool flip = glm::dot(n, facing) < 0.0;
  if (flip) n = -n;
  const std::uint32_t ia = vertex(a, n, ua), ib = vertex(b, n, ub), ic = vertex(c, n, uc);
  indices_.push_back(ia);
  indices_.push_back(flip ? ic : ib);
  indices_.push_back(flip ? ib : ic);
}

void MeshPart::quad(const Vec3& a, const Vec3& b, const Vec3& c, const Vec3& d, Vec2 ua, Vec2 ub, Vec2 uc, Vec2 ud,
                    const Vec3& facing) {
  triangle(a, b, c, ua, ub, uc, facing);
  triangle(a, c, d, ua, uc, ud, facing);
}

void MeshPart::smoothQuad(const Vec3 p[4], const Vec3 n[4], const Vec2 uv[4], const Vec3& facing) {
  for (const auto& tri : {std::array<int, 3>{0, 1, 2}, std::array<int, 3>{0, 2, 3}}) {
    const Vec3 &a = p[tri[0]], &b = p[tri[1]], &c = p[tri[2]];
    const Vec3 f = glm::cross(b - a, c - a);
    if (glm::length(f) < 1e-12) continue;
    const bool flip = glm::dot(f, facing) < 0.0;
    const std::uint32_t i0 = vertex(a, n[tri[0]], uv[tri[0]]);
    const std::uint32_t i1 = vertex(b, n[tri[1]], uv[tri[1]]);
    const std::uint32_t i2 = vertex(c, n[tri[2]], uv[tri[2]]);
    indices_.push_back(i0);
    indices_.push_back(flip ? i2 : i1);
    indices_.push_back(flip ? i1 : i2);
  }
}

void MeshPart::append(const MeshPart& other) {
  const auto base = static_cast<std::uint32_t>(positions_.size());
  positions_.insert(positions_.end(), other.positions_.begin(), other.positions_.end());
  normals_.insert(normals_.end(), other.normals_.begin(), other.normals_.end());
  uvs_.insert(uvs_.end(), other.uvs_.begin(), other.uvs_.end());
  for (std::uint32_t i : other.indices_) indices_.push_back(base + i);
}

}  // namespace rivora::trackcook
