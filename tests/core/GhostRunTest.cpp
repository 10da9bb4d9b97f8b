#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "core/GhostRun.h"

namespace rivora {
namespace {

// A bike riding a wide curve with a lean that comes and goes, a wheelie and one tumble (a sudden large turn).
GhostRun::Pose poseAt(int step) {
  const float t = static_cast<float>(step) * 0.02f;
  GhostRun::Pose p;
  p.position = {120.f * std::sin(t * 0.3f) - 3000.f, 2.f + 0.5f * std::sin(t), 120.f * std::cos(t * 0.3f) + 2500.f};
  p.rotation = rv::Quaternion::euler(step == 300 ? 170.f : 0.f, t * 17.19f, 0.f);
  p.body = rv::Quaternion::euler(-15.f * std::max(0.f, std::sin(t * 2.f)), 0.f, 30.f * std::sin(t * 0.7f));
  return p;
}

float angleBetween(const rv::Quaternion& a, const rv::Quaternion& b) {
  const float dot = std::fabs(a.x * b.x + a.y * b.y + a.z * b.z + a.w * b.w);
  return 2.f * std::acos(std::min(1.f, dot));  // radians
}

GhostRun recordedRun(int steps) {
  GhostRun run;
  run.track = 7;
  run.rule = "timetrial-3";
  run.bike = 4;
  run.raceTime = 123.25f;
  run.replay = "race-000012.rvreplay";
  run.splits = {{GhostRun::Split::Kind::Checkpoint, 20.5f}, {GhostRun::Split::Kind::LapLine, 41.f}};
  run.reserveSteps(static_cast<std::size_t>(steps));
  for (int s = 0; s < steps; ++s) EXPECT_TRUE(run.append(poseAt(s)));
  return run;
}

TEST(GhostRun, ARecordedRunComesBackFromItsBytesWithinTwoMillimetresAndAMilliradian) {
  const GhostRun run = recordedRun(2000);
  std::string error;
  const std::optional<GhostRun> back = GhostRun::decode(run.encode(), error);
  ASSERT_TRUE(back) << error;
  EXPECT_EQ(back->track, 7);
  EXPECT_EQ(back->rule, "timetrial-3");
  EXPECT_EQ(back->bike, 4);
  EXPECT_FLOAT_EQ(back->raceTime, 123.25f);
  EXPECT_EQ(back->replay, "race-000012.rvreplay") << "the ghost names the record's replay";
  EXPECT_EQ(back->splits, run.splits);
  const std::vector<GhostRun::Pose> poses = back->decodePoses();
  ASSERT_EQ(poses.size(), 2000u);
  for (int s = 0; s < 2000; ++s) {
    const GhostRun::Pose want = poseAt(s);
    const auto& got = poses[static_cast<std::size_t>(s)];
    // Half a millimetre on each axis, and the float's own rounding this far out.
    ASSERT_LE(rv::Vector3::distance(got.position, want.position), 0.002f) << "step " << s;
    ASSERT_LE(angleBetween(got.rotation, want.rotation), 1e-3f) << "step " << s;
    ASSERT_LE(angleBetween(got.body, want.body), 1e-3f) << "step " << s;
  }
  // A smooth ride costs a few bytes a step.
  EXPECT_LT(run.poseBytes().size(), 2000u * 12u);
}

TEST(GhostRun, RecordingWithinTheReservedRoomAllocatesNothingAndStopsAtTheLongestRun) {
  GhostRun run;
  run.reserveSteps(500);
  const char* const buffer = run.poseBytes().data();
  for (int s = 0; s < 500; ++s) run.append(poseAt(s));
  EXPECT_EQ(run.poseBytes().data(), buffer) << "the reserved buffer was enough";

  // A position that is no number is kept as the origin rather than as whatever the conversion makes of it.
  GhostRun odd;
  odd.append({{std::nanf(""), 1.f, INFINITY}, {}, {}});
  const auto oddPoses = odd.decodePoses();
  ASSERT_EQ(oddPoses.size(), 1u);
  EXPECT_EQ(oddPoses[0].position.x, 0.f);
  EXPECT_EQ(oddPoses[0].position.y, 1.f);
  EXPECT_EQ(oddPoses[0].position.z, 0.f);

  GhostRun longRun;
  for (std::size_t s = 0; s < GhostRun::maxSteps; ++s) ASSERT_TRUE(longRun.append(poseAt(static_cast<int>(s % 100))));
  EXPECT_FALSE(longRun.append(poseAt(0)));
  EXPECT_TRUE(longRun.overflowed());
  EXPECT_EQ(longRun.steps(), GhostRun::maxSteps);
}

TEST(GhostRun, DamagedOrForeignBytesAreRefusedWithAReason) {
  const std::string good = recordedRun(50).encode();
  struct Case {
    const char* what;
    std::string bytes;
    const char* reason;
  };
  std::string otherVersion = good;
  otherVersion[7] = 1;
  std::string hugeSteps = good;
  std::string runsOn = good + "x";
  std::string badKind = good;
  // The first split's kind follows the header: magic, version, track, rule, bike, time, replay, split count.
  const std::size_t kindAt =
      7 + 2 + 1 + 1 + std::string("timetrial-3").size() + 1 + 4 + 1 + std::string("race-000012.rvreplay").size() + 1;
  badKind[kindAt] = 9;
  const Case cases[] = {
      {"empty", "", "not a ghost file"},
      {"another format", "RVPREFS\x01\x00", "not a ghost file"},
      {"another version", otherVersion, "version 1"},
      {"cut in the header", good.substr(0, 14), "header"},
      {"cut in the poses", good.substr(0, good.size() - 3), "poses"},
      {"bytes after the poses", runsOn, "poses"},
      {"a split of no kind", badKind, "split"},
  };
  for (const Case& c : cases) {
    std::string error;
    EXPECT_FALSE(GhostRun::decode(c.bytes, error)) << c.what;
    EXPECT_NE(error.find(c.reason), std::string::npos) << c.what << ": " << error;
  }
}

}  // namespace
}  // namespace rivora
