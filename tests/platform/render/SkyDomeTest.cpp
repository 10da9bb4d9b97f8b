/*
 * Checks the geometry of the sky dome on the CPU, without a GL context: a grid of unit directions,
 * each with its place in the panorama, and the triangles that join them. Both tests build their
 * own dome; the first looks vertices up by ring and column through at(), the second checks the
 * index list.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <cstddef>

#include "platform/render/SkyDome.h"

namespace rv {
namespace {

constexpr int COLUMNS = SkyDome::COLUMNS;

// Vertices are stored ring by ring with COLUMNS + 1 in each, since the seam column is there twice.
// Column COLUMNS is therefore valid, and nothing is bounds-checked, so the size is asserted before
// the first lookup.
const SkyDome::Vertex& at(const SkyDome& d, int ring, int column) {
  return d.vertices[static_cast<std::size_t>(ring * (COLUMNS + 1) + column)];
}

TEST(SkyDomeTest, DirectionsAreUnitAndCarryTheirPanoramaPlace) {
  const SkyDome d = SkyDome::build();
  ASSERT_EQ(d.vertices.size(), static_cast<std::size_t>((SkyDome::RINGS + 1) * (COLUMNS + 1)));
  for (const SkyDome::Vertex& v : d.vertices) EXPECT_NEAR(std::sqrt(v.x * v.x + v.y * v.y + v.z * v.z), 1.f, 1e-5f);
  struct Case {
    int ring, column;
    float x, y, z, u, v;
    const char* what;
  };
  // u is column / COLUMNS and v is ring / RINGS. The horizon rows need an even RINGS, and the row
  // for "right" a COLUMNS divisible by 4.
  const Case cases[] = {
      {0, 7, 0.f, 1.f, 0.f, 7.f / COLUMNS, 0.f, "the top ring is the zenith"},
      {SkyDome::RINGS, 7, 0.f, -1.f, 0.f, 7.f / COLUMNS, 1.f, "the bottom ring is the nadir"},
      {SkyDome::RINGS / 2, COLUMNS / 2, 0.f, 0.f, 1.f, 0.5f, 0.5f, "forward is the middle of the image"},
      {SkyDome::RINGS / 2, COLUMNS * 3 / 4, 1.f, 0.f, 0.f, 0.75f, 0.5f, "right is three quarters across"},
      {SkyDome::RINGS / 2, 0, 0.f, 0.f, -1.f, 0.f, 0.5f, "the seam looks back"},
      {SkyDome::RINGS / 2, COLUMNS, 0.f, 0.f, -1.f, 1.f, 0.5f, "and is repeated at u = 1"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const SkyDome::Vertex& v = at(d, c.ring, c.column);
    EXPECT_NEAR(v.x, c.x, 1e-5f);
    EXPECT_NEAR(v.y, c.y, 1e-5f);
    EXPECT_NEAR(v.z, c.z, 1e-5f);
    EXPECT_FLOAT_EQ(v.u, c.u);
    EXPECT_FLOAT_EQ(v.v, c.v);
  }
}

TEST(SkyDomeTest, TwoTrianglesPerCellAllIndexingTheDome) {
  const SkyDome d = SkyDome::build();
  EXPECT_EQ(d.indices.size(), static_cast<std::size_t>(SkyDome::RINGS * COLUMNS * 6));
  for (std::uint32_t i : d.indices) EXPECT_LT(i, d.vertices.size());
  // The first cell: the top-left corner, the one below it, the one to its right.
  EXPECT_EQ(d.indices[0], 0u);
  // One whole ring further on.
  EXPECT_EQ(d.indices[1], static_cast<std::uint32_t>(COLUMNS + 1));
  EXPECT_EQ(d.indices[2], 1u);
}

}  // namespace
}  // namespace rv
