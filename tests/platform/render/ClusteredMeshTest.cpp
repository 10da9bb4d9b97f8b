#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <vector>

#include "RenderTestScene.h"
#include "platform/render/ClusteredMesh.h"
#include "platform/render/NullRenderDevice.h"
#include "platform/render/Renderer.h"

namespace rv {
namespace {

using namespace rendertest;

// A flat ground of n × n cells of `cell` metres centred on the origin, two submeshes (the west and the east half),
// wound to face up.
std::shared_ptr<Mesh> ground(int n, float cell) {
  auto m = std::make_shared<Mesh>();
  const float half = n * cell * 0.5f;
  for (int z = 0; z <= n; ++z)
    for (int x = 0; x <= n; ++x) {
      m->positions.push_back({x * cell - half, 0.f, z * cell - half});
      m->normals.push_back(Vector3::up());
      m->uvs.push_back({0.f, 0.f});
    }
  for (int side = 0; side < 2; ++side) {
    SubMesh sub;
    sub.firstIndex = static_cast<std::uint32_t>(m->indices.size());
    for (int z = 0; z < n; ++z)
      for (int x = side * n / 2; x < (side + 1) * n / 2; ++x) {
        const auto a = static_cast<std::uint32_t>(z * (n + 1) + x), b = a + 1, c = a + n + 1, d = c + 1;
        m->indices.insert(m->indices.end(), {a, c, b, b, c, d});
      }
    sub.indexCount = static_cast<std::uint32_t>(m->indices.size()) - sub.firstIndex;
    m->submeshes.push_back(sub);
  }
  m->recalculateBounds();
  return m;
}

using Triangle = std::array<std::uint32_t, 3>;

std::vector<Triangle> triangles(const Mesh& m, const SubMesh& s) {
  std::vector<Triangle> out;
  for (std::uint32_t i = s.firstIndex; i < s.firstIndex + s.indexCount; i += 3)
    out.push_back({m.indices[i], m.indices[i + 1], m.indices[i + 2]});
  std::sort(out.begin(), out.end());
  return out;
}

TEST(ClusteredMeshTest, KeepsEverySubmeshsTrianglesAndWindingInRunsOfPlace) {
  auto source = ground(80, 10.f);  // 12 800 triangles
  ASSERT_TRUE(ClusteredMesh::suits(*source));
  ClusteredMesh split(source);
  const Mesh& m = *split.mesh();
  ASSERT_EQ(m.submeshes.size(), 2u);
  EXPECT_EQ(m.positions.size(), source->positions.size());
  for (std::size_t i = 0; i < 2; ++i) {
    EXPECT_EQ(triangles(m, m.submeshes[i]), triangles(*source, source->submeshes[i])) << "submesh " << i;
    // The clusters tile the submesh's index range in order, and each box holds its triangles.
    std::uint32_t next = m.submeshes[i].firstIndex;
    for (const ClusteredMesh::Cluster& c : split.clusters(i)) {
      EXPECT_EQ(c.firstIndex, next);
      for (std::uint32_t k = c.firstIndex; k < c.firstIndex + c.indexCount; ++k)
        EXPECT_TRUE(c.bounds.contains(m.positions[m.indices[k]]));
      next = c.firstIndex + c.indexCount;
    }
    EXPECT_EQ(next, m.submeshes[i].firstIndex + m.submeshes[i].indexCount);
    EXPECT_EQ(split.clusters(i).size(), static_cast<std::size_t>(ClusteredMesh::GRID * ClusteredMesh::GRID / 2));
  }
  EXPECT_FALSE(split.stale());
  source->markChanged();
  EXPECT_TRUE(split.stale()) << "a changed source needs a new split";
  EXPECT_FALSE(ClusteredMesh::suits(*source));
  EXPECT_FALSE(ClusteredMesh::suits(*ground(20, 10.f))) << "small meshes are drawn whole";
}

TEST(ClusteredMeshTest, TheRendererDrawsOnlyThePartsOfALargeMeshInViewAndInRange) {
  struct Case {
    const char* what;
    Vector3 position;
    Vector3 lookAt;
    float layerDistance;  // 0: the far plane
    float minShare, maxShare;  // of the triangles drawn
  };
  // The ground is 800 m across in 100 m parts.
  const Case cases[] = {
      {"high above, looking down on it all", {0, 1200, 0}, {0, 0, 0}, 0.f, 1.f, 1.f},
      {"near the west edge looking west", {-300, 2, 0}, {-800, 2, 0}, 0.f, 0.01f, 0.3f},
      {"in the middle looking north", {0, 2, 0}, {0, 2, 100}, 0.f, 0.2f, 0.75f},
      {"high above, parts beyond 1250 m left out", {0, 1200, 0}, {0, 0, 0}, 1250.f, 0.3f, 0.95f},
  };
  auto mesh = ground(80, 10.f);
  const std::int64_t total = mesh->triangleCount();
  for (const Case& c : cases) {
    Engine e;
    NullRenderDevice device;
    Renderer renderer(device);
    Camera& cam = camera(e, "cam", c.position);
    cam.transform().lookAt(c.lookAt);
    cam.farClipPlane = 3000.f;
    cam.layerCullDistances[0] = c.layerDistance;
    meshObject(e, "track", mesh, material("Standard", Color::white()), {0, 0, 0}).getComponent<MeshRenderer>()
        ->materials.push_back(material("Standard", Color::gray()));
    renderer.render(e);
    const double share = static_cast<double>(device.stats().triangles) / static_cast<double>(total);
    EXPECT_GE(share, c.minShare) << c.what;
    EXPECT_LE(share, c.maxShare) << c.what;
    for (const auto& d : device.drawn()) EXPECT_EQ(d.mesh, device.drawn().front().mesh) << c.what;
  }
}

}  // namespace
}  // namespace rv
