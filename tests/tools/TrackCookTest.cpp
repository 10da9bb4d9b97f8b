#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <complex>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <nlohmann/json.hpp>
#include <set>
#include <string>

#include "GameModule.h"
#include "core/AIWayPointReader.h"
#include "core/TrackCheck.h"
#include "core/TrackData.h"
#include "platform/app/EngineModule.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/Layers.h"
#include "platform/core/Log.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/MeshCollider.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/resources/ComponentRegistry.h"
#include "platform/resources/Mesh.h"
#include "platform/resources/MeshRenderer.h"
#include "platform/resources/Prefab.h"
#include "platform/resources/Resources.h"
#include "support/TempDir.h"
#include "trackcook/ShapeSignature.h"
#include "trackcook/TexturePainter.h"
#include "trackcook/TrackCooker.h"

namespace rivora::trackcook {
namespace {

namespace fs = std::filesystem;

fs::path contentDir() { return fs::path(RIVORA_TEST_FIXTURES_DIR) / ".." / ".." / "content"; }

std::string readFile(const fs::path& file) {
  std::ifstream in(file, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

/// The shipped definitions, laid out once for the whole file (a few hundred milliseconds).
const LaidOutTracks& shipped() {
  static const LaidOutTracks tracks = TrackCooker::layOut(contentDir() / "tracks");
  return tracks;
}

const TrackLayout& layoutOf(const std::string& name) {
  for (const TrackLayout& l : shipped().layouts)
    if (l.def->name == name) return l;
  ADD_FAILURE() << "no track " << name;
  return shipped().layouts.front();
}

/// Metres along the grid's direction of travel from the grid's front slot (positive ahead).
double ahead(const TrackLayout& lay, const Vec3& p, const Vec3& from) {
  return glm::dot(ground(p) - ground(from), headingDir(lay.slotYaw));
}

/// A fresh folder per test, removed when the test ends.
class TempDir : public rv::test::TempDir {
 public:
  TempDir() : rv::test::TempDir("rivora-trackcook") {}
};

TEST(TrackCookTest, EveryModelOfTheCatalogueIsDefinedAndLaysOutCleanly) {
  const LaidOutTracks& t = shipped();
  for (const std::string& e : t.errors) ADD_FAILURE() << e;
  std::set<std::string> defined, wanted;
  for (const TrackDefinition& d : t.definitions) defined.insert(d.name);
  for (const TrackInfo& info : TrackData::allTrack) wanted.insert(info.name);
  EXPECT_EQ(defined, wanted);
  EXPECT_EQ(t.layouts.size(), t.definitions.size());
}

TEST(TrackCookTest, CommittedWayPointsMatchAFreshCook) {
  const fs::path dir = contentDir() / "AIWayPoints";
  std::set<std::string> committed;
  for (const auto& e : fs::directory_iterator(dir))
    if (e.path().extension() == ".txt") committed.insert(e.path().stem().string());
  std::set<std::string> cooked;
  for (const auto& [file, text] : shipped().wayPoints) {
    cooked.insert(file);
    const std::string onDisk = readFile(dir / (file + ".txt"));
    if (onDisk == text) continue;
    // Name the first line that differs, so a stale file is easy to see.
    std::size_t line = 1, i = 0;
    while (i < std::min(onDisk.size(), text.size()) && onDisk[i] == text[i]) line += text[i++] == '\n';
    ADD_FAILURE() << file << ".txt differs from a fresh cook from line " << line
                  << "; after changing a track definition run the build target update_waypoints";
  }
  EXPECT_EQ(committed, cooked) << "content/AIWayPoints holds files the tracks no longer make, or lacks some";
}

TEST(TrackCookTest, TheGameReadsTheCookedLanesBack) {
  rv::LogCapture log;
  for (const TrackLayout& lay : shipped().layouts)
    for (const RouteLayout& r : lay.routes)
      for (const Lane& lane : r.lanes) {
        const AIWayPointReader::Lane read = AIWayPointReader::parse(TrackLayout::wayPointText(lane), lane.file);
        ASSERT_EQ(read.points.size(), lane.points.size()) << lane.file;
        for (std::size_t i = 0; i < read.points.size(); ++i) {
          const Vec3 p = lane.points[i];
          EXPECT_NEAR(read.points[i].x, p.x, 1e-3) << lane.file << " point " << i;
          EXPECT_NEAR(read.points[i].z, p.z, 1e-3) << lane.file << " point " << i;
        }
      }
  EXPECT_EQ(log.count(rv::LogLevel::Warning), 0) << log.text();
  // Every lane file the catalogue names is made by some track.
  for (int id = 0; id < TrackData::trackCount; ++id)
    for (const std::string& file : TrackData::wayPointFiles(id))
      EXPECT_TRUE(shipped().wayPoints.count(file)) << "track " << id << " needs " << file;
}

TEST(TrackCookTest, LanesAreClosedLoopsThatStartJustAheadOfTheGrid) {
  for (const TrackLayout& lay : shipped().layouts) {
    SCOPED_TRACE(lay.def->name);
    const Vec2 f = headingDir(lay.slotYaw);
    for (const RouteLayout& r : lay.routes) {
      for (std::size_t k = 0; k < r.lanes.size(); ++k) {
        const std::vector<Vec3>& pts = r.lanes[k].points;
        SCOPED_TRACE(r.lanes[k].file);
        ASSERT_GE(pts.size(), 100u);
        // On a drag strip lane k belongs to slot k; on a circuit every lane passes the whole grid.
        double front = -1e9, rear = 1e9;
        for (std::size_t s = 0; s < 6; ++s) {
          if (lay.def->isDrag() && s != k) continue;
          front = std::max(front, glm::dot(ground(lay.slots[s]), f));
          rear = std::min(rear, glm::dot(ground(lay.slots[s]), f));
        }
        const double first = glm::dot(ground(pts.front()), f) - front;
        const double last = glm::dot(ground(pts.back()), f) - rear;
        EXPECT_GT(first, 0.0);
        EXPECT_LT(first, 4.0);
        EXPECT_LT(last, 0.0);
        EXPECT_GT(last, -4.0);
        // A bike on the grid faces from the last point to point 0.
        const Vec2 closing = glm::normalize(ground(pts.front()) - ground(pts.back()));
        EXPECT_GT(glm::dot(closing, f), 0.99);
      }
    }
  }
}

TEST(TrackCookTest, ConsecutiveWayPointsAreTwoToFifteenMetresApart) {
  for (const TrackLayout& lay : shipped().layouts)
    for (const RouteLayout& r : lay.routes)
      for (const Lane& lane : r.lanes) {
        const std::size_t n = lane.points.size();
        double shortest = 1e9, longest = 0.0;
        for (std::size_t i = 0; i < n; ++i) {
          const double d = glm::length(lane.points[(i + 1) % n] - lane.points[i]);
          shortest = std::min(shortest, d);
          longest = std::max(longest, d);
        }
        EXPECT_GE(shortest, 2.0) << lane.file;
        EXPECT_LE(longest, 15.0) << lane.file;
      }
}

TEST(TrackCookTest, LapsAndStripsHaveTheirLengths) {
  for (const TrackLayout& lay : shipped().layouts)
    for (const RouteLayout& r : lay.routes) {
      SCOPED_TRACE(r.wayPointName);
      if (lay.def->isDrag()) {
        EXPECT_GE(r.measured.lapLength, 800.0);
        EXPECT_LE(r.measured.lapLength, 1600.0);
        // Run-off past the finish line: the strip runs straight on for at least 100 m.
        EXPECT_GT(lay.def->drag->runOff, 100.0);
        EXPECT_LT(std::fabs(r.line.smoothedCurvature(r.line.indexAt(r.sFinish + 100.0), 10.0)), 1e-6);
      } else {
        EXPECT_GE(r.measured.lapLength, 2000.0);
        EXPECT_LE(r.measured.lapLength, 5000.0);
      }
    }
}

TEST(TrackCookTest, LapVolumesSitInLapOrder) {
  for (const TrackLayout& lay : shipped().layouts) {
    SCOPED_TRACE(lay.def->name);
    std::map<std::string, const TrackBox*> byName;
    for (const TrackBox& b : lay.triggers) byName[b.name] = &b;
    ASSERT_TRUE(byName.count("colliderHalf"));
    ASSERT_TRUE(byName.count("colliderTerminal"));
    EXPECT_EQ(byName.count("tempColliderTerminal"), lay.def->name == "Palu" ? 1u : 0u);
    ASSERT_EQ(lay.timeFlags.size(), 4u);
    for (const RouteLayout& r : lay.routes) {
      // Lap fractions along this route, measured from its finish line.
      auto fraction = [&](const TrackBox& b) {
        double lateral = 0.0;
        const double s = r.line.project(ground(b.centre), lateral);
        EXPECT_LT(std::fabs(lateral), 0.6) << b.name << " is not on route " << r.wayPointName;
        if (lay.def->isDrag()) return (s - r.sLine) / lay.def->drag->stripLength;
        return r.line.wrapS(s - r.sLine) / r.line.length();
      };
      const double half = fraction(*byName["colliderHalf"]);
      if (!lay.def->isDrag()) {
        // Half-way by waypoint count too, the way the race measures progress.
        const std::vector<Vec3>& mid = r.lanes[0].points;
        std::size_t nearest = 0;
        for (std::size_t i = 0; i < mid.size(); ++i)
          if (glm::length(ground(mid[i] - byName["colliderHalf"]->centre)) <
              glm::length(ground(mid[nearest] - byName["colliderHalf"]->centre)))
            nearest = i;
        const double byIndex = static_cast<double>(nearest) / static_cast<double>(mid.size());
        EXPECT_GE(byIndex, 0.35) << r.wayPointName;
        EXPECT_LE(byIndex, 0.65) << r.wayPointName;
      }
      if (lay.def->isDrag()) {
        EXPECT_NEAR(half, 0.5, 0.01);
        EXPECT_NEAR(fraction(*byName["colliderTerminal"]), 1.0, 0.01);
      } else {
        EXPECT_GE(half, 0.35) << r.wayPointName;
        EXPECT_LE(half, 0.65) << r.wayPointName;
        const double line = fraction(*byName["colliderTerminal"]);
        EXPECT_LT(std::min(line, 1.0 - line), 1e-3);
        if (byName.count("tempColliderTerminal")) {
          EXPECT_GT(fraction(*byName["tempColliderTerminal"]), half);
        }
      }
      double previous = 0.0;
      for (std::size_t i = 0; i < 3; ++i) {
        const double f = fraction(lay.timeFlags[i]);
        EXPECT_GT(f, previous) << "timeFlag " << i;
        previous = f;
      }
      const double last = fraction(lay.timeFlags[3]);
      EXPECT_NEAR(lay.def->isDrag() ? last : (last < 0.5 ? last + 1.0 : last), 1.0, 1e-3)
          << "the last flag is the finish";
    }
    // A volume spans the road: wider than the asphalt and both edge strips.
    for (const TrackBox& b : lay.triggers) {
      double lateral = 0.0;
      const double s = lay.routes[0].line.project(ground(b.centre), lateral);
      EXPECT_GE(b.size.x, 2.0 * (lay.routes[0].line.at(s).halfWidth + TrackLayout::edgeWidth)) << b.name;
    }
  }
}

TEST(TrackCookTest, TheDragStripsReturnRoadStaysClearOfTheStripsVolumes) {
  const TrackLayout& lay = layoutOf("TrackDragJakarta");
  const RouteLayout& r = lay.routes[0];
  const double turnStart = r.sLine + lay.def->drag->stripLength + lay.def->drag->runOff;
  const double returnStart = turnStart + kPi * 0.5 * lay.def->drag->returnOffset;
  for (const TrackBox& b : lay.triggers) {
    const Vec2 f = headingDir(b.yaw), side = rightOf(f);
    for (double s = returnStart; s < returnStart + 1300.0; s += 5.0) {
      const Vec2 d = r.line.at(s).p - ground(b.centre);
      const bool inside = std::fabs(glm::dot(d, side)) < 0.5 * b.size.x + r.line.at(s).halfWidth &&
                          std::fabs(glm::dot(d, f)) < 0.5 * b.size.z + 5.0;
      EXPECT_FALSE(inside) << b.name << " reaches the return road " << s << " m round the loop";
    }
  }
}

TEST(TrackCookTest, EachRoutesExtraCollidersShutOnlyTheOtherBranch) {
  const TrackLayout& lay = layoutOf("Surabaya");
  ASSERT_EQ(lay.closures.size(), 2u);
  // How far p lies outside a wall's box in the ground plane (negative inside).
  auto outside = [](const TrackBox& w, const Vec3& p) {
    const Vec2 f = headingDir(w.yaw), d = ground(p) - ground(w.centre);
    return std::max(std::fabs(glm::dot(d, rightOf(f))) - 0.5 * w.size.x, std::fabs(glm::dot(d, f)) - 0.5 * w.size.z);
  };
  for (const Closure& c : lay.closures) {
    SCOPED_TRACE(c.name);
    ASSERT_EQ(c.walls.size(), 2u);
    EXPECT_FALSE(c.arrows.empty());
    const RouteLayout& open = lay.routes[static_cast<std::size_t>(c.route)];
    const RouteLayout& shut = lay.routes[static_cast<std::size_t>(1 - c.route)];
    EXPECT_EQ(c.name, open.extraCollider);
    for (const TrackBox& w : c.walls) {
      double nearestOpen = 1e9;
      for (const Lane& lane : open.lanes)
        for (const Vec3& p : lane.points) nearestOpen = std::min(nearestOpen, outside(w, p));
      EXPECT_GT(nearestOpen, 2.0) << "a wall stands in the way of " << open.wayPointName;
      // Every lane of the other route runs into the wall: some step of it crosses the wall's line within its width.
      const Vec2 f = headingDir(w.yaw);
      for (const Lane& lane : shut.lanes) {
        bool blocked = false;
        for (std::size_t i = 0; i < lane.points.size() && !blocked; ++i) {
          const Vec2 a = ground(lane.points[i]) - ground(w.centre);
          const Vec2 b = ground(lane.points[(i + 1) % lane.points.size()]) - ground(w.centre);
          const double da = glm::dot(a, f), db = glm::dot(b, f);
          if ((da < 0.0) == (db < 0.0)) continue;
          const Vec2 cross = a + (b - a) * (da / (da - db));
          blocked = std::fabs(glm::dot(cross, rightOf(f))) < 0.5 * w.size.x;
        }
        EXPECT_TRUE(blocked) << lane.file << " passes the wall";
      }
    }
  }
}

TEST(TrackCookTest, TheCataloguesPlacementsAreTheCookedOnes) {
  // A literal written to the centimetre matches a fresh cook; anything further off is a stale catalogue.
  constexpr double tolerance = 0.006;
  auto expectNear = [&](const rv::Vector3& literal, const Vec3& cooked, const std::string& what) {
    EXPECT_NEAR(literal.x, cooked.x, tolerance) << what;
    EXPECT_NEAR(literal.y, cooked.y, tolerance) << what;
    EXPECT_NEAR(literal.z, cooked.z, tolerance) << what;
  };
  for (int id = 0; id < TrackData::trackCount; ++id) {
    const TrackInfo& info = TrackData::allTrack[static_cast<std::size_t>(id)];
    SCOPED_TRACE("track " + std::to_string(id) + " (" + info.name + ")");
    const std::vector<TrackPlacement> placed = TrackCooker::placements(layoutOf(info.name));
    auto route = std::find_if(placed.begin(), placed.end(),
                              [&](const TrackPlacement& p) { return p.wayPointName == info.wayPointName; });
    ASSERT_NE(route, placed.end()) << "no route with the lanes " << info.wayPointName;
    expectNear(info.pos, route->pos, "pos");
    expectNear(info.angle, route->angle, "angle");
    expectNear(info.mapPos, route->mapPos, "mapPos");
    expectNear(info.mapAngle, route->mapAngle, "mapAngle");
    expectNear(info.uiCameraPos, route->uiCameraPos, "uiCameraPos");
    expectNear(info.uiCameraAngle, route->uiCameraAngle, "uiCameraAngle");
    for (std::size_t i = 0; i < 6; ++i) {
      expectNear(info.motoPos[i], route->motoPos[i], "motoPos[" + std::to_string(i) + "]");
      expectNear(info.motoAngle[i], route->motoAngle[i], "motoAngle[" + std::to_string(i) + "]");
    }
  }
}

TEST(TrackCookTest, CircuitGridsStaggerFromSlotZeroToThePlayerAtTheBack) {
  for (const TrackLayout& lay : shipped().layouts) {
    if (lay.def->isDrag()) continue;
    SCOPED_TRACE(lay.def->name);
    const Vec3& leader = lay.slots[0];
    for (std::size_t i = 1; i < 6; ++i) EXPECT_LT(ahead(lay, lay.slots[i], leader), 0.0) << "slot " << i;
    for (std::size_t i = 0; i < 5; ++i) EXPECT_GT(ahead(lay, lay.slots[i], lay.slots[5]), 0.0) << "slot " << i;
  }
}

TEST(ShapeSignatureTest, PositionSizeRotationStartDirectionAndMirrorDoNotChangeAShape) {
  std::vector<Vec2> shape;
  for (int i = 0; i < 300; ++i) {
    const double t = 2.0 * kPi * i / 300;
    shape.push_back({std::cos(t) * (3.0 + std::cos(3.0 * t)), std::sin(t) * (2.0 + 0.5 * std::sin(2.0 * t))});
  }
  const ShapeSignature base = ShapeSignature::of(shape);
  std::vector<Vec2> moved;
  for (std::size_t i = 0; i < shape.size(); ++i) {
    const Vec2 p = shape[(i + 77) % shape.size()];  // another start point
    const double c = std::cos(1.1), s = std::sin(1.1);
    moved.push_back(Vec2(c * p.x - s * p.y, s * p.x + c * p.y) * 250.0 + Vec2(-900.0, 40.0));
  }
  std::vector<Vec2> mirrored(moved.rbegin(), moved.rend());
  for (Vec2& p : mirrored) p.x = -p.x;
  // Resampling from another start point shifts the samples by a fraction of their spacing: a trace remains.
  EXPECT_LT(ShapeSignature::distance(base, ShapeSignature::of(moved)), 0.02);
  EXPECT_LT(ShapeSignature::distance(base, ShapeSignature::of(mirrored)), 0.02);
}

TEST(ShapeSignatureTest, DifferentShapesStandApart) {
  auto polygon = [](std::vector<Vec2> corners) { return ShapeSignature::of(corners); };
  std::vector<Vec2> circle, nearlyCircle;
  for (int i = 0; i < 200; ++i) {
    const double t = 2.0 * kPi * i / 200;
    circle.push_back({std::cos(t), std::sin(t)});
    nearlyCircle.push_back({1.04 * std::cos(t), std::sin(t)});
  }
  const ShapeSignature round = ShapeSignature::of(circle);
  EXPECT_LT(ShapeSignature::distance(round, ShapeSignature::of(nearlyCircle)), 0.05);
  const double square = ShapeSignature::distance(round, polygon({{0, 0}, {1, 0}, {1, 1}, {0, 1}}));
  EXPECT_GT(square, 0.11);
  EXPECT_GT(ShapeSignature::distance(polygon({{0, 0}, {1, 0}, {1, 1}, {0, 1}}),
                                     polygon({{0, 0}, {2, 0}, {2, 1}, {1, 1}, {1, 2}, {0, 2}})),
            square);
}

TEST(TrackCookTest, NoTwoCircuitsShareAShape) {
  std::vector<std::pair<std::string, ShapeSignature>> shapes;
  for (const TrackLayout& lay : shipped().layouts)
    if (!lay.def->isDrag())
      for (const RouteLayout& r : lay.routes) shapes.emplace_back(r.wayPointName, ShapeSignature::of(r.line));
  EXPECT_EQ(shapes.size(), 15u);
  for (std::size_t a = 0; a < shapes.size(); ++a)
    for (std::size_t b = a + 1; b < shapes.size(); ++b)
      EXPECT_GE(ShapeSignature::distance(shapes[a].second, shapes[b].second), TrackCooker::minShapeDistance)
          << shapes[a].first << " and " << shapes[b].first;
}

/// Writes a circuit, the road network and a drag strip into a temporary folder once for the tests below.
class CookedTracksTest : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    dir_ = new TempDir;
    result_ = new CookResult(TrackCooker::write(shipped(), dir_->path(), names()));
  }
  static void TearDownTestSuite() {
    delete result_;
    delete dir_;
  }
  static std::vector<std::string> names() { return {"Palu", "Surabaya", "TrackDragJakarta"}; }
  static std::shared_ptr<rv::Mesh> mesh(const std::string& path) {
    const fs::path file = dir_->path() / (path + ".glb");
    return rv::Mesh::loadGlb(readFile(file), file);
  }

  static TempDir* dir_;
  static CookResult* result_;
};
TempDir* CookedTracksTest::dir_ = nullptr;
CookResult* CookedTracksTest::result_ = nullptr;

TEST_F(CookedTracksTest, ModelsLoadWithinTheirTriangleBudgets) {
  for (const std::string& e : result_->errors) ADD_FAILURE() << e;
  for (const std::string& name : names()) {
    SCOPED_TRACE(name);
    const std::string base = "track_indo/" + name;
    int collision = 0;
    for (const char* part : {"_colRoad", "_colSand", "_colGrass", "_colBarrier"})
      if (fs::exists(dir_->path() / (base + part + ".glb"))) {
        const auto m = mesh(base + part);
        ASSERT_TRUE(m) << part;
        collision += m->triangleCount();
      }
    const auto render = mesh(base);
    ASSERT_TRUE(render);
    EXPECT_GT(collision, 1000);
    EXPECT_LE(collision, TrackCooker::collisionBudget);
    EXPECT_LE(render->triangleCount(), TrackCooker::renderBudget);
  }
}

TEST_F(CookedTracksTest, EveryWayPointLiesOnTheRoadCollider) {
  for (const std::string& name : names()) {
    SCOPED_TRACE(name);
    const auto road = mesh("track_indo/" + name + "_colRoad");
    ASSERT_TRUE(road);
    // Bucket the road's triangles on a 10 m grid so each point tests only its neighbours.
    std::map<std::pair<int, int>, std::vector<int>> grid;
    auto cell = [](double v) { return static_cast<int>(std::floor(v / 10.0)); };
    for (int t = 0; t < road->triangleCount(); ++t) {
      double lo[2] = {1e9, 1e9}, hi[2] = {-1e9, -1e9};
      for (int k = 0; k < 3; ++k) {
        const rv::Vector3& p = road->positions[road->indices[static_cast<std::size_t>(t * 3 + k)]];
        lo[0] = std::min(lo[0], double(p.x)), hi[0] = std::max(hi[0], double(p.x));
        lo[1] = std::min(lo[1], double(p.z)), hi[1] = std::max(hi[1], double(p.z));
      }
      for (int x = cell(lo[0]); x <= cell(hi[0]); ++x)
        for (int z = cell(lo[1]); z <= cell(hi[1]); ++z) grid[{x, z}].push_back(t);
    }
    // The height of the road surface under (x, z), from the triangle that covers it; NaN when none does.
    auto heightUnder = [&](double x, double z) {
      auto it = grid.find({cell(x), cell(z)});
      if (it == grid.end()) return std::nan("");
      for (int t : it->second) {
        const rv::Vector3& a = road->positions[road->indices[static_cast<std::size_t>(t * 3)]];
        const rv::Vector3& b = road->positions[road->indices[static_cast<std::size_t>(t * 3 + 1)]];
        const rv::Vector3& c = road->positions[road->indices[static_cast<std::size_t>(t * 3 + 2)]];
        const double d = (b.z - c.z) * (a.x - c.x) + (c.x - b.x) * (a.z - c.z);
        const double u = ((b.z - c.z) * (x - c.x) + (c.x - b.x) * (z - c.z)) / d;
        const double v = ((c.z - a.z) * (x - c.x) + (a.x - c.x) * (z - c.z)) / d;
        if (u >= -1e-6 && v >= -1e-6 && u + v <= 1.0 + 1e-6) return u * a.y + v * b.y + (1.0 - u - v) * c.y;
      }
      return std::nan("");
    };
    const TrackLayout& lay = layoutOf(name);
    for (const RouteLayout& r : lay.routes)
      for (const Lane& lane : r.lanes)
        for (std::size_t i = 0; i < lane.points.size(); ++i) {
          const Vec3& p = lane.points[i];
          const double y = heightUnder(p.x, p.z);
          ASSERT_FALSE(std::isnan(y)) << lane.file << " point " << i << " is off the road";
          // The collider is a chord between cross-sections, up to 6 m apart: it sags a little on crests.
          EXPECT_NEAR(y, p.y, 0.1) << lane.file << " point " << i;
        }
    for (std::size_t i = 0; i < 6; ++i)
      EXPECT_NEAR(heightUnder(lay.slots[i].x, lay.slots[i].z), lay.slots[i].y, 0.01) << "slot " << i;
  }
}

TEST_F(CookedTracksTest, TheSidecarNamesOnlyFilesThatWereWritten) {
  for (const std::string& name : names()) {
    SCOPED_TRACE(name);
    const nlohmann::json j = nlohmann::json::parse(readFile(dir_->path() / "tracks" / (name + ".json")));
    std::vector<std::string> paths{j["files"]["render"].get<std::string>(), j["files"]["treeCard"].get<std::string>(),
                                   j["files"]["timeFlag"].get<std::string>()};
    for (const auto& c : j["files"]["colliders"]) paths.push_back(c["mesh"]);
    for (const auto& r : j["routes"]) paths.push_back(r["miniMap"]["mesh"]);
    for (const auto& e : j["extraColliders"])
      for (const char* k : {"render", "arrows", "collider"}) paths.push_back(e[k]);
    for (const std::string& p : paths) EXPECT_TRUE(fs::exists(dir_->path() / (p + ".glb"))) << p;
    EXPECT_EQ(j["grid"]["motoPos"].size(), 6u);
    EXPECT_EQ(j["timeFlags"].size(), 4u);
  }
  // The road network's two collider sets.
  const nlohmann::json s = nlohmann::json::parse(readFile(dir_->path() / "tracks/Surabaya.json"));
  ASSERT_EQ(s["extraColliders"].size(), 2u);
  EXPECT_EQ(s["extraColliders"][0]["name"], "arrow1Surabaya");
  EXPECT_EQ(s["extraColliders"][1]["name"], "arrow2Surabaya");
}

TEST_F(CookedTracksTest, MinimapsAreScaledUnrotatedCopies) {
  for (const std::string& name : names()) {
    const nlohmann::json j = nlohmann::json::parse(readFile(dir_->path() / "tracks" / (name + ".json")));
    const auto& mp = j["mapPoints"];
    const Vec2 a{mp["mapPoint1"][0].get<double>(), mp["mapPoint1"][2].get<double>()};
    const Vec2 b{mp["mapPoint2"][0].get<double>(), mp["mapPoint2"][2].get<double>()};
    for (const auto& r : j["routes"]) {
      SCOPED_TRACE(r["wayPointName"].get<std::string>());
      const auto& m = r["miniMap"];
      const Vec2 ma{m["miniMapPoint1"][0].get<double>(), m["miniMapPoint1"][2].get<double>()};
      const Vec2 mb{m["miniMapPoint2"][0].get<double>(), m["miniMapPoint2"][2].get<double>()};
      const double k = m["scale"].get<double>();
      EXPECT_NEAR(glm::length(mb - ma) / glm::length(b - a), k, 1e-3 * k);
      // Unrotated: the map's direction between the points is the track's.
      EXPECT_GT(glm::dot(glm::normalize(mb - ma), glm::normalize(b - a)), 0.9999);
      const auto map = mesh(m["mesh"].get<std::string>());
      ASSERT_TRUE(map);
      EXPECT_LE(map->bounds.size().x, 0.62);
      EXPECT_LE(map->bounds.size().z, 0.62);
    }
  }
}

TEST_F(CookedTracksTest, ThePaluPrefabPutsTheRoadUnderEveryWayPointAndNamesItsVolumes) {
  rv::Resources store(dir_->path(), dir_->path());
  rv::ComponentRegistry registry;
  rv::registerEngine(store, registry);
  rivora::registerGameComponents(registry);
  rv::Engine engine;
  engine.setResources(&store);
  rv::LogCapture log;
  const auto prefab = store.load<rv::Prefab>("track_indo/Palu");
  ASSERT_TRUE(prefab) << log.text();
  rv::GameObject* track = prefab->instantiate(engine, registry);
  ASSERT_TRUE(track) << log.text();
  for (int i = 0; i < 3; ++i) engine.frame(0.02f);
  EXPECT_EQ(log.count(rv::LogLevel::Warning), 0) << log.text();

  const rv::GameObject& model = track->transform().find("model")->gameObject();
  ASSERT_TRUE(model.getComponent<rv::MeshRenderer>());
  for (const auto& m : model.getComponent<rv::MeshRenderer>()->materials) EXPECT_TRUE(m && m->mainTexture());

  // Every waypoint of every lane: a ray down from 2 m above meets the asphalt within 3 m.
  const rv::PhysicsWorld& world = engine.activeScene().system<rv::PhysicsWorld>();
  for (const RouteLayout& r : layoutOf("Palu").routes)
    for (const Lane& lane : r.lanes)
      for (std::size_t i = 0; i < lane.points.size(); ++i) {
        const Vec3& p = lane.points[i];
        rv::RaycastHit hit;
        const rv::Vector3 from{float(p.x), float(p.y + 2.0), float(p.z)};
        ASSERT_TRUE(world.raycast(from, {0.f, -1.f, 0.f}, 3.f, 1u << rv::Layers::Road, hit))
            << lane.file << " point " << i;
        EXPECT_EQ(hit.gameObject->tag(), "Road") << lane.file << " point " << i;
      }

  // The volumes the race logic finds by name: lap triggers, zones and the four checkpoints, all triggers.
  std::set<std::string> triggers;
  for (const auto& child : track->transform().children()) {
    const rv::BoxCollider* box = child->gameObject().getComponent<rv::BoxCollider>();
    if (box) {
      EXPECT_TRUE(box->isTrigger()) << child->gameObject().name();
      triggers.insert(child->gameObject().name());
    }
  }
  for (const char* name : {"colliderTerminal", "colliderHalf", "tempColliderTerminal", "colliderShifting",
                           "colliderBrakeStart", "colliderBrakeEnd"})
    EXPECT_TRUE(triggers.count(name)) << name;
  const rv::Transform* flags = track->transform().find("timeFlags");
  ASSERT_TRUE(flags);
  ASSERT_EQ(flags->children().size(), 4u);
  for (const auto& flag : flags->children()) {
    EXPECT_EQ(flag->gameObject().name(), "timeFlag");
    ASSERT_TRUE(flag->gameObject().getComponent<rv::BoxCollider>());
    EXPECT_TRUE(flag->gameObject().getComponent<rv::BoxCollider>()->isTrigger());
    EXPECT_TRUE(flag->find("glare"));
  }
  // The last checkpoint is the finish line.
  const rv::Vector3 last = flags->children().back()->position();
  const rv::Vector3 line = track->transform().find("colliderTerminal")->position();
  EXPECT_LT(std::hypot(last.x - line.x, last.z - line.z), 1.f);
  EXPECT_TRUE(track->transform().find("mapPoint1") && track->transform().find("mapPoint2"));

  const auto map = store.load<rv::Prefab>("miniMap_indo/palu_map");
  ASSERT_TRUE(map);
  rv::GameObject* miniMap = map->instantiate(engine, registry);
  ASSERT_TRUE(miniMap) << log.text();
  EXPECT_EQ(miniMap->layer(), rv::Layers::MiniMap);
  for (const char* point : {"miniMapPoint1", "miniMapPoint2"}) EXPECT_TRUE(miniMap->transform().find(point));
}

/// A copy of the partial cook to spoil, with the skies the partial cook leaves out standing in as empty files.
class CookedCopy : public TempDir {
 public:
  explicit CookedCopy(const fs::path& from) {
    fs::copy(from, path(), fs::copy_options::recursive);
    fs::create_directories(path() / "skyBox");
    for (const char* sky : {"sky_1", "sky_2", "sky_3", "skybox"})
      std::ofstream(path() / "skyBox" / (std::string(sky) + ".png"));
  }
  nlohmann::json sidecar(const std::string& model) const {
    return nlohmann::json::parse(readFile(path() / "tracks" / (model + ".json")));
  }
  void setSidecar(const std::string& model, const nlohmann::json& j) const {
    std::ofstream(path() / "tracks" / (model + ".json")) << j.dump();
  }
  /// Moves waypoint `index` of a lane file `dx` metres along x.
  void shiftWayPoint(const std::string& lane, int index, double dx) const {
    const fs::path file = path() / "AIWayPoints" / (lane + ".txt");
    std::string text = readFile(file);
    std::size_t at = 0;
    for (int line = 0; line <= index; ++line) at = text.find('\n', at) + 1;  // past the count line
    const std::size_t end = text.find(',', at);
    text.replace(at, end - at, std::to_string(std::stod(text.substr(at, end - at)) + dx));
    std::ofstream(file, std::ios::binary) << text;
  }
};

TEST_F(CookedTracksTest, TheContentCheckPassesCookedTracksAndNamesWhatIsMissing) {
  const CookedCopy copy(dir_->path());
  const std::vector<ContentReport> reports = TrackCheck::checkTracks(copy.path(), copy.path());
  ASSERT_EQ(reports.size(), std::size_t(TrackData::trackCount));
  for (int id = 0; id < TrackData::trackCount; ++id) {
    const ContentReport& r = reports[std::size_t(id)];
    const bool cooked = id == 0 || id == 5 || id == 6 || id == 11;
    EXPECT_EQ(r.ok(), cooked) << r.describe();
    if (!cooked) {
      EXPECT_NE(r.describe().find("cook the tracks"), std::string::npos) << r.describe();
    }
  }
  EXPECT_NE(reports[0].summary.find("303 waypoints"), std::string::npos) << reports[0].summary;
  EXPECT_EQ(TrackCheck::tracksVerdict(reports), "tracks: 14 of 18 with problems");
  EXPECT_EQ(TrackCheck::tracksVerdict({reports[0], reports[11]}), "tracks: 2 ok");
}

// The lanes are checked where the game reads them: the cooked folder's copy first, the source content's without one.
TEST_F(CookedTracksTest, TheContentCheckReadsTheLanesTheGameRides) {
  for (const bool cookedLanes : {true, false}) {
    SCOPED_TRACE(cookedLanes ? "cooked lanes" : "source lanes only");
    const CookedCopy cooked(dir_->path());
    const TempDir source;
    fs::copy(cooked.path() / "AIWayPoints", source.path() / "AIWayPoints");
    cooked.shiftWayPoint("MWayPoints", 7, 40.0);
    if (!cookedLanes) {
      fs::remove_all(source.path() / "AIWayPoints");
      fs::rename(cooked.path() / "AIWayPoints", source.path() / "AIWayPoints");
    }
    const ContentReport r = TrackCheck::checkTracks(cooked.path(), source.path())[0];
    EXPECT_NE(r.describe().find("MWayPoints waypoint 7 is not over the road"), std::string::npos) << r.describe();
  }
}

TEST_F(CookedTracksTest, TheContentCheckNamesTheTrackTheObjectAndTheFault) {
  using Json = nlohmann::json;
  const struct {
    const char* what;
    std::function<void(const CookedCopy&)> spoil;
    const char* expected;
  } cases[] = {
      {"a waypoint pushed off the road", [](const CookedCopy& c) { c.shiftWayPoint("MWayPoints", 7, 40.0); },
       "MWayPoints waypoint 7 is not over the road"},
      {"a waypoint pushed into a zigzag", [](const CookedCopy& c) { c.shiftWayPoint("MWayPoints", 7, 8.0); },
       "MWayPoints turns"},
      {"the side lanes swapped",
       [](const CookedCopy& c) {
         fs::rename(c.path() / "AIWayPoints/LWayPoints.txt", c.path() / "AIWayPoints/swap.txt");
         fs::rename(c.path() / "AIWayPoints/RWayPoints.txt", c.path() / "AIWayPoints/LWayPoints.txt");
         fs::rename(c.path() / "AIWayPoints/swap.txt", c.path() / "AIWayPoints/RWayPoints.txt");
       },
       "LWayPoints waypoint 0 lies"},
      {"the minimap out of scale",
       [](const CookedCopy& c) {
         Json j = c.sidecar("Palu");
         Json& point = j["routes"][0]["miniMap"]["miniMapPoint2"];
         point[0] = point[0].get<double>() + 0.1;
         c.setSidecar("Palu", j);
       },
       "miniMapPoint1/2 of palu_map do not match"},
      {"a lane file missing", [](const CookedCopy& c) { fs::remove(c.path() / "AIWayPoints/LWayPoints.txt"); },
       "waypoint file LWayPoints is missing"},
      {"the finish line narrower than the road",
       [](const CookedCopy& c) {
         Json j = c.sidecar("Palu");
         for (Json& t : j["triggers"])
           if (t["name"] == "colliderTerminal") t["size"][0] = 4.0;
         c.setSidecar("Palu", j);
       },
       "colliderTerminal at lap 0.000 is narrower than the road"},
      {"checkpoints out of lap order",
       [](const CookedCopy& c) {
         Json j = c.sidecar("Palu");
         std::swap(j["timeFlags"][1], j["timeFlags"][2]);
         c.setSidecar("Palu", j);
       },
       "checkpoint 2 does not follow checkpoint 1"},
      {"colliderHalf moved to the line",
       [](const CookedCopy& c) {
         Json j = c.sidecar("Palu");
         Json terminal;
         for (const Json& t : j["triggers"])
           if (t["name"] == "colliderTerminal") terminal = t;
         for (Json& t : j["triggers"])
           if (t["name"] == "colliderHalf") t["position"] = terminal["position"];
         c.setSidecar("Palu", j);
       },
       "colliderHalf lies at 0.0 % of the lap by waypoint index"},
      {"the minimap prefab missing",
       [](const CookedCopy& c) { fs::remove(c.path() / "miniMap_indo/palu_map.prefab.json"); },
       "minimap prefab palu_map is missing"},
      // Damage that once crashed the check: each is a problem of the track now.
      {"an empty lane file",
       [](const CookedCopy& c) { std::ofstream(c.path() / "AIWayPoints/MWayPoints.txt", std::ios::binary); },
       "MWayPoints.txt gives 0 points; a lane needs at least 2"},
      {"a count line that is not a number",
       [](const CookedCopy& c) { std::ofstream(c.path() / "AIWayPoints/RWayPoints.txt", std::ios::binary) << "x\n1,2,3\n"; },
       "RWayPoints.txt gives 0 points; a lane needs at least 2"},
      {"a trigger name that is not a string",
       [](const CookedCopy& c) {
         Json j = c.sidecar("Palu");
         j["triggers"][0]["name"] = 5;
         c.setSidecar("Palu", j);
       },
       "Palu.json: /triggers/0/name: expected a string"},
      {"a wrong-typed triangle count",
       [](const CookedCopy& c) {
         Json j = c.sidecar("Palu");
         j["triangles"]["render"] = "many";
         c.setSidecar("Palu", j);
       },
       "Palu.json: /triangles/render: expected a whole number"},
      {"a track point with two numbers",
       [](const CookedCopy& c) {
         Json j = c.sidecar("Palu");
         j["mapPoints"]["mapPoint1"] = Json::array({1.0, 2.0});
         c.setSidecar("Palu", j);
       },
       "Palu.json: /mapPoints/mapPoint1: expected [x, y, z]"},
      {"a minimap point with a word in it",
       [](const CookedCopy& c) {
         Json j = c.sidecar("Palu");
         j["routes"][0]["miniMap"]["miniMapPoint2"][2] = "z";
         c.setSidecar("Palu", j);
       },
       "Palu.json: /routes/0/miniMap/miniMapPoint2/2: expected a number"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    const CookedCopy copy(dir_->path());
    c.spoil(copy);
    rv::LogCapture log;
    const ContentReport r = TrackCheck::checkTracks(copy.path(), copy.path())[0];
    EXPECT_EQ(r.file, "track 0 (Palu)");
    EXPECT_NE(r.describe().find(c.expected), std::string::npos) << r.describe();
  }
}

TEST_F(CookedTracksTest, CookingAgainGivesTheSameBytes) {
  TempDir again;
  const CookResult second = TrackCooker::write(shipped(), again.path(), {"Palu"});
  ASSERT_TRUE(second.ok());
  int compared = 0;
  for (const auto& e : fs::recursive_directory_iterator(again.path())) {
    if (!e.is_regular_file()) continue;
    const fs::path rel = fs::relative(e.path(), again.path());
    EXPECT_EQ(readFile(e.path()), readFile(dir_->path() / rel)) << rel;
    ++compared;
  }
  EXPECT_GT(compared, 10);
  EXPECT_EQ(TexturePainter::texture("water").png(), TexturePainter::texture("water").png());
}

}  // namespace
}  // namespace rivora::trackcook
