#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "trackcook/TrackCooker.h"
#include "trackcook/TrackGeometry.h"
#include "trackcook/TrackScenery.h"

namespace rivora::trackcook {
namespace {

namespace fs = std::filesystem;

fs::path shippedContentDir() { return fs::path(RIVORA_TEST_FIXTURES_DIR) / ".." / ".." / "content"; }

const LaidOutTracks& shippedLayouts() {
  static const LaidOutTracks tracks = TrackCooker::layOut(shippedContentDir() / "tracks");
  return tracks;
}

const TrackLayout& shippedLayout(const std::string& name) {
  for (const TrackLayout& l : shippedLayouts().layouts)
    if (l.def->name == name) return l;
  ADD_FAILURE() << "no track " << name;
  return shippedLayouts().layouts.front();
}

/// Where a point lies against the main route: arc length, metres right of the centre line, height above the
/// asphalt there.
struct OnRoute {
  double s = 0.0, lateral = 0.0, above = 0.0, halfWidth = 0.0;
};
OnRoute onRoute(const RouteLayout& r, const Vec3& p) {
  OnRoute o;
  o.s = r.line.project(ground(p), o.lateral);
  const CentreSample c = r.line.at(o.s);
  o.halfWidth = c.halfWidth;
  o.above = p.y - CentreLine::surface(c, o.lateral).y;
  return o;
}

// The paint on the asphalt: a circuit has grid boxes only, a street adds dashed lines between its lanes, a drag strip
// has solid lines between its six lanes instead. Paint that sank under the asphalt or floated off it, spilled onto
// the kerbs, lost its dashes or missed a lane would show here.
TEST(TrackPaintTest, EachTrackPaintsItsPatternJustAboveTheAsphalt) {
  const struct {
    const char* track;
    const char* markings;
  } cases[] = {{"Palu", "circuit"}, {"CityTrack", "street"}, {"TrackDragJakarta", "drag"}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.track);
    const TrackLayout& lay = shippedLayout(c.track);
    ASSERT_EQ(lay.def->markings, c.markings);
    std::vector<std::string> errors;
    const TrackScenery sc = TrackScenery::build(lay, errors);
    const TrackModel model = TrackGeometry::build(lay, sc);
    const RouteLayout& r = lay.routes[0];
    const MeshPart& paint = model.markings;
    ASSERT_FALSE(paint.empty());

    const Vec2 forward = headingDir(lay.slotYaw);
    std::vector<int> boxed(lay.slots.size(), 0);
    std::map<long, std::set<long>> lines;  // lateral (half metres) → metres of the lap painted there
    const auto& pos = paint.positions();
    const auto& idx = paint.indices();
    for (std::size_t t = 0; t + 2 < idx.size(); t += 3) {
      const Vec3 a = pos[idx[t]], b = pos[idx[t + 1]], d = pos[idx[t + 2]];
      for (const Vec3& v : {a, b, d}) {
        const OnRoute o = onRoute(r, v);
        EXPECT_GT(o.above, 0.005) << "paint under the asphalt at s " << o.s;
        EXPECT_LT(o.above, 0.07) << "paint floating at s " << o.s;
        EXPECT_LE(std::fabs(o.lateral), o.halfWidth + 1e-6) << "paint off the asphalt at s " << o.s;
      }
      const Vec3 mid = (a + b + d) / 3.0;
      bool grid = false;
      for (std::size_t k = 0; k < lay.slots.size(); ++k) {
        const Vec2 rel = ground(mid) - ground(lay.slots[k]);
        const double along = glm::dot(rel, forward), across = glm::dot(rel, rightOf(forward));
        if (std::fabs(across) < 1.0 && along > -0.5 && along < 2.0) {
          grid = true;
          if (along > 0.9) ++boxed[k];  // the bar across in front of the front wheel
        }
      }
      if (grid) continue;
      double s0 = 1e30, s1 = -1e30, lateral = 0.0;
      for (const Vec3& v : {a, b, d}) {
        const OnRoute o = onRoute(r, v);
        s0 = std::min(s0, o.s);
        s1 = std::max(s1, o.s);
        lateral += o.lateral / 3.0;
      }
      if (s1 - s0 > 0.5 * r.line.length()) std::swap(s0, s1), s1 += r.line.length();  // across the lap's seam
      for (long m = std::lround(std::floor(s0)); m < std::lround(std::ceil(s1)); ++m)
        lines[std::lround(lateral * 2.0)].insert(m);
    }
    // A drag strip's start line marks its slots; elsewhere each slot has its box.
    for (std::size_t k = 0; k < boxed.size(); ++k)
      EXPECT_EQ(boxed[k] > 0, std::string(c.markings) != "drag") << "slot " << k;

    // Neighbouring half-metre bins belong to one line.
    struct Line {
      double lateral;
      std::set<long> metres;
    };
    std::vector<Line> merged;
    for (const auto& [bin, metres] : lines) {
      if (merged.empty() || bin * 0.5 - merged.back().lateral > 0.75) merged.push_back({bin * 0.5, {}});
      merged.back().metres.insert(metres.begin(), metres.end());
    }
    const std::string kind = c.markings;
    if (kind == "circuit") {
      EXPECT_TRUE(merged.empty()) << "a circuit paints only its grid";
    }
    if (kind == "street") {
      ASSERT_FALSE(merged.empty());
      const double hw = r.line[0].halfWidth;
      for (std::size_t i = 0; i < merged.size(); ++i) {
        const double share = static_cast<double>(merged[i].metres.size()) / r.line.length();
        EXPECT_GT(share, 0.25) << "line at " << merged[i].lateral;
        EXPECT_LT(share, 0.5) << "line at " << merged[i].lateral << " is not dashed";
        EXPECT_GT(hw - std::fabs(merged[i].lateral), 2.5) << "a lane narrower than a bike needs";
        if (i > 0) {
          EXPECT_GT(merged[i].lateral - merged[i - 1].lateral, 2.5);
        }
      }
    }
    if (kind == "drag") {
      std::vector<double> slots;
      for (const Vec3& s : lay.slots) slots.push_back(onRoute(r, s).lateral);
      std::sort(slots.begin(), slots.end());
      ASSERT_EQ(merged.size(), slots.size() - 1) << "a line between each two lanes";
      for (std::size_t i = 0; i < merged.size(); ++i) {
        EXPECT_GT(merged[i].lateral, slots[i]);
        EXPECT_LT(merged[i].lateral, slots[i + 1]);
        EXPECT_GE(static_cast<double>(merged[i].metres.size()), r.sFinish - r.sLine)
            << "the line runs from the start to the finish";
      }
    }
  }
}

// Hoardings and street lamps stand behind the barriers of every route (never on a road or its run-off) and face
// the road they line (a lamp's arm reaches towards it); every track that asks for boards gets some, every city track
// its lamps.
TEST(TrackSceneryTest, HoardingsAndLampsStandBehindTheBarriersFacingTheRoad) {
  for (const TrackLayout& lay : shippedLayouts().layouts) {
    SCOPED_TRACE(lay.def->name);
    std::vector<std::string> errors;
    const TrackScenery sc = TrackScenery::build(lay, errors);
    EXPECT_EQ(sc.boards.empty(), !lay.def->scenery.boards);
    EXPECT_EQ(sc.lampPosts.empty(), lay.def->scenery.style != "city");
    std::vector<TrackScenery::Board> standing = sc.boards;
    // A lamp's arm points along +forward at the road, the opposite of a board's face.
    for (const TrackScenery::LampPost& l : sc.lampPosts) standing.push_back({l.foot, l.yaw + 180.0, 0});
    for (const TrackScenery::Board& b : standing) {
      double nearest = 1e30;
      Vec2 towards{0.0, 0.0};
      for (const RouteLayout& r : lay.routes) {
        double lateral = 0.0;
        const double s = r.line.project(ground(b.centre), lateral);
        const int i = r.line.indexAt(s);
        const std::size_t k = static_cast<std::size_t>(i);
        const SideProfile& side = lateral < 0.0 ? r.left[k] : r.right[k];
        const double barrier =
            r.line[i].halfWidth + TrackLayout::edgeWidth + side.runOff + TrackLayout::barrierThickness;
        if (!r.covered[k]) {
          EXPECT_GT(std::fabs(lateral), barrier) << "standing on the road at s " << s;
        }
        if (std::fabs(lateral) < nearest) {
          nearest = std::fabs(lateral);
          towards = glm::normalize(r.line[i].p - ground(b.centre));
        }
      }
      // The printed face looks along −forward.
      EXPECT_GT(glm::dot(-headingDir(b.yaw), towards), 0.95) << "turned away from the road";
    }
  }
}

}  // namespace
}  // namespace rivora::trackcook
