#include "platform/physics/NearbyStatics.h"

#include <algorithm>
#include <cmath>

#include "platform/core/GameObject.h"
#include "platform/physics/BulletConvert.h"
#include "platform/physics/Collider.h"
#include "platform/physics/MeshCollider.h"
#include "platform/physics/PhysicsWorld.h"

namespace rv {

using bullet::toBt;
using bullet::toRv;

namespace {

// A sphere within this gap of a triangle touches it, m (Bullet's own sweep stops at the same gap).
constexpr float TOUCH_GAP = 0.001f;
// The cells' side, m: about twice as long as a wheel's ray, so that most rays lie within one cell and meet few
// triangles there.
constexpr float CELL_SIZE = 1.f;
constexpr int MAX_CELLS = 4096;  // a larger gather gets larger cells

Vector3 minOf(const Vector3& a, const Vector3& b) { return {std::min(a.x, b.x), std::min(a.y, b.y), std::min(a.z, b.z)}; }
Vector3 maxOf(const Vector3& a, const Vector3& b) { return {std::max(a.x, b.x), std::max(a.y, b.y), std::max(a.z, b.z)}; }

// All six tests at once, one branch for the caller: which boxes meet is no pattern a branch predictor learns.
bool overlaps(const Vector3& lo, const Vector3& hi, const Vector3& lo2, const Vector3& hi2) {
  return (lo.x <= hi2.x) & (hi.x >= lo2.x) & (lo.y <= hi2.y) & (hi.y >= lo2.y) & (lo.z <= hi2.z) & (hi.z >= lo2.z);
}

bool onLayer(unsigned mask, int layer) { return ((mask >> layer) & 1u) != 0; }

// The point of triangle abc nearest to p (by the triangle's regions: corners, edges, face).
Vector3 closestOnTriangle(const Vector3& p, const Vector3& a, const Vector3& b, const Vector3& c) {
  const Vector3 ab = b - a, ac = c - a, ap = p - a;
  const float d1 = Vector3::dot(ab, ap), d2 = Vector3::dot(ac, ap);
  if (d1 <= 0.f && d2 <= 0.f) return a;
  const Vector3 bp = p - b;
  const float d3 = Vector3::dot(ab, bp), d4 = Vector3::dot(ac, bp);
  if (d3 >= 0.f && d4 <= d3) return b;
  const float vc = d1 * d4 - d3 * d2;
  if (vc <= 0.f && d1 >= 0.f && d3 <= 0.f) return a + ab * (d1 / (d1 - d3));
  const Vector3 cp = p - c;
  const float d5 = Vector3::dot(ab, cp), d6 = Vector3::dot(ac, cp);
  if (d6 >= 0.f && d5 <= d6) return c;
  const float vb = d5 * d2 - d1 * d6;
  if (vb <= 0.f && d2 >= 0.f && d6 <= 0.f) return a + ac * (d2 / (d2 - d6));
  const float va = d3 * d6 - d5 * d4;
  if (va <= 0.f && (d4 - d3) >= 0.f && (d5 - d6) >= 0.f) return b + (c - b) * ((d4 - d3) / ((d4 - d3) + (d5 - d6)));
  const float denom = 1.f / (va + vb + vc);
  return a + ab * (vb * denom) + ac * (vc * denom);
}

// The first t in [0, limit] at which the point p + t·d comes within r of the segment from e to e + edge; the normal
// is the direction from the segment to the point then.
bool sweepEdge(const Vector3& p, const Vector3& d, float r, const Vector3& e, const Vector3& edge, float limit,
               float& t, Vector3& normal) {
  const Vector3 m = p - e;
  const float ee = Vector3::dot(edge, edge), de = Vector3::dot(d, edge), me = Vector3::dot(m, edge);
  const float qa = ee * Vector3::dot(d, d) - de * de;
  if (qa <= 1e-12f * ee) return false;  // moving along the edge: its ends decide
  const float qb = ee * Vector3::dot(m, d) - me * de;
  const float qc = ee * (Vector3::dot(m, m) - r * r) - me * me;
  const float disc = qb * qb - qa * qc;
  if (disc < 0.f) return false;
  const float at = (-qb - std::sqrt(disc)) / qa;
  if (at < 0.f || at > limit) return false;
  const float s = (me + at * de) / ee;
  if (s < 0.f || s > 1.f) return false;
  normal = (m + d * at - edge * s).normalized();
  t = at;
  return true;
}

// The first t in [0, limit] at which p + t·d comes within r of the point v.
bool sweepCorner(const Vector3& p, const Vector3& d, float r, const Vector3& v, float limit, float& t,
                 Vector3& normal) {
  const Vector3 m = p - v;
  const float qa = Vector3::dot(d, d);
  if (qa <= 0.f) return false;
  const float qb = Vector3::dot(m, d);
  const float disc = qb * qb - qa * (Vector3::dot(m, m) - r * r);
  if (disc < 0.f) return false;
  const float at = (-qb - std::sqrt(disc)) / qa;
  if (at < 0.f || at > limit) return false;
  normal = (m + d * at).normalized();
  t = at;
  return true;
}

// Files a mesh's triangles in world space by their index (a triangle of no area is kept with a zero normal: nothing
// can hit it).
class Collect : public btTriangleCallback {
 public:
  Collect(std::vector<NearbyStatics::Triangle>& out, const btTransform& pose, Collider* collider, int layer)
      : out_(out), pose_(pose), collider_(collider), layer_(layer) {}
  void processTriangle(btVector3* corners, int, int index) override {
    NearbyStatics::Triangle& t = out_[static_cast<std::size_t>(index)];
    t.a = toRv(pose_ * corners[0]);
    t.b = toRv(pose_ * corners[1]);
    t.c = toRv(pose_ * corners[2]);
    t.normal = Vector3::cross(t.b - t.a, t.c - t.a);
    t.lo = minOf(minOf(t.a, t.b), t.c);
    t.hi = maxOf(maxOf(t.a, t.b), t.c);
    t.collider = collider_;
    t.index = index;
    t.layer = layer_;
  }

 private:
  std::vector<NearbyStatics::Triangle>& out_;
  const btTransform& pose_;
  Collider* collider_;
  int layer_;
};

// Copies out the triangles of a box, in the order of the mesh's tree walk, from the mesh's world-space list.
class CopyOut : public btNodeOverlapCallback {
 public:
  CopyOut(std::vector<NearbyStatics::Triangle>& out, const std::vector<NearbyStatics::Triangle>& all)
      : out_(out), all_(all) {}
  void processNode(int, int index) override {
    const NearbyStatics::Triangle& t = all_[static_cast<std::size_t>(index)];
    if (t.normal.sqrMagnitude() <= 0.f) return;
    out_.push_back(t);
  }

 private:
  std::vector<NearbyStatics::Triangle>& out_;
  const std::vector<NearbyStatics::Triangle>& all_;
};

}  // namespace

NearbyStatics::NearbyStatics() {
  // Room for a stretch of track with its verges and barriers: gathers during a race do not allocate.
  triangles_.reserve(1024);
  shapes_.reserve(32);
  cellStart_.reserve(MAX_CELLS + 1);
  cellItems_.reserve(4096);
  cellRanges_.reserve(1024);
}

bool NearbyStatics::covers(const Vector3& lo, const Vector3& hi, std::uint64_t version) const {
  return valid_ && version == version_ && lo.x >= lo_.x && lo.y >= lo_.y && lo.z >= lo_.z && hi.x <= hi_.x &&
         hi.y <= hi_.y && hi.z <= hi_.z;
}

void NearbyStatics::gather(const PhysicsWorld& world, const Vector3& lo, const Vector3& hi) {
  triangles_.clear();
  shapes_.clear();
  lo_ = lo;
  hi_ = hi;
  version_ = world.staticVersion_;
  valid_ = true;
  const btVector3 centre = toBt((lo + hi) * 0.5f);
  const btVector3 half = toBt((hi - lo) * 0.5f);
  for (Collider* c : world.standalone_) {
    if (c->isTrigger_ || !c->object_ || !c->object_->getBroadphaseHandle()) continue;
    const btBroadphaseProxy* proxy = c->object_->getBroadphaseHandle();
    if (!overlaps(lo, hi, toRv(proxy->m_aabbMin), toRv(proxy->m_aabbMax))) continue;
    auto* mesh = dynamic_cast<btBvhTriangleMeshShape*>(c->shape_.get());
    if (!mesh) {
      shapes_.push_back(c);
      continue;
    }
    // The box in the mesh's own frame, as bounds around its turned corners.
    const btTransform& pose = c->object_->getWorldTransform();
    const btVector3 localCentre = pose.invXform(centre);
    const btMatrix3x3 turn = pose.getBasis().absolute().transpose();
    const btVector3 localHalf(turn[0].dot(half), turn[1].dot(half), turn[2].dot(half));
    const std::vector<Triangle>& all = worldTriangles(world, *static_cast<MeshCollider*>(c), *mesh);
    CopyOut copy(triangles_, all);
    mesh->getOptimizedBvh()->reportAabbOverlappingNodex(&copy, localCentre - localHalf, localCentre + localHalf);
  }
  fileTriangles();
}

void NearbyStatics::fileTriangles() {
  const float spanX = std::max(hi_.x - lo_.x, 0.f), spanZ = std::max(hi_.z - lo_.z, 0.f);
  cellSize_ = CELL_SIZE;
  while (std::ceil(spanX / cellSize_) * std::ceil(spanZ / cellSize_) > static_cast<float>(MAX_CELLS)) cellSize_ *= 2.f;
  perCell_ = 1.f / cellSize_;
  cellsX_ = std::max(1, static_cast<int>(std::ceil(spanX * perCell_)));
  cellsZ_ = std::max(1, static_cast<int>(std::ceil(spanZ * perCell_)));
  const int cells = cellsX_ * cellsZ_;
  // The cells a triangle's bounds reach, clamped to the grid (a triangle may stick out of the gathered box; below
  // the grid's corner the truncation and the clamp give cell 0 as flooring would).
  cellRanges_.resize(triangles_.size());
  for (std::size_t i = 0; i < triangles_.size(); ++i) {
    const Triangle& t = triangles_[i];
    CellRange& r = cellRanges_[i];
    r.x0 = std::clamp(static_cast<int>((t.lo.x - lo_.x) * perCell_), 0, cellsX_ - 1);
    r.x1 = std::clamp(static_cast<int>((t.hi.x - lo_.x) * perCell_), 0, cellsX_ - 1);
    r.z0 = std::clamp(static_cast<int>((t.lo.z - lo_.z) * perCell_), 0, cellsZ_ - 1);
    r.z1 = std::clamp(static_cast<int>((t.hi.z - lo_.z) * perCell_), 0, cellsZ_ - 1);
  }
  // Counted, then filed in gather order.
  cellStart_.assign(static_cast<std::size_t>(cells) + 1, 0);
  for (const CellRange& r : cellRanges_)
    for (int x = r.x0; x <= r.x1; ++x)
      for (int z = r.z0; z <= r.z1; ++z) ++cellStart_[static_cast<std::size_t>(x * cellsZ_ + z) + 1];
  for (int k = 0; k < cells; ++k) cellStart_[static_cast<std::size_t>(k) + 1] += cellStart_[static_cast<std::size_t>(k)];
  cellItems_.resize(static_cast<std::size_t>(cellStart_.back()));
  // Each cell's start serves as its next free place while filing, which leaves it at the next cell's start: shifted
  // back after.
  for (std::size_t i = 0; i < cellRanges_.size(); ++i) {
    const CellRange& r = cellRanges_[i];
    for (int x = r.x0; x <= r.x1; ++x)
      for (int z = r.z0; z <= r.z1; ++z)
        cellItems_[static_cast<std::size_t>(cellStart_[static_cast<std::size_t>(x * cellsZ_ + z)]++)] =
            static_cast<int>(i);
  }
  for (int k = cells; k > 0; --k) cellStart_[static_cast<std::size_t>(k)] = cellStart_[static_cast<std::size_t>(k) - 1];
  cellStart_[0] = 0;
}

int NearbyStatics::cellOf(const Vector3& lo, const Vector3& hi) const {
  if (cellsX_ == 0 || lo.x < lo_.x || lo.z < lo_.z || hi.x > hi_.x || hi.z > hi_.z) return -1;
  // By the same arithmetic that filed the triangles.
  const int x = static_cast<int>((lo.x - lo_.x) * perCell_), z = static_cast<int>((lo.z - lo_.z) * perCell_);
  if (x >= cellsX_ || z >= cellsZ_) return -1;
  if (static_cast<int>((hi.x - lo_.x) * perCell_) != x || static_cast<int>((hi.z - lo_.z) * perCell_) != z) return -1;
  return x * cellsZ_ + z;
}

const std::vector<NearbyStatics::Triangle>& NearbyStatics::worldTriangles(const PhysicsWorld& world,
                                                                          MeshCollider& collider,
                                                                          btBvhTriangleMeshShape& mesh) {
  MeshCollider::WorldTriangles& w = collider.world_;
  if (w.world == &world && w.version == world.staticVersion_) return w.list;
  // Through the tree over all of it, as the gathers walk it.
  w.list.assign(static_cast<std::size_t>(collider.mesh_ ? collider.mesh_->triangleCount() : 0), Triangle{});
  btVector3 lo, hi;
  mesh.getAabb(btTransform::getIdentity(), lo, hi);
  const btVector3 slack(1.f, 1.f, 1.f);
  Collect collect(w.list, collider.object_->getWorldTransform(), &collider, collider.syncedLayer_);
  mesh.processAllTriangles(&collect, lo - slack, hi + slack);
  w.world = &world;
  w.version = world.staticVersion_;
  return w.list;
}

// Each wheel's ray and each swept sphere of a step comes here: what they call is inlined (the same operations in
// the same order).
[[gnu::flatten]] bool NearbyStatics::raycast(const Vector3& origin, const Vector3& direction, unsigned layerMask,
                                             float& distance, Vector3& normal, const Triangle*& triangle) const {
  const Vector3 end = origin + direction * distance;
  const Vector3 lo = minOf(origin, end), hi = maxOf(origin, end);
  const Vector3 ray = end - origin;
  float best = 1.f;  // share of the ray
  const Triangle* found = nullptr;
  bool frontSide = true;
  // The ray's cell, or every triangle.
  const int cell = cellOf(lo, hi);
  const int* first = nullptr;
  const int* last = nullptr;
  if (cell >= 0) {
    first = cellItems_.data() + cellStart_[static_cast<std::size_t>(cell)];
    last = cellItems_.data() + cellStart_[static_cast<std::size_t>(cell) + 1];
  }
  const std::size_t count = cell >= 0 ? static_cast<std::size_t>(last - first) : triangles_.size();
  for (std::size_t k = 0; k < count; ++k) {
    const Triangle& t = triangles_[cell >= 0 ? static_cast<std::size_t>(first[k]) : k];
    if (!overlaps(lo, hi, t.lo, t.hi) || !onLayer(layerMask, t.layer)) continue;
    // Where the ray crosses the triangle's plane, then whether that point lies inside its three edges (with a
    // hair of tolerance, so a ray down a shared edge cannot slip between two triangles).
    const float fromSide = Vector3::dot(t.normal, origin - t.a);
    const float toSide = Vector3::dot(t.normal, end - t.a);
    if (fromSide * toSide >= 0.f) continue;
    const float f = fromSide / (fromSide - toSide);
    if (f >= best) continue;
    const Vector3 p = origin + ray * f;
    const float tolerance = -1e-4f * t.normal.sqrMagnitude();
    const Vector3 pa = t.a - p, pb = t.b - p, pc = t.c - p;
    if (Vector3::dot(Vector3::cross(pa, pb), t.normal) < tolerance) continue;
    if (Vector3::dot(Vector3::cross(pb, pc), t.normal) < tolerance) continue;
    if (Vector3::dot(Vector3::cross(pc, pa), t.normal) < tolerance) continue;
    best = f;
    found = &t;
    frontSide = fromSide > 0.f;
  }
  if (!found) return false;
  distance *= best;
  normal = found->normal.normalized() * (frontSide ? 1.f : -1.f);
  triangle = found;
  return true;
}

[[gnu::flatten]] bool NearbyStatics::sweepSphere(const Vector3& from, const Vector3& motion, float radius,
                                                 unsigned layerMask, float& fraction, Vector3& normal) const {
  const float r = radius + TOUCH_GAP;
  const Vector3 to = from + motion;
  const Vector3 reach{r, r, r};
  const Vector3 lo = minOf(from, to) - reach, hi = maxOf(from, to) + reach;
  float best = fraction;
  bool got = false;
  for (const Triangle& t : triangles_) {
    if (!overlaps(lo, hi, t.lo, t.hi) || !onLayer(layerMask, t.layer)) continue;
    // Touching already: a hit at once if moving towards the triangle, none if moving away.
    const Vector3 near = closestOnTriangle(from, t.a, t.b, t.c);
    const Vector3 gap = from - near;
    if (gap.sqrMagnitude() <= r * r) {
      Vector3 n = gap.sqrMagnitude() > 1e-12f ? gap.normalized() : t.normal.normalized();
      if (gap.sqrMagnitude() <= 1e-12f && Vector3::dot(n, motion) > 0.f) n = -n;
      if (Vector3::dot(motion, n) < 0.f) {
        fraction = 0.f;
        normal = n;
        return true;
      }
      continue;
    }
    // Apart: the first touch is on the face (the centre reaching the plane raised by r inside the edges), or else
    // on an edge's cylinder or a corner's sphere, whichever comes first.
    float hitAt = best;
    Vector3 hitNormal;
    bool hit = false;
    const Vector3 unit = t.normal.normalized();
    const float side = Vector3::dot(unit, from - t.a);
    const Vector3 facing = side >= 0.f ? unit : -unit;
    const float height = std::fabs(side);
    const float closing = -Vector3::dot(motion, facing);
    if (height > r && closing > 0.f) {
      const float at = (height - r) / closing;
      if (at <= hitAt) {
        const Vector3 p = from + motion * at - facing * r;
        const Vector3 pa = t.a - p, pb = t.b - p, pc = t.c - p;
        if (Vector3::dot(Vector3::cross(pa, pb), t.normal) >= 0.f &&
            Vector3::dot(Vector3::cross(pb, pc), t.normal) >= 0.f &&
            Vector3::dot(Vector3::cross(pc, pa), t.normal) >= 0.f) {
          hitAt = at;
          hitNormal = facing;
          hit = true;
        }
      }
    }
    if (!hit) {
      float at = 0.f;
      Vector3 n;
      const Vector3 corners[3] = {t.a, t.b, t.c};
      for (int i = 0; i < 3; ++i) {
        const Vector3& e = corners[i];
        const Vector3& next = corners[(i + 1) % 3];
        if (sweepEdge(from, motion, r, e, next - e, hitAt, at, n)) {
          hitAt = at;
          hitNormal = n;
          hit = true;
        }
        if (sweepCorner(from, motion, r, e, hitAt, at, n)) {
          hitAt = at;
          hitNormal = n;
          hit = true;
        }
      }
    }
    if (hit && hitAt < best) {
      best = hitAt;
      normal = hitNormal;
      got = true;
    }
  }
  if (got) fraction = best;
  return got;
}

}  // namespace rv
