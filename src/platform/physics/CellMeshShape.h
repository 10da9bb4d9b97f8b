#pragma once
#include <vector>

#include <BulletCollision/CollisionShapes/btBvhTriangleMeshShape.h>

namespace rv {

/// A mesh collider's shape: Bullet's quantized triangle tree, with the triangles a box reaches found through square
/// cells of the ground plane instead of a walk of the tree from its root. Each contact of a bike with a track mesh
/// asks for the few triangles round one of its boxes, and a track's tree is deep: the walk cost more than the rest
/// of the contact.
///
/// The cells give what the walk gives, in its order. The walk reports a leaf when the query's quantized box meets
/// the leaf's box and the box of every node above it; per axis that is one test against the least of their upper
/// bounds and the greatest of their lower bounds, kept per leaf in the walk's order. The corners handed on are the
/// ones the tree's own callback reads (scaled by the mesh's scaling). A box over many cells, a mesh of another
/// layout than one part of float corners, or one of many small triangles (which crowd the cells while its tree
/// prunes well) takes Bullet's own walk.
class CellMeshShape : public btBvhTriangleMeshShape {
 public:
  /// Builds the tree (quantized) over `mesh`, then the cells.
  explicit CellMeshShape(btStridingMeshInterface* mesh);

  void processAllTriangles(btTriangleCallback* callback, const btVector3& aabbMin,
                           const btVector3& aabbMax) const override;

  /// Bullet's bounds, kept for the last pose asked: a contact asks for a static mesh's bounds twice per box of each
  /// body near it, at the same pose every time. (The mesh's own bounds change only with its scaling and margin.)
  void getAabb(const btTransform& pose, btVector3& aabbMin, btVector3& aabbMax) const override;
  void setMargin(btScalar margin) override;
  void setLocalScaling(const btVector3& scaling) override;

  /// The leaves the cells hold (0: every query takes the tree's walk).
  int cellLeafCount() const { return static_cast<int>(leaves_.size()); }

 private:
  struct Leaf {
    unsigned short lo[3], hi[3];  // the quantized bounds the walk tests it by (see above)
    int part, triangle;
    btVector3 corners[3];
  };
  void buildCells();

  const btOptimizedBvh* tree_ = nullptr;  // the base's tree, whose quantization the queries use
  std::vector<Leaf> leaves_;              // in the walk's order
  // The cells: `cellsX_` × `cellsZ_` squares of 2^CELL_SHIFT quantized units, x-major; the leaves of cell k are
  // items_[start_[k] .. start_[k + 1]), ascending, each with its bounds, so a cell is read in one run of memory.
  struct Item {
    unsigned short lo[3], hi[3];
    int leaf;  // index in leaves_
  };
  std::vector<int> start_;
  std::vector<Item> items_;
  int cellsX_ = 0, cellsZ_ = 0;
  mutable bool boundsKept_ = false;
  mutable btTransform boundsPose_;
  mutable btVector3 boundsMin_, boundsMax_;
};

}  // namespace rv
