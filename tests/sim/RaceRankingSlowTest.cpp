// The race's positions against the true order along the track: every bike's distance travelled along the middle
// lane, measured here on its own from where the bikes are, frame by frame.
#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <cstdio>
#include <string>
#include <vector>

#include "bike/BikeControl.h"
#include "core/LaneWalker.h"
#include "platform/core/Transform.h"
#include "race/GameController.h"
#include "sim/RaceSim.h"
#include "support/GameApplication.h"
#include "support/TempDir.h"

namespace rivora {
namespace {

// Distance travelled along a closed lane, m: the bike's projection onto the lane, followed from leg to leg (a few
// legs either side of the last one, so a lane that passes near itself elsewhere does not capture it).
class LaneOdometer {
 public:
  explicit LaneOdometer(const std::vector<rv::Vector3>& lane) : lane_(lane) {
    for (std::size_t k = 0; k < lane_.size(); ++k) {
      start_.push_back(length_);
      length_ += legLength(static_cast<int>(k));
    }
  }
  /// The first reading: the leg nearest to `p` of the whole lane, taken as before the start line when it is one of
  /// the last legs (a start grid stands just before waypoint 0).
  void start(const rv::Vector3& p) {
    leg_ = nearestLeg(p, 0, static_cast<int>(lane_.size()));
    const float at = arcAt(leg_, p);
    travelled_ = at > 0.5f * length_ ? at - length_ : at;
    lastArc_ = at;
  }
  void update(const rv::Vector3& p) {
    leg_ = nearestLeg(p, leg_ - 3, 7);
    const float at = arcAt(leg_, p);
    float d = at - lastArc_;
    if (d > 0.5f * length_) d -= length_;
    if (d < -0.5f * length_) d += length_;
    travelled_ += d;
    lastArc_ = at;
  }
  float travelled() const { return travelled_; }

 private:
  int wrap(int k) const {
    const int n = static_cast<int>(lane_.size());
    return ((k % n) + n) % n;
  }
  float legLength(int k) const {
    const rv::Vector3 a = lane_[static_cast<std::size_t>(k)], b = lane_[static_cast<std::size_t>(wrap(k + 1))];
    return std::hypot(b.x - a.x, b.z - a.z);
  }
  // Position of p along leg k, 0..1, and its squared ground distance from the leg.
  float along(int k, const rv::Vector3& p, float& d2) const {
    const rv::Vector3 a = lane_[static_cast<std::size_t>(k)], b = lane_[static_cast<std::size_t>(wrap(k + 1))];
    const float abx = b.x - a.x, abz = b.z - a.z, len2 = abx * abx + abz * abz;
    float t = len2 > 0.f ? ((p.x - a.x) * abx + (p.z - a.z) * abz) / len2 : 0.f;
    t = std::fmin(1.f, std::fmax(0.f, t));
    const float dx = a.x + abx * t - p.x, dz = a.z + abz * t - p.z;
    d2 = dx * dx + dz * dz;
    return t;
  }
  int nearestLeg(const rv::Vector3& p, int from, int count) const {
    int best = wrap(from);
    float bestD2 = 1e30f;
    for (int i = 0; i < count; ++i) {
      const int k = wrap(from + i);
      float d2 = 0.f;
      along(k, p, d2);
      if (d2 < bestD2) {
        bestD2 = d2;
        best = k;
      }
    }
    return best;
  }
  float arcAt(int k, const rv::Vector3& p) const {
    float d2 = 0.f;
    return start_[static_cast<std::size_t>(k)] + along(k, p, d2) * legLength(k);
  }

  const std::vector<rv::Vector3>& lane_;
  std::vector<float> start_;
  float length_ = 0.f;
  int leg_ = 0;
  float travelled_ = 0.f;
  float lastArc_ = 0.f;
};

struct Mismatch {
  double at = 0.0;
  int bike = -1;
  int shown = 0, truth = 0;
  float gap = 0.f;  // m to the nearest bike that the shown place puts on the wrong side
  bool racing = false;
  float points = 0.f, travelled = 0.f;
};

// Runs the race and compares the race's ranks with the order of the lane distances every frame from the countdown
// on; a pair of bikes closer than `slack` m along the lane may be in either order (the ranks are those of the
// frame's start, and a leg's chord is not the lane's curve).
std::vector<Mismatch> mismatches(const std::vector<std::string>& args, float slack, double seconds) {
  rv::test::TempDir save("rivora-ranking");
  std::unique_ptr<rv::Application> app = test::gameApplication(save.path(), 21);
  std::string error;
  auto options = RaceSim::parse(args, error);
  EXPECT_TRUE(options) << error;
  if (!options) return {};
  RaceSim sim(*app, *options);
  sim.begin();
  std::vector<LaneOdometer> odo;
  std::vector<Mismatch> out;
  double t = 0.0;
  for (int f = 0; f < 200000 && t < seconds && !sim.completed(); ++f) {
    sim.frame();
    GameController* gc = GameController::instance;
    if (!gc || !gc->motoCtrl[5] || gc->motoCtrl[5]->progress.mWayPoints.empty()) continue;
    auto pos = [gc](std::size_t i) {
      const BikeControl* c = gc->motoCtrl[i];
      return c->bikeSetting.MainBody ? c->bikeSetting.MainBody->position() : c->transform().position();
    };
    if (odo.empty()) {
      for (std::size_t i = 0; i < 6; ++i) {
        odo.emplace_back(gc->motoCtrl[i]->progress.mWayPoints);
        odo.back().start(pos(i));
      }
      continue;
    }
    t = sim.simSeconds();
    std::array<float, 6> d{};
    for (std::size_t i = 0; i < 6; ++i) {
      odo[i].update(pos(i));
      d[i] = odo[i].travelled();
    }
    for (std::size_t i = 0; i < 6; ++i) {
      if (gc->motoCtrl[i]->crash) continue;
      int truth = 1;
      float gap = 1e9f;
      for (std::size_t j = 0; j < 6; ++j)
        if (j != i && d[j] > d[i] + slack) ++truth;
      // The shown place is wrong when it puts the bike ahead of one clearly ahead, or behind one clearly behind.
      bool wrong = false;
      for (std::size_t j = 0; j < 6; ++j) {
        if (j == i) continue;
        if (gc->rank[i] < gc->rank[j] && d[j] > d[i] + slack) wrong = true, gap = std::fmin(gap, d[j] - d[i]);
        if (gc->rank[i] > gc->rank[j] && d[i] > d[j] + slack) wrong = true, gap = std::fmin(gap, d[i] - d[j]);
      }
      if (wrong)
        out.push_back({t, static_cast<int>(i), gc->rank[i], truth, gap, gc->startRace,
                       gc->motoCtrl[i]->progress.hasPassedPoint, d[i]});
    }
  }
  return out;
}

// Within a bike length, on the Palu circuit, the city circuit of track 9, a drag strip and two more circuits.
TEST(RaceRankingSlow, PositionsFollowTheOrderAlongTheTrack) {
  struct Case {
    std::vector<std::string> args;
    double seconds;
  };
  const Case cases[] = {{{"--track", "0", "--method", "normal", "--laps", "1"}, 200.0},
                        {{"--track", "9", "--method", "normal", "--laps", "1"}, 200.0},
                        {{"--track", "11"}, 60.0},
                        {{"--track", "5", "--method", "normal", "--laps", "1"}, 200.0},
                        {{"--track", "13", "--method", "normal", "--laps", "1"}, 250.0}};
  for (const Case& c : cases) {
    const std::vector<Mismatch> m = mismatches(c.args, 2.5f, c.seconds);
    std::string what;
    int printed = 0;
    double lastAt = -10.0;
    for (std::size_t k = 0; k < m.size() && printed < 30; ++k) {
      if (m[k].at - lastAt < 1.0 && m[k].at != lastAt) continue;
      lastAt = m[k].at;
      ++printed;
      char line[200];
      std::snprintf(line, sizeof line, "  %.2f s%s: bike %d shown %d, true %d (%.1f m) points %.2f lane %.1f m\n",
                    m[k].at, m[k].racing ? "" : " (countdown)", m[k].bike, m[k].shown, m[k].truth, m[k].gap,
                    m[k].points, m[k].travelled);
      what += line;
    }
    EXPECT_TRUE(m.empty()) << c.args[1] << ": " << m.size() << " frames with a place out of order\n" << what;
  }
}

}  // namespace
}  // namespace rivora
