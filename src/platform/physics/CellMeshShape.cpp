#include "platform/physics/CellMeshShape.h"

#include <algorithm>
#include <cstring>

#include <BulletCollision/BroadphaseCollision/btQuantizedBvh.h>
#include <BulletCollision/CollisionShapes/btOptimizedBvh.h>
#include <BulletCollision/CollisionShapes/btStridingMeshInterface.h>
#include <LinearMath/btAabbUtil2.h>

namespace rv {

namespace {

constexpr int CELL_SHIFT = 9;                    // 512 quantized units a side: 128 × 128 cells over the mesh
constexpr int CELLS = 65536 >> CELL_SHIFT;       // per axis
constexpr int MAX_QUERY_CELLS = 16;              // a larger box walks the tree
constexpr std::size_t MAX_MEAN_PER_CELL = 12;    // leaves per cell that holds any, on average

// Each triangle's corners by its index, as the tree's own callback hands them on.
class Record : public btTriangleCallback {
 public:
  Record(std::vector<btVector3>& corners, std::vector<char>& seen) : corners_(corners), seen_(seen) {}
  void processTriangle(btVector3* triangle, int, int index) override {
    if (index < 0 || static_cast<std::size_t>(index) >= seen_.size()) return;
    const std::size_t at = static_cast<std::size_t>(index) * 3;
    for (std::size_t j = 0; j < 3; ++j) corners_[at + j] = triangle[j];
    seen_[static_cast<std::size_t>(index)] = 1;
  }

 private:
  std::vector<btVector3>& corners_;
  std::vector<char>& seen_;
};

// The same pose bit for bit (a kept result holds only for identical input). The rows' unused fourth floats take
// part: Bullet's setters zero them, and where they differ the bounds are only worked out again.
bool samePose(const btTransform& a, const btTransform& b) { return std::memcmp(&a, &b, sizeof(btTransform)) == 0; }

}  // namespace

void CellMeshShape::getAabb(const btTransform& pose, btVector3& aabbMin, btVector3& aabbMax) const {
  if (!boundsKept_ || !samePose(pose, boundsPose_)) {
    btBvhTriangleMeshShape::getAabb(pose, boundsMin_, boundsMax_);
    boundsPose_ = pose;
    boundsKept_ = true;
  }
  aabbMin = boundsMin_;
  aabbMax = boundsMax_;
}

void CellMeshShape::setMargin(btScalar margin) {
  boundsKept_ = false;
  btBvhTriangleMeshShape::setMargin(margin);
}

void CellMeshShape::setLocalScaling(const btVector3& scaling) {
  boundsKept_ = false;
  btBvhTriangleMeshShape::setLocalScaling(scaling);  // may build a new tree
  tree_ = nullptr;
  leaves_.clear();
  start_.clear();
  items_.clear();
  buildCells();
}

CellMeshShape::CellMeshShape(btStridingMeshInterface* mesh)
    : btBvhTriangleMeshShape(mesh, /*useQuantizedAabbCompression=*/true, /*buildBvh=*/true) {
  buildCells();
}

void CellMeshShape::buildCells() {
  btOptimizedBvh* bvh = getOptimizedBvh();
  if (!bvh || !bvh->isQuantized() || !m_meshInterface || m_meshInterface->getNumSubParts() != 1) return;
  tree_ = bvh;
  {
    const unsigned char* vertices = nullptr;
    const unsigned char* indices = nullptr;
    int vertexCount = 0, vertexStride = 0, indexStride = 0, faces = 0;
    PHY_ScalarType vertexType, indexType;
    m_meshInterface->getLockedReadOnlyVertexIndexBase(&vertices, vertexCount, vertexType, vertexStride, &indices,
                                                      indexStride, faces, indexType, 0);
    m_meshInterface->unLockReadOnlyVertexBase(0);
    if (vertexType != PHY_FLOAT || faces <= 0) return;
    std::vector<btVector3> corners(static_cast<std::size_t>(faces) * 3);
    std::vector<char> seen(static_cast<std::size_t>(faces), 0);
    Record record(corners, seen);
    // The whole tree, through Bullet's own walk and callback (a box past the mesh's bounds meets every node).
    const btVector3 slack(1.f, 1.f, 1.f);
    btBvhTriangleMeshShape::processAllTriangles(&record, m_localAabbMin - slack, m_localAabbMax + slack);

    // The nodes in the walk's order; a node's subtree is the run of nodes up to its escape index.
    QuantizedNodeArray& nodes = bvh->getQuantizedNodeArray();
    if (nodes.size() == 0) return;
    const int end = nodes[0].isLeafNode() ? 1 : nodes[0].getEscapeIndex();
    struct Open {
      int end;
      unsigned short lo[3], hi[3];
    };
    std::vector<Open> open;
    for (int i = 0; i < end && i < nodes.size(); ++i) {
      while (!open.empty() && open.back().end <= i) open.pop_back();
      const btQuantizedBvhNode& node = nodes[i];
      Open here{0, {}, {}};
      for (int a = 0; a < 3; ++a) {
        here.lo[a] = node.m_quantizedAabbMin[a];
        here.hi[a] = node.m_quantizedAabbMax[a];
        if (!open.empty()) {
          here.lo[a] = std::max(here.lo[a], open.back().lo[a]);
          here.hi[a] = std::min(here.hi[a], open.back().hi[a]);
        }
      }
      if (!node.isLeafNode()) {
        here.end = i + node.getEscapeIndex();
        open.push_back(here);
        continue;
      }
      const int triangle = node.getTriangleIndex();
      if (node.getPartId() != 0 || triangle < 0 || triangle >= faces || !seen[static_cast<std::size_t>(triangle)]) {
        leaves_.clear();
        return;
      }
      Leaf leaf;
      std::copy(here.lo, here.lo + 3, leaf.lo);
      std::copy(here.hi, here.hi + 3, leaf.hi);
      leaf.part = 0;
      leaf.triangle = triangle;
      const std::size_t at = static_cast<std::size_t>(triangle) * 3;
      for (std::size_t j = 0; j < 3; ++j) leaf.corners[j] = corners[at + j];
      leaves_.push_back(leaf);
    }
  }

  // A leaf goes into every cell its bounds reach on x and z. The walk's test passes a query that reaches past both
  // bounds even where they cross (lower above upper), so the span between them is filed either way round.
  cellsX_ = cellsZ_ = CELLS;
  auto span = [](const Leaf& l, int axis, int& from, int& to) {
    from = std::min(l.lo[axis], l.hi[axis]) >> CELL_SHIFT;
    to = std::max(l.lo[axis], l.hi[axis]) >> CELL_SHIFT;
  };
  start_.assign(static_cast<std::size_t>(cellsX_ * cellsZ_) + 1, 0);
  for (const Leaf& l : leaves_) {
    int x0, x1, z0, z1;
    span(l, 0, x0, x1);
    span(l, 2, z0, z1);
    for (int x = x0; x <= x1; ++x)
      for (int z = z0; z <= z1; ++z) ++start_[static_cast<std::size_t>(x * cellsZ_ + z) + 1];
  }
  // A mesh of many small triangles crowds the cells, and its tree prunes well: it keeps the walk.
  std::size_t filled = 0, filed = 0;
  for (std::size_t k = 1; k < start_.size(); ++k)
    if (start_[k] > 0) {
      ++filled;
      filed += static_cast<std::size_t>(start_[k]);
    }
  if (filed > MAX_MEAN_PER_CELL * filled) {
    leaves_.clear();
    start_.clear();
    return;
  }
  for (std::size_t k = 1; k < start_.size(); ++k) start_[k] += start_[k - 1];
  items_.resize(static_cast<std::size_t>(start_.back()));
  std::vector<int> next(start_.begin(), start_.end() - 1);
  for (std::size_t i = 0; i < leaves_.size(); ++i) {
    const Leaf& l = leaves_[i];
    int x0, x1, z0, z1;
    span(l, 0, x0, x1);
    span(l, 2, z0, z1);
    Item item;
    std::copy(l.lo, l.lo + 3, item.lo);
    std::copy(l.hi, l.hi + 3, item.hi);
    item.leaf = static_cast<int>(i);
    for (int x = x0; x <= x1; ++x)
      for (int z = z0; z <= z1; ++z) {
        int& free = next[static_cast<std::size_t>(x * cellsZ_ + z)];
        items_[static_cast<std::size_t>(free++)] = item;
      }
  }
}

void CellMeshShape::processAllTriangles(btTriangleCallback* callback, const btVector3& aabbMin,
                                        const btVector3& aabbMax) const {
  if (leaves_.empty() || !tree_) {
    btBvhTriangleMeshShape::processAllTriangles(callback, aabbMin, aabbMax);
    return;
  }
  // The query's box quantized as the walk quantizes it.
  unsigned short lo[3], hi[3];
  tree_->quantizeWithClamp(lo, aabbMin, 0);
  tree_->quantizeWithClamp(hi, aabbMax, 1);
  const int x0 = std::min(lo[0], hi[0]) >> CELL_SHIFT, x1 = std::max(lo[0], hi[0]) >> CELL_SHIFT;
  const int z0 = std::min(lo[2], hi[2]) >> CELL_SHIFT, z1 = std::max(lo[2], hi[2]) >> CELL_SHIFT;
  if ((x1 - x0 + 1) * (z1 - z0 + 1) > MAX_QUERY_CELLS) {
    btBvhTriangleMeshShape::processAllTriangles(callback, aabbMin, aabbMax);
    return;
  }
  auto report = [&](const Item& item) {
    if (!testQuantizedAabbAgainstQuantizedAabb(lo, hi, item.lo, item.hi)) return;
    const Leaf& l = leaves_[static_cast<std::size_t>(item.leaf)];
    btVector3 triangle[3] = {l.corners[0], l.corners[1], l.corners[2]};
    callback->processTriangle(triangle, l.part, l.triangle);
  };
  if (x0 == x1 && z0 == z1) {
    const std::size_t cell = static_cast<std::size_t>(x0 * cellsZ_ + z0);
    for (int i = start_[cell]; i < start_[cell + 1]; ++i) report(items_[static_cast<std::size_t>(i)]);
    return;
  }
  // Over several cells: their lists merged, each leaf once, in the walk's order.
  const Item* at[MAX_QUERY_CELLS];
  const Item* end[MAX_QUERY_CELLS];
  int lists = 0;
  for (int x = x0; x <= x1; ++x)
    for (int z = z0; z <= z1; ++z) {
      const std::size_t cell = static_cast<std::size_t>(x * cellsZ_ + z);
      if (start_[cell] == start_[cell + 1]) continue;
      at[lists] = items_.data() + start_[cell];
      end[lists++] = items_.data() + start_[cell + 1];
    }
  for (;;) {
    const Item* first = nullptr;
    for (int i = 0; i < lists; ++i)
      if (at[i] != end[i] && (!first || at[i]->leaf < first->leaf)) first = at[i];
    if (!first) return;
    const int leaf = first->leaf;
    report(*first);
    for (int i = 0; i < lists; ++i)
      if (at[i] != end[i] && at[i]->leaf == leaf) ++at[i];
  }
}

}  // namespace rv
