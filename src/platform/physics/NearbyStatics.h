#pragma once
#include <cstdint>
#include <vector>

#include "platform/core/Vector3.h"

class btBvhTriangleMeshShape;

namespace rv {

class Collider;
class MeshCollider;
class PhysicsWorld;

/// The static solid colliders around one moving body, gathered for the body's own short queries of each step: its
/// wheels' rays and its continuous-collision sweep. A race track is a few meshes as large as the track, so every
/// such query met all of them in the broadphase and walked each mesh's tree from the root; the triangles within a
/// few metres of a bike change only every few steps, so they are copied out once, in world space, and tested
/// directly.
///
/// A gather covers a box. It serves a query that lies inside that box for as long as the world's static set is the
/// one it was gathered from (`PhysicsWorld` counts every static solid that joins, leaves, moves or changes layer);
/// anything else gathers anew. Static solids other than meshes are listed rather than copied: a query hands them
/// to Bullet one by one. Triangles are two-sided, as the mesh colliders are.
///
/// A wheel's ray is short and nearly upright, and a gather holds a few hundred triangles: the gather also files the
/// triangles into square cells of the ground plane (1 m), and a ray that lies within one cell tests only the triangles
/// of that cell, in gather order, so that it finds what the whole list would.
class NearbyStatics {
 public:
  struct Triangle {
    Vector3 a, b, c;     // corners, world m
    Vector3 normal;      // (b − a) × (c − a), not unit length
    Vector3 lo, hi;      // bounds, m
    Collider* collider;  // the mesh collider it belongs to
    int index;           // the triangle's index in that mesh
    int layer;           // the collider's layer when gathered
  };

  NearbyStatics();

  /// Whether `[lo, hi]` lies inside the gathered box and `version` is the static set's version it was gathered at.
  bool covers(const Vector3& lo, const Vector3& hi, std::uint64_t version) const;
  /// Gathers the static solids of `world` whose bounds meet `[lo, hi]`.
  void gather(const PhysicsWorld& world, const Vector3& lo, const Vector3& hi);
  /// Forgets the gather (the body changed worlds).
  void invalidate() { valid_ = false; }

  const std::vector<Triangle>& triangles() const { return triangles_; }
  /// Static solids that are not meshes, each tested through Bullet.
  const std::vector<Collider*>& shapes() const { return shapes_; }

  /// The nearest triangle on layers in `layerMask` that the ray from `origin` along the unit `direction` meets
  /// nearer than `distance` (m). On a hit, `distance` becomes the hit's distance, `normal` the unit normal facing
  /// the ray's origin and `triangle` the triangle.
  bool raycast(const Vector3& origin, const Vector3& direction, unsigned layerMask, float& distance, Vector3& normal,
               const Triangle*& triangle) const;
  /// The first triangle on layers in `layerMask` that a sphere of `radius` (m) moving from `from` by `motion` (m)
  /// touches before `fraction` of the motion. On a hit, `fraction` becomes the share of the motion done at the touch
  /// and `normal` the unit direction from the triangle to the sphere's centre there. A sphere that starts touching a
  /// triangle hits it at 0 only if it moves towards it.
  bool sweepSphere(const Vector3& from, const Vector3& motion, float radius, unsigned layerMask, float& fraction,
                   Vector3& normal) const;

 private:
  /// The mesh collider's triangles in world space, made anew when the static set changed.
  static const std::vector<Triangle>& worldTriangles(const PhysicsWorld& world, MeshCollider& collider,
                                                     btBvhTriangleMeshShape& mesh);
  /// Files the gathered triangles into the cells.
  void fileTriangles();
  /// The cell holding the ground-plane extent [lo, hi], or −1 when it crosses a cell's border or leaves the grid.
  int cellOf(const Vector3& lo, const Vector3& hi) const;

  std::vector<Triangle> triangles_;
  std::vector<Collider*> shapes_;
  // The cells: x-major, `cellsX_` × `cellsZ_` squares of `cellSize_` m from `lo_`; the triangles of cell k are
  // cellItems_[cellStart_[k] .. cellStart_[k + 1]), indices into triangles_ in gather order.
  struct CellRange {
    int x0, x1, z0, z1;  // the cells a triangle's bounds reach, inclusive
  };
  std::vector<int> cellStart_;
  std::vector<int> cellItems_;
  std::vector<CellRange> cellRanges_;  // per triangle, while filing
  float cellSize_ = 1.f, perCell_ = 1.f;  // m, 1/m
  int cellsX_ = 0, cellsZ_ = 0;
  Vector3 lo_, hi_;
  std::uint64_t version_ = 0;
  bool valid_ = false;
};

}  // namespace rv
