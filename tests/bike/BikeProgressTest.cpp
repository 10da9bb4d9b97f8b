#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <string>
#include <vector>

#include "BikeTestRig.h"
#include "bike/BikeControl.h"
#include "core/GlobalData.h"
#include "core/TrackData.h"
#include "platform/core/Log.h"
#include "platform/core/Quaternion.h"
#include "platform/resources/DefaultLoaders.h"
#include "platform/resources/Resources.h"

namespace rivora {
namespace {

using V = rv::Vector3;
namespace fs = std::filesystem;

// A closed lane of 10 points ridden anticlockwise seen from above: up x = 0, across at z = 40, down x = 20 and back
// along z = 0. Point 2 is a 174° kink (not a bend), point 7 a 172° kink (a bend); the four corners are 90°.
const std::vector<V> LANE = {{0, 0, 0},  {0, 0, 10},  {0.524f, 0, 20},      {0, 0, 30},  {0, 0, 40},
                             {20, 0, 40}, {20, 0, 30}, {19.301f, 0, 20}, {20, 0, 10}, {20, 0, 0}};
const std::vector<bool> LANE_BENDS = {true, false, false, false, true, true, false, true, false, true};

constexpr int CIRCUIT = 0;
constexpr int DRAG = 11;

std::vector<V> shifted(float dx) {
  std::vector<V> out = LANE;
  for (V& p : out) p.x += dx;
  return out;
}

// A content folder holding the waypoint files of one circuit and one drag track: file k of a track's list is the
// lane moved 100·k m along x, so each list tells which file it came from.
class BikeProgressTest : public ::testing::Test {
 protected:
  void SetUp() override {
    root_ = fs::temp_directory_path() / ("rivora_bikeprogress_" + std::to_string(::getpid()));
    fs::create_directories(root_ / "AIWayPoints");
    for (int track : {CIRCUIT, DRAG}) {
      const std::size_t files = TrackData::wayPointFiles(track).size();
      for (std::size_t k = 0; k < files; ++k) writeLane(track, k, shifted(100.f * static_cast<float>(k)));
    }
    resources_ = std::make_unique<rv::Resources>(fs::path{}, root_);
    rv::registerDefaultLoaders(*resources_);
    engine_ = std::make_unique<rv::Engine>();
    engine_->setResources(resources_.get());
    savedTrack_ = GlobalData::currentTrackID;
  }
  void TearDown() override {
    engine_.reset();
    resources_.reset();
    GlobalData::currentTrackID = savedTrack_;
    fs::remove_all(root_);
  }

  /// A bike on `track` in start slot `slot`, its lanes loaded.
  biketest::TestBike raceBike(int track = CIRCUIT, int slot = 0, bool ai = false) {
    GlobalData::currentTrackID = track;
    biketest::TestBike b = biketest::testBike(*engine_, [&](BikeControl& c) {
      c.currentMotoID = slot;
      c.isAI = ai;
      c.currentGear = 1;
    });
    b.control->init();
    return b;
  }

  rv::Engine& engine() { return *engine_; }

  /// Lane file `k` of `track`'s list.
  void writeLane(int track, std::size_t k, const std::vector<V>& points) {
    std::ofstream out(root_ / "AIWayPoints" / (TrackData::wayPointFiles(track)[k] + ".txt"));
    out << points.size() << "\n";
    for (const V& p : points) out << p.x << "," << p.y << "," << p.z << "\n";
  }

 private:
  fs::path root_;
  std::unique_ptr<rv::Resources> resources_;
  std::unique_ptr<rv::Engine> engine_;
  int savedTrack_ = 0;
};

void place(biketest::TestBike& b, const V& p, float yaw = 0.f) {
  b.root->transform().setPositionAndRotation(p, rv::Quaternion::euler(0.f, yaw, 0.f));
}

// The progress step of the bike's frame step, for the bike where it now is.
void track(biketest::TestBike& b) {
  b.control->progress.getTarget(b.mainBody->position(), b.control->currentGear, b.control->isAI);
}

// --- loading the lanes -------------------------------------------------------------------------------------------

TEST_F(BikeProgressTest, InitLoadsTheLanesOfTheTrackOrTheSlotsOwnDragLane) {
  const struct {
    int track, slot;
    float middleDx, leftDx, rightDx;
  } cases[] = {
      {CIRCUIT, 3, 0.f, 100.f, 200.f},  // "M", "L", "R" + name, whatever the slot
      {DRAG, 2, 200.f, 200.f, 200.f},   // name + 3 for slot 2, in all three lists
      {DRAG, 0, 0.f, 0.f, 0.f},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE("track " + std::to_string(c.track) + " slot " + std::to_string(c.slot));
    rv::LogCapture log;
    biketest::TestBike b = raceBike(c.track, c.slot, true);
    const BikeControl& bc = *b.control;
    EXPECT_EQ(bc.progress.getMWayPoints(), shifted(c.middleDx));
    EXPECT_EQ(bc.progress.lWayPoints, shifted(c.leftDx));
    EXPECT_EQ(bc.progress.rWayPoints, shifted(c.rightDx));
    EXPECT_EQ(bc.progress.wayPointsCount, 10);
    EXPECT_EQ(bc.progress.isBendRoad, LANE_BENDS);
    EXPECT_EQ(bc.progress.currentTargetCursor, 0);
    EXPECT_EQ(bc.progress.previousTargetCursor, 9);
    EXPECT_FALSE(bc.hasCompleteRace);
    EXPECT_TRUE(bc.originIsAI);
    EXPECT_EQ(log.count(rv::LogLevel::Error), 0) << log.text();
  }
}

TEST_F(BikeProgressTest, ASideLaneOfAnotherLengthIsReportedAndMadeAsLongAsTheMiddleOne) {
  const std::vector<V> left = shifted(100.f), right = shifted(200.f);
  writeLane(CIRCUIT, 1, {left.begin(), left.begin() + 6});  // 4 points short
  std::vector<V> longer = right;
  longer.push_back({0, 0, -10});
  writeLane(CIRCUIT, 2, longer);
  rv::LogCapture log;
  biketest::TestBike b = raceBike(CIRCUIT, 0, true);
  const TrackProgress& p = b.control->progress;
  std::vector<V> completed(left.begin(), left.begin() + 6);
  completed.insert(completed.end(), LANE.begin() + 6, LANE.end());
  EXPECT_EQ(p.lWayPoints, completed) << "the middle lane's points where the side lane has none";
  EXPECT_EQ(p.rWayPoints, right) << "points past the middle lane's are dropped";
  EXPECT_EQ(p.mWayPoints, LANE);
  EXPECT_EQ(log.countContaining("the AI keeps to the middle lane there"), 2) << log.text();
}

TEST_F(BikeProgressTest, ATrackWithoutWaypointFilesLeavesTheBikeWithoutProgressButSafe) {
  rv::LogCapture log;
  biketest::TestBike b = raceBike(5);
  BikeControl& bc = *b.control;
  EXPECT_EQ(bc.progress.wayPointsCount, 0);
  EXPECT_GE(log.count(rv::LogLevel::Error), 1);
  place(b, {0, 0, 25});
  track(b);
  EXPECT_EQ(bc.progress.hasPassedPoint, 0.f);
  bc.currentGear = 4;
  bc.resetAfterCrash();
  EXPECT_EQ(log.countContaining("no waypoint lane to put the bike back on"), 1) << log.text();
  EXPECT_EQ(bc.currentGear, 1);  // still brought to rest
  EXPECT_NEAR(b.root->transform().position().z, 25.f, 1e-4f);
}

// --- progress ----------------------------------------------------------------------------------------------------

struct ProgressStep {
  V pos;
  int gear;
  bool wrongWay;
  int cursor;    // currentTargetCursor after the step
  float passed;  // hasPassedPoint after the step
};

TEST_F(BikeProgressTest, CursorFollowsTheBikeOverWaypointsForwardsBackwardsAndAroundTheEnd) {
  const V ahead{0, 0, 25};  // between waypoints 2 and 3 after a start at the line
  const struct {
    const char* what;
    std::vector<ProgressStep> steps;
  } cases[] = {
      {"on the grid between the last and first waypoint, waypoint 0 is passed first",
       {{{6, 0, 0}, 1, false, 0, 0}, {{3, 0, 0}, 1, false, 1, 1}}},
      {"a waypoint counts as passed 80% of the way to it",
       {{{0, 0, 7.9f}, 1, false, 1, 1}, {{0, 0, 8.1f}, 1, false, 2, 2}}},
      {"three waypoints in one frame", {{ahead, 1, false, 3, 3}}},
      {"a lap wraps the cursor to 0 and the count goes on",
       {{ahead, 1, false, 3, 3},
        {{0, 0, 39}, 1, false, 4, 4},
        {{10, 0, 40.5f}, 1, false, 5, 5},
        {{20.2f, 0, 25}, 1, false, 7, 7},
        {{20, 0, -1}, 1, false, 0, 10},
        {{0, 0, 5}, 1, false, 1, 11}}},
      {"reversing down the lane counts back, past waypoint 0 to the last",
       {{ahead, 1, false, 3, 3},
        {{0, 0, 15}, 0, false, 2, 2},
        {{0, 0, -3}, 0, false, 0, 0},
        {{21, 0, 5}, 0, false, 9, -1}}},
      // Which way the progress is tracked depends on the facing and the gear, not on where the bike went.
      {"facing the track in a forward gear: forwards only", {{ahead, 1, false, 3, 3}, {{0, 0, 15}, 4, false, 3, 3}}},
      {"facing back in reverse: forwards", {{ahead, 1, false, 3, 3}, {{0, 0, 15}, 0, true, 3, 3}}},
      {"facing back in reverse, riding on", {{ahead, 1, false, 3, 3}, {{0, 0, 39}, 0, true, 4, 4}}},
      {"facing back in a forward gear: backwards", {{ahead, 1, false, 3, 3}, {{0, 0, 15}, 1, true, 2, 2}}},
      {"facing back in a forward gear ignores riding on", {{ahead, 1, false, 3, 3}, {{0, 0, 39}, 1, true, 3, 3}}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    biketest::TestBike b = raceBike();
    BikeControl& bc = *b.control;
    for (std::size_t i = 0; i < c.steps.size(); ++i) {
      const ProgressStep& s = c.steps[i];
      place(b, s.pos);
      bc.currentGear = s.gear;
      bc.progress.isWrongDirection = s.wrongWay;
      track(b);
      EXPECT_EQ(bc.progress.currentTargetCursor, s.cursor) << "step " << i;
      EXPECT_EQ(bc.progress.hasPassedPoint, s.passed) << "step " << i;
      EXPECT_EQ(bc.progress.previousTargetCursor, s.cursor == 0 ? 9 : s.cursor - 1) << "step " << i;
    }
  }
}

TEST_F(BikeProgressTest, AnAIBikeRechoosesItsLaneEveryFifthWaypoint) {
  for (bool ai : {false, true}) {
    SCOPED_TRACE(ai ? "AI" : "player");
    biketest::TestBike b = raceBike(CIRCUIT, 0, ai);
    BikeControl& bc = *b.control;
    for (const V& p : {V{0, 0, 25}, V{0, 0, 39}, V{10, 0, 40.5f}, V{20.2f, 0, 25}}) {
      place(b, p);
      track(b);
    }
    ASSERT_EQ(bc.progress.hasPassedPoint, 7.f);
    EXPECT_EQ(bc.progress.changeRoadHasCount, ai ? 2 : 0);
  }
}

// --- wrong way ---------------------------------------------------------------------------------------------------

TEST_F(BikeProgressTest, FacingAgainstTheLegBehindTheCursorIsTheWrongWay) {
  const struct {
    float yaw;
    bool wrong;
  } cases[] = {{0.f, false}, {80.f, false}, {-80.f, false}, {100.f, true}, {-100.f, true}, {180.f, true}};
  for (const auto& c : cases) {
    SCOPED_TRACE("yaw " + std::to_string(c.yaw));
    biketest::TestBike b = raceBike();
    place(b, {0, 0, 5}, c.yaw);  // the leg from waypoint 0 to 1 points along +z
    track(b);
    ASSERT_EQ(b.control->progress.currentTargetCursor, 1);
    EXPECT_EQ(b.control->progress.recogniseDirection(b.mainBody->forward()), c.wrong);
  }
}

TEST_F(BikeProgressTest, TheFrameStepWarnsOnlyThePlayerOfTheWrongWay) {
  biketest::flatGround(engine());
  for (bool ai : {false, true}) {
    SCOPED_TRACE(ai ? "AI" : "player");
    biketest::TestBike b = raceBike(CIRCUIT, 0, ai);
    place(b, {0, 0.5f, 5}, 180.f);
    biketest::frames(engine(), 1);
    EXPECT_EQ(b.control->progress.currentTargetCursor, 1);
    EXPECT_EQ(b.control->progress.isWrongDirection, !ai);
    engine().destroy(b.root);
    biketest::frames(engine(), 1);
  }
}

// --- recovery ----------------------------------------------------------------------------------------------------

TEST_F(BikeProgressTest, ABikePutBackAfterRidingForwardsRestsAboveItsPreviousWaypoint) {
  biketest::TestBike b = raceBike();
  BikeControl& bc = *b.control;
  place(b, {0, 0, 25}, 30.f);
  track(b);
  ASSERT_EQ(bc.progress.currentTargetCursor, 3);
  b.body->setVelocity({3, 1, 20});
  b.body->setAngularVelocity({0.5f, 1, 0});
  bc.currentGear = 4;
  bc.setDriverInput({.steer = 0.5f, .accel = 1.f});
  bc.steer2 = -12.f;
  bc.speed = 60.f;
  bc.curTorque = 120.f;
  bc.motorRPM = 4000.f;
  bc.wantedRPM = 5000.f;
  b.front()->setMotorTorque(300.f);
  b.rear()->setMotorTorque(300.f);

  bc.resetAfterCrash();

  const V pos = b.root->transform().position();
  EXPECT_NEAR(V::distance(pos, LANE[2] + V{0, 0.4f, 0}), 0.f, 1e-4f);
  EXPECT_NEAR(V::distance(bc.progress.tempPos, LANE[2] + V{0, 0.2f, 0}), 0.f, 1e-4f);
  EXPECT_EQ(bc.progress.isoToPreviousDis, 0.f);
  EXPECT_EQ(bc.progress.nextCursor, 4);
  EXPECT_GT(V::dot(b.root->transform().forward(), (LANE[4] - pos).normalized()), 0.9999f);
  EXPECT_EQ(b.body->velocity(), V{});
  EXPECT_EQ(b.body->angularVelocity(), V{});
  EXPECT_EQ(bc.currentGear, 1);
  const BikeInput& in = bc.driverInput();
  EXPECT_TRUE(in.brake);
  for (float v : {in.accel, in.steer, bc.steer2, bc.speed, bc.curTorque, bc.motorRPM, bc.wantedRPM}) EXPECT_EQ(v, 0.f);
  for (rv::WheelCollider* w : {b.front(), b.rear()}) {
    EXPECT_EQ(w->motorTorque(), 0.f);
    EXPECT_EQ(w->brakeTorque(), 16000.f);
  }
  EXPECT_EQ(b.body->centerOfMass(), (V{0, -0.25f, 0}));
}

TEST_F(BikeProgressTest, RecoveryPointAlongTheLegAndHeading) {
  const struct {
    const char* what;
    std::function<void(biketest::TestBike&)> ride;
    V landing;  // where the bike's root ends up
    int facing;  // the waypoint it looks at
  } cases[] = {
      {"on the last leg it faces waypoint 0",
       [](biketest::TestBike& b) {
         place(b, {20, 0, 5});
         b.control->progress.currentTargetCursor = 9;
         track(b);
       },
       {20, 0.4f, 10}, 0},
      {"after reversing it goes back to the waypoint behind the new cursor",
       [](biketest::TestBike& b) {
         for (const V& p : {V{0, 0, 25}, V{0, 0, 15}}) {
           place(b, p);
           b.control->currentGear = p.z > 20.f ? 1 : 0;
           track(b);
         }
       },
       {0, 0.4f, 10}, 3},
      {"a remembered offset along the leg, 4 of 10 m",
       [](biketest::TestBike& b) {
         place(b, {0, 0, 5});
         b.control->progress.currentTargetCursor = 1;
         track(b);
         b.control->progress.previousToMotodirection = {0, -4};
       },
       {0, 0.4f, 4}, 2},
      {"an offset longer than the leg stops at the waypoint ahead",
       [](biketest::TestBike& b) {
         place(b, {0, 0, 5});
         b.control->progress.currentTargetCursor = 1;
         track(b);
         b.control->progress.previousToMotodirection = {0, -30};
       },
       {0, 0.4f, 10}, 2},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    biketest::TestBike b = raceBike();
    c.ride(b);
    b.control->resetAfterCrash();
    const V pos = b.root->transform().position();
    EXPECT_NEAR(V::distance(pos, c.landing), 0.f, 1e-3f) << pos.x << " " << pos.y << " " << pos.z;
    EXPECT_GT(V::dot(b.root->transform().forward(), (LANE[static_cast<std::size_t>(c.facing)] - pos).normalized()),
              0.9999f);
  }
}

}  // namespace
}  // namespace rivora
