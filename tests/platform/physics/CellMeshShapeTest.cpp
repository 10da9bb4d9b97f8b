#include "platform/physics/CellMeshShape.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <memory>
#include <random>
#include <tuple>
#include <vector>

#include <BulletCollision/CollisionShapes/btTriangleIndexVertexArray.h>

namespace rv {
namespace {

// What a query reports: each triangle's index and corners, in order.
using Report = std::vector<std::tuple<int, int, btVector3, btVector3, btVector3>>;

class Collect : public btTriangleCallback {
 public:
  explicit Collect(Report& out) : out_(out) {}
  void processTriangle(btVector3* t, int part, int index) override { out_.emplace_back(part, index, t[0], t[1], t[2]); }

 private:
  Report& out_;
};

// Bullet's own walk of the same tree, for comparison.
class WalkedShape : public CellMeshShape {
 public:
  using CellMeshShape::CellMeshShape;
  void walk(btTriangleCallback* callback, const btVector3& lo, const btVector3& hi) const {
    btBvhTriangleMeshShape::processAllTriangles(callback, lo, hi);
  }
  void walkedAabb(const btTransform& pose, btVector3& lo, btVector3& hi) const {
    btBvhTriangleMeshShape::getAabb(pose, lo, hi);
  }
};

// A rolling strip of ground with a wall along one side: long and thin like a track, triangles of many sizes (the
// far end is coarser), scaled in the vertex view as mesh colliders are.
struct Strip {
  std::vector<float> positions;
  std::vector<int> indices;
  std::unique_ptr<btTriangleIndexVertexArray> data;
  std::unique_ptr<WalkedShape> shape;

  Strip() {
    std::mt19937 random(5);
    std::uniform_real_distribution<float> bump(-0.4f, 0.4f);
    constexpr int ALONG = 60, ACROSS = 6;
    for (int i = 0; i <= ALONG; ++i) {
      const float x = i < 40 ? 3.f * static_cast<float>(i) : 120.f + 11.f * static_cast<float>(i - 40);
      for (int j = 0; j <= ACROSS; ++j) {
        const float wall = j == ACROSS ? 2.5f : 0.f;
        positions.insert(positions.end(), {x, 0.05f * x + bump(random) + wall, 2.f * static_cast<float>(j)});
      }
    }
    const auto at = [](int i, int j) { return i * (ACROSS + 1) + j; };
    for (int i = 0; i < ALONG; ++i)
      for (int j = 0; j < ACROSS; ++j) {
        indices.insert(indices.end(), {at(i, j), at(i, j + 1), at(i + 1, j + 1)});
        indices.insert(indices.end(), {at(i, j), at(i + 1, j + 1), at(i + 1, j)});
      }
    btIndexedMesh part;
    part.m_numTriangles = static_cast<int>(indices.size() / 3);
    part.m_triangleIndexBase = reinterpret_cast<const unsigned char*>(indices.data());
    part.m_triangleIndexStride = 3 * sizeof(int);
    part.m_numVertices = static_cast<int>(positions.size() / 3);
    part.m_vertexBase = reinterpret_cast<const unsigned char*>(positions.data());
    part.m_vertexStride = 3 * sizeof(float);
    part.m_indexType = PHY_INTEGER;
    part.m_vertexType = PHY_FLOAT;
    data = std::make_unique<btTriangleIndexVertexArray>();
    data->addIndexedMesh(part, PHY_INTEGER);
    data->setScaling(btVector3(1.3f, 0.9f, 1.1f));
    shape = std::make_unique<WalkedShape>(data.get());
  }
};

TEST(CellMeshShape, ReportsWhatTheTreesWalkReportsInItsOrder) {
  Strip strip;
  ASSERT_GT(strip.shape->cellLeafCount(), 0);  // the cells are in use, not the walk
  btVector3 lo, hi;
  strip.shape->getAabb(btTransform::getIdentity(), lo, hi);
  std::mt19937 random(11);
  std::uniform_real_distribution<float> unit(0.f, 1.f);
  int nonEmpty = 0, several = 0;
  for (int q = 0; q < 4000; ++q) {
    // Boxes a contact asks for (about a bike's part), some reaching past the mesh, a few large or inside out.
    const btVector3 centre(lo.x() - 5.f + (hi.x() - lo.x() + 10.f) * unit(random),
                           lo.y() - 1.f + (hi.y() - lo.y() + 2.f) * unit(random),
                           lo.z() - 3.f + (hi.z() - lo.z() + 6.f) * unit(random));
    const float size = q % 10 == 0 ? 40.f * unit(random) : 0.2f + 3.f * unit(random);
    btVector3 half(size * unit(random), size * unit(random), size * unit(random));
    if (q % 97 == 0) half = -half;
    Report cells, walked;
    Collect toCells(cells), toWalked(walked);
    strip.shape->processAllTriangles(&toCells, centre - half, centre + half);
    strip.shape->walk(&toWalked, centre - half, centre + half);
    ASSERT_EQ(cells, walked) << "query " << q;
    nonEmpty += !cells.empty();
    several += cells.size() > 3;
  }
  // The queries met triangles, often several at once: the comparison had something to compare.
  EXPECT_GT(nonEmpty, 500);
  EXPECT_GT(several, 300);
}

// The bounds kept for the last pose are Bullet's for every pose asked, in any order, and follow a new scaling and
// margin; so do the cells.
TEST(CellMeshShape, BoundsAndCellsFollowThePoseTheScalingAndTheMargin) {
  Strip strip;
  const btTransform poses[] = {btTransform::getIdentity(),
                               btTransform(btQuaternion(btVector3(0.f, 1.f, 0.f), 0.7f), btVector3(3.f, -1.f, 8.f)),
                               btTransform(btQuaternion(btVector3(1.f, 0.f, 1.f), 0.2f), btVector3(0.f, 4.f, 0.f))};
  auto expectBullets = [&](const char* when) {
    for (int k : {0, 0, 1, 1, 0, 2, 1, 2, 2}) {
      btVector3 lo, hi, walkedLo, walkedHi;
      strip.shape->getAabb(poses[k], lo, hi);
      strip.shape->walkedAabb(poses[k], walkedLo, walkedHi);
      EXPECT_EQ(lo, walkedLo) << when << ", pose " << k;
      EXPECT_EQ(hi, walkedHi) << when << ", pose " << k;
    }
  };
  expectBullets("at first");
  strip.shape->setMargin(0.3f);
  expectBullets("with a margin");
  strip.shape->setLocalScaling(btVector3(2.f, 1.f, 0.5f));
  expectBullets("scaled");
  ASSERT_GT(strip.shape->cellLeafCount(), 0);
  for (float x = -20.f; x < 400.f; x += 7.f) {
    const btVector3 lo(x, -2.f, 1.f), hi(x + 2.f, 3.f, 4.f);
    Report cells, walked;
    Collect toCells(cells), toWalked(walked);
    strip.shape->processAllTriangles(&toCells, lo, hi);
    strip.shape->walk(&toWalked, lo, hi);
    ASSERT_EQ(cells, walked) << "scaled, at x " << x;
  }
}

}  // namespace
}  // namespace rv
