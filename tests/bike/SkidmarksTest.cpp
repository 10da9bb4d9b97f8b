// Skid marks: a wheel's slip sets its marks' opacity, the ring of 1024 points overwrites its oldest, and strips end
// and restart.
#include <gtest/gtest.h>

#include "bike/Skidmarks.h"
#include "bike/WheelSkidmarks.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/Transform.h"
#include "platform/physics/WheelCollider.h"
#include "platform/physics/WheelHit.h"
#include "platform/resources/Mesh.h"
#include "platform/resources/MeshFilter.h"

namespace rivora {
namespace {

using rv::Vector3;

constexpr Vector3 UP{0.f, 1.f, 0.f};

class SkidmarksTest : public ::testing::Test {
 protected:
  void SetUp() override { marks = engine.createObject("Skidmarks").addComponent<Skidmarks>(); }

  // A point of a strip running along +z, `step` metres apart.
  int along(int i, int last, float intensity = 0.5f) {
    return marks->AddSkidMark({0.f, 0.f, 0.5f * static_cast<float>(i)}, UP, intensity, last);
  }
  int segments() {
    marks->rebuildMesh();
    return marks->mesh()->triangleCount() / 2;
  }

  rv::Engine engine;
  Skidmarks* marks = nullptr;
};

TEST_F(SkidmarksTest, AWheelMarksOnlyAboveTheStartSlipWithHalfItsSlipAsOpacityUpToFull) {
  WheelSkidmarks* wheel = engine.createObject("wheel").addComponent<WheelSkidmarks>();
  ASSERT_EQ(wheel->skidmarks, marks);
  const struct {
    float slip;
    bool marked;
    float intensity;
  } cases[] = {{0.3f, false, 0.f}, {0.4f, false, 0.f}, {0.5f, true, 0.25f}, {-0.5f, true, 0.25f},
               {1.2f, true, 0.6f}, {2.f, true, 1.f},   {3.5f, true, 1.f}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.slip);
    rv::WheelHit hit;
    hit.point = {1.f, 0.f, 2.f};
    hit.normal = UP;
    hit.sidewaysSlip = c.slip;
    const int before = marks->numMarks;
    wheel->lastSkidmark = -1;
    wheel->skid(hit, {0.f, 0.f, 10.f}, 0.02f);
    ASSERT_EQ(marks->numMarks, before + (c.marked ? 1 : 0));
    if (!c.marked) {
      EXPECT_EQ(wheel->lastSkidmark, -1) << "a gripping tyre ends its strip";
      continue;
    }
    EXPECT_EQ(wheel->lastSkidmark, before);
    const markSection& s = marks->skidmarks[static_cast<std::size_t>(before)];
    EXPECT_FLOAT_EQ(s.intensity, c.intensity);
    // Two steps of the bike's travel ahead of the contact, raised by the ground offset.
    EXPECT_FLOAT_EQ(s.pos.z, 2.f + 2.f * 10.f * 0.02f);
    EXPECT_FLOAT_EQ(s.pos.y, 0.02f);
  }
  EXPECT_EQ(marks->AddSkidMark({}, UP, -0.1f, -1), -1) << "a negative opacity adds nothing";
}

TEST_F(SkidmarksTest, AfterTheRingIsFullTheOldestPointsAreOverwrittenAndTheirSegmentsDropped) {
  const struct {
    int points;
    int drawn;  // segments whose previous point is still in the ring
  } cases[] = {{100, 99}, {1030, 1022}, {2500, 1022}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.points);
    SetUp();
    int last = -1;
    for (int i = 0; i < c.points; ++i) last = along(i, last);
    EXPECT_EQ(last, c.points - 1);
    EXPECT_EQ(segments(), c.drawn);
    EXPECT_EQ(marks->mesh()->vertexCount(), 4 * c.drawn);
    if (c.points > marks->maxMarks) {
      // Slot 0 holds the newest point that wrapped round onto it.
      const int newestInSlot0 = (c.points - 1) / marks->maxMarks * marks->maxMarks;
      EXPECT_FLOAT_EQ(marks->skidmarks[0].pos.z, 0.5f * static_cast<float>(newestInSlot0));
    }
  }
}

TEST_F(SkidmarksTest, AStripEndsWhenTheWheelGripsAndTheNextStartsAfreshGettingItsEdgesFromItsSecondPoint) {
  const int a = along(0, -1, 0.25f);
  const int b = along(1, a, 0.5f);
  const markSection& first = marks->skidmarks[0];
  // Across the strip, half the mark's width either side.
  EXPECT_NEAR(Vector3::distance(first.posl, first.posr), marks->markWidth, 1e-5f);
  EXPECT_NEAR(first.posl.z, first.pos.z, 1e-6f);
  EXPECT_EQ(first.tangent.w, 1.f);

  const int c = along(10, -1, 0.75f);
  EXPECT_EQ(segments(), 1) << "a strip's first point is drawn only once its second arrives";
  along(11, c, 1.f);
  ASSERT_EQ(segments(), 2) << "no segment joins the two strips";
  (void)b;

  const rv::Mesh& m = *marks->mesh();
  const markSection& third = marks->skidmarks[2];
  const markSection& fourth = marks->skidmarks[3];
  EXPECT_NEAR(Vector3::distance(third.posl, third.posr), marks->markWidth, 1e-5f);
  const Vector3 want[] = {third.posl, third.posr, fourth.posl, fourth.posr};
  for (int v = 0; v < 4; ++v) EXPECT_EQ(m.positions[static_cast<std::size_t>(4 + v)], want[v]) << v;
  const float alpha[] = {0.75f, 0.75f, 1.f, 1.f};
  for (int v = 0; v < 4; ++v) {
    const rv::Color& col = m.colors[static_cast<std::size_t>(4 + v)];
    EXPECT_EQ(col.r + col.g + col.b, 0.f);
    EXPECT_FLOAT_EQ(col.a, alpha[v]);
  }
  EXPECT_EQ(m.uvs[4], (rv::Vector2{0.f, 0.f}));
  EXPECT_EQ(m.uvs[7], (rv::Vector2{1.f, 1.f}));
  const std::vector<std::uint32_t> second(m.indices.begin() + 6, m.indices.end());
  EXPECT_EQ(second, (std::vector<std::uint32_t>{4, 6, 5, 6, 7, 5}));
}

TEST_F(SkidmarksTest, AMeshThatShrankAndGrewAgainDrawsEverySegmentWhole) {
  // A strip of 500 points and single points (each its own strip, no segment) fill the ring; more single points
  // overwrite most of the strip, so the mesh shrinks; a new strip overwrites single points and it grows again.
  int last = -1;
  for (int i = 0; i < 500; ++i) last = along(i, last);
  for (int i = 0; i < marks->maxMarks - 500; ++i) along(i, -1);
  const int full = segments();
  for (int i = 0; i < 400; ++i) along(i, -1);
  const int shrunk = segments();
  ASSERT_GT(shrunk, 0);
  ASSERT_LT(shrunk, full);
  last = -1;
  for (int i = 0; i < 300; ++i) last = along(i, last);
  const int drawn = segments();
  ASSERT_GT(drawn, shrunk);
  const rv::Mesh& m = *marks->mesh();
  ASSERT_EQ(m.vertexCount(), 4 * drawn);
  ASSERT_EQ(m.indices.size(), static_cast<std::size_t>(6 * drawn));
  for (int k = 0; k < drawn; ++k) {
    SCOPED_TRACE(k);
    const auto v = static_cast<std::uint32_t>(4 * k);
    const std::vector<std::uint32_t> quad(m.indices.begin() + 6 * k, m.indices.begin() + 6 * k + 6);
    ASSERT_EQ(quad, (std::vector<std::uint32_t>{v, v + 2, v + 1, v + 2, v + 3, v + 1}));
    ASSERT_EQ(m.uvs[v + 1], (rv::Vector2{1.f, 0.f}));
    ASSERT_EQ(m.uvs[v + 2], (rv::Vector2{0.f, 1.f}));
  }
  // The bounds hold every corner and no more.
  rv::Bounds want;
  for (const Vector3& p : m.positions) want.encapsulate(p);
  EXPECT_EQ(m.bounds.min, want.min);
  EXPECT_EQ(m.bounds.max, want.max);
}

TEST_F(SkidmarksTest, TheMarksStayAtTheOriginAndEquipEveryWheelColliderLateInTheirFirstFrame) {
  rv::Engine e;
  rv::GameObject& bike = e.createObject("moto");
  rv::GameObject& wheel = e.createObject("wheelFrontWheelCollider", &bike.transform());
  wheel.addComponent<rv::WheelCollider>();
  rv::GameObject& o = e.createObject("Skidmarks");
  o.transform().setPosition({5.f, 1.f, 0.f});
  auto* s = o.addComponent<Skidmarks>();
  EXPECT_EQ(o.transform().position(), Vector3{});
  ASSERT_TRUE(o.getComponent<rv::MeshFilter>());
  EXPECT_EQ(o.getComponent<rv::MeshFilter>()->mesh, s->mesh());
  EXPECT_FALSE(wheel.getComponent<WheelSkidmarks>());
  e.frame(0.02f);
  auto* w = wheel.getComponent<WheelSkidmarks>();
  ASSERT_TRUE(w);
  EXPECT_TRUE(s->skidmake);
  EXPECT_EQ(w->skidmarks, s);
  EXPECT_EQ(w->skidCaller, &bike);
  EXPECT_EQ(w->wheel_col, wheel.getComponent<rv::WheelCollider>());
  // In the air the bike switches the wheel's marks off: landing starts a new strip.
  w->lastSkidmark = 7;
  w->setEnabled(false);
  EXPECT_EQ(w->lastSkidmark, -1);
}

// A frame that nobody draws leaves the mesh as it was; the engine's preparing of a drawn frame builds it, and only
// while the marks are enabled.
TEST_F(SkidmarksTest, TheMeshIsBuiltWhenAFrameIsDrawnNotEveryFrame) {
  along(1, along(0, -1));
  engine.frame(0.02f);
  EXPECT_EQ(marks->mesh()->vertexCount(), 0) << "an undrawn frame";
  engine.prepareDraw();
  EXPECT_EQ(marks->mesh()->vertexCount(), 4);
  EXPECT_FALSE(marks->updated);

  marks->setEnabled(false);
  along(2, 1);
  engine.prepareDraw();
  EXPECT_EQ(marks->mesh()->vertexCount(), 4) << "disabled marks are not prepared";
  marks->setEnabled(true);
  engine.prepareDraw();
  EXPECT_EQ(marks->mesh()->vertexCount(), 8);
}

TEST(WheelSkidmarksTest, WithoutAMarksObjectInTheSceneAWheelSaysSoAndDrawsNothing) {
  rv::LogCapture log;
  rv::Engine e;
  auto* w = e.createObject("wheel").addComponent<WheelSkidmarks>();
  EXPECT_EQ(w->skidmarks, nullptr);
  EXPECT_NE(log.text().find("No skidmarks object found. Skidmarks will not be drawn"), std::string::npos);
  rv::WheelHit hit;
  hit.sidewaysSlip = 3.f;
  w->skid(hit, {}, 0.02f);
  EXPECT_EQ(w->lastSkidmark, -1);
}

}  // namespace
}  // namespace rivora
