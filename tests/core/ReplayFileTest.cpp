// The replay file: what it writes it reads back bit for bit, small; anything else is refused with a reason.
#include <gtest/gtest.h>

#include <cmath>
#include <fstream>
#include <nlohmann/json.hpp>
#include <string>

#include "core/ReplayFile.h"
#include "core/ReplaySeal.h"
#include "platform/prefs/PrefsFiles.h"
#include "support/TempDir.h"

namespace rivora {
namespace {

// A three-lap race's worth of frames as a window gives them: frame times that wobble around 16.7 ms, steering
// that moves every step, throttle that rarely changes.
ReplayFile sampleReplay(std::size_t frames = 9000) {
  // The digest and the all-ones state hash need more than the 53 bits a double holds exactly, so a
  // header that passed its 64-bit values through floating point would fail the round trip.
  ReplayFile r;
  r.header.gameVersion = "1.2.3";
  r.header.contentDigest = 0x0123456789abcdefull;
  r.header.track = 5;
  r.header.level = 12;
  r.header.method = 2;
  r.header.laps = 3;
  r.header.bike = 4;
  r.header.bikeLevel = 3;
  r.header.paint = 2;
  r.header.seed = 21;
  r.header.randomState = {1u, 2u, 0xFFFFFFFFu, 4u};
  r.header.playerName = "Budi";
  r.header.date = "2027-01-04 10:00:00";
  r.header.completed = true;
  r.header.levelTime = 151.25f;
  r.header.playerTime = 150.5;
  r.header.playerRank = 2;
  r.header.bestLap = 49.75;
  r.header.stateHashes = {0xdeadbeefull, 0xffffffffffffffffull, 0};
  // The buffers do not grow while recording, so they are reserved first. No frame here reaches
  // 0.02 s, so there are fewer steps than frames and twice the frame count is ample.
  r.frames.reserve(frames, frames * 2);
  double accumulator = 0.0;
  for (std::size_t f = 0; f < frames; ++f) {
    // Every seventh frame takes about 18.7 ms, every fifth 15.7 ms, and one that is both 17.7 ms;
    // the others take 16.7 ms.
    const float dt = 1.f / 60.f + 0.002f * static_cast<float>(f % 7 == 0) - 0.001f * static_cast<float>(f % 5 == 0);
    // Frames 101 to 129 have a time scale of zero. The accumulator below ignores the scale, so
    // steps go on being recorded in them.
    EXPECT_TRUE(r.frames.addFrame(dt, f > 100 && f < 130 ? 0.f : 1.f));
    if (f == 1234) r.frames.markEvent(ReplayFrames::resetEvent);
    accumulator += dt;
    // Steps belong to the frame added last, so addFrame has to come first. Frame 0 brings 17.7 ms
    // and gets no step; frame 1 brings the sum to 34.3 ms, which gives one step and carries 14.3
    // ms over.
    while (accumulator >= 0.02) {
      accumulator -= 0.02;
      const std::size_t s = r.frames.stepCount();
      const float steer = std::sin(static_cast<float>(s) * 0.01f) * 0.6f;
      // In each run of 800 steps the first 700 are at full throttle and the last 100 at -0.5 with
      // the brake bit set.
      const float accel = s % 800 < 700 ? 1.f : -0.5f;
      const auto buttons = static_cast<std::uint8_t>(s % 800 >= 700 ? ReplayStep::brakeBit : 0);
      EXPECT_TRUE(r.frames.addStep({steer, accel, buttons}));
    }
  }
  // Taken from the recorded frames once the loop is done, so that the header agrees with the steps
  // that follow it.
  r.header.fixedSteps = static_cast<long>(r.frames.stepCount());
  return r;
}

TEST(ReplayFile, WhatItEncodesItDecodesBitForBitAndSmall) {
  const ReplayFile r = sampleReplay();
  const std::string bytes = ReplayFile::encode(r);
  const ReplayFile::Read back = ReplayFile::decode(bytes);
  ASSERT_TRUE(back.replay) << back.error;
  EXPECT_TRUE(back.replay->frames == r.frames);
  EXPECT_EQ(back.replay->header.toJson(), r.header.toJson());
  // 150 s of frames and 7500 steps of moving steering: tens of kilobytes, not the ~130 kB they take raw.
  EXPECT_LT(bytes.size(), 60'000u) << bytes.size();
}

TEST(ReplayFile, RefusesWhatIsNotAWholeReplay) {
  const std::string good = ReplayFile::encode(sampleReplay(300));
  struct Case {
    const char* what;
    std::string bytes;
  };
  std::string otherFormat = good;
  // Byte 8 carries the format number, which the message has to name. This file is therefore
  // checked apart from the loop, where any reason will do.
  otherFormat[8] = 2;
  std::string extra = good + "x";
  // The cuts and the extra byte all start from a good file, so each is refused for its length and
  // not for some other damage.
  std::vector<Case> cases = {
      {"empty", ""},
      {"another file", "RVPREFS\x01 something else"},
      {"cut inside the header", good.substr(0, 40)},
      {"cut inside the steps", good.substr(0, good.size() - 3)},
      {"bytes after the end", extra},
  };
  for (const Case& c : cases) {
    const ReplayFile::Read r = ReplayFile::decode(c.bytes);
    EXPECT_FALSE(r.replay) << c.what;
    EXPECT_FALSE(r.error.empty()) << c.what;
  }
  const ReplayFile::Read other = ReplayFile::decode(otherFormat);
  EXPECT_FALSE(other.replay);
  EXPECT_NE(other.error.find("format 2"), std::string::npos) << other.error;
}

TEST(ReplayFile, RefusesFramesThatCannotBeAFrame) {
  struct Case {
    const char* what;
    float seconds, timeScale, steer;
  };
  const Case cases[] = {{"negative frame time", -0.01f, 1.f, 0.f},
                        {"frame time not a number", std::nanf(""), 1.f, 0.f},
                        {"steering beyond full lock", 0.02f, 1.f, 1.5f},
                        {"time scale infinite", 0.02f, INFINITY, 0.f}};
  for (const Case& c : cases) {
    ReplayFile r = sampleReplay(10);
    // Ten frames give eight steps, so the indices below exist; step 2 happens to fall in frame 3.
    // Each case changes one of the three values and leaves the other two at valid ones.
    std::vector<float> seconds(r.frames.secondsColumn()), scale(r.frames.timeScaleColumn());
    std::vector<ReplayStep> steps(r.frames.inputColumn());
    seconds[3] = c.seconds;
    scale[3] = c.timeScale;
    steps[2].steer = c.steer;
    // The columns still fit together in length, so assign takes them. Refusing the values
    // themselves is up to decode, which must not trust what a file holds.
    ASSERT_TRUE(r.frames.assign(seconds, scale, r.frames.stepsColumn(), r.frames.eventsColumn(), steps));
    EXPECT_FALSE(ReplayFile::decode(ReplayFile::encode(r)).replay) << c.what;
  }
}

TEST(ReplayFile, ASealedFileOpensWithItsFolderKeyAndATamperedOneDoesNot) {
  rv::test::TempDir dir("rivora-replay");
  const std::filesystem::path file = dir / "race-000001.rvreplay";
  std::string error;
  ASSERT_TRUE(ReplayFile::write(file, sampleReplay(500), error)) << error;
  // The first write into a folder also leaves a key there, which reading needs. The temporary file
  // must be gone once the write has succeeded.
  EXPECT_TRUE(rv::PrefsFiles::exists(dir / ReplaySeal::keyName));
  EXPECT_FALSE(rv::PrefsFiles::exists(dir / "race-000001.rvreplay.tmp"));
  const ReplayFile::Read good = ReplayFile::read(file);
  ASSERT_TRUE(good.replay) << good.error;
  // sampleReplay uses no chance and no clock, so calling it again gives the same frames to compare
  // with.
  EXPECT_TRUE(good.replay->frames == sampleReplay(500).frames);

  // One bit changed anywhere in the file breaks its seal.
  std::string bytes = *rv::PrefsFiles::read(file, error);
  bytes[bytes.size() / 2] ^= 0x10;
  // PrefsFiles writes the bytes as they are, without sealing them again, so the old seal now
  // stands over changed content.
  ASSERT_TRUE(rv::PrefsFiles::write(file, bytes, false, error));
  const ReplayFile::Read bad = ReplayFile::read(file);
  EXPECT_FALSE(bad.replay);
  EXPECT_TRUE(bad.damaged);
  EXPECT_NE(bad.error.find("altered"), std::string::npos) << bad.error;

  // A file copied into another folder is not opened with a key made there.
  rv::test::TempDir other("rivora-replay");
  ASSERT_TRUE(ReplayFile::write(other / "race-000001.rvreplay", sampleReplay(5), error));
  std::filesystem::copy_file(dir / "race-000001.rvreplay", other / "copied.rvreplay");
  EXPECT_FALSE(ReplayFile::read(other / "copied.rvreplay").replay);
  // A file that is not there is an error but not damage, so a caller can tell it from an altered
  // one.
  EXPECT_FALSE(ReplayFile::read(dir / "missing.rvreplay").damaged);
}

// A write killed half way has only touched its temporary file: the replay there before reads as it was, and the
// next write goes through.
TEST(ReplayFile, AWriteKilledHalfWayLeavesThePreviousReplay) {
  rv::test::TempDir dir("rivora-replay");
  const std::filesystem::path file = dir / "race-000001.rvreplay";
  std::string error;
  ASSERT_TRUE(ReplayFile::write(file, sampleReplay(200), error)) << error;
  const std::string sealed = *rv::PrefsFiles::read(file, error);
  // Half of a sealed file under the .tmp name is what an interrupted write leaves behind. The next
  // write has to replace it and not stumble over it.
  ASSERT_TRUE(rv::PrefsFiles::write(rv::PrefsFiles::withSuffix(file, ".tmp"), sealed.substr(0, sealed.size() / 2), false,
                                    error));
  const ReplayFile::Read before = ReplayFile::read(file);
  ASSERT_TRUE(before.replay) << before.error;
  // The two replays differ in length, 200 and 300 frames, so the count tells which one was read.
  EXPECT_EQ(before.replay->frames.frameCount(), 200u);
  ASSERT_TRUE(ReplayFile::write(file, sampleReplay(300), error)) << error;
  const ReplayFile::Read after = ReplayFile::read(file);
  ASSERT_TRUE(after.replay) << after.error;
  EXPECT_EQ(after.replay->frames.frameCount(), 300u);
}

// An empty result means the replay may be used. The version case names both the recorded and the
// running version, and the content case keeps the version equal so that the digest alone decides.
TEST(ReplayFile, AReplayOfAnotherVersionOrContentIsRefusedByName) {
  ReplayHeader h = sampleReplay(1).header;
  EXPECT_FALSE(ReplayFile::refusal(h, "1.2.3", 0x0123456789abcdefull));
  const std::optional<std::string> version = ReplayFile::refusal(h, "1.2.4", 0x0123456789abcdefull);
  ASSERT_TRUE(version);
  EXPECT_NE(version->find("1.2.3"), std::string::npos);
  EXPECT_NE(version->find("1.2.4"), std::string::npos);
  const std::optional<std::string> content = ReplayFile::refusal(h, "1.2.3", 1);
  ASSERT_TRUE(content);
  EXPECT_NE(content->find("content"), std::string::npos);
}

TEST(ReplayFrames, RecordingStopsAtItsBuffersInsteadOfGrowing) {
  ReplayFrames f;
  // Room for two frames and three steps. The step limit holds for the whole recording, not per
  // frame: two steps in the first frame and one in the second use it up.
  f.reserve(2, 3);
  EXPECT_FALSE(f.addStep({})) << "a step needs a frame";
  f.clear();
  f.reserve(2, 3);
  ASSERT_TRUE(f.addFrame(0.05f, 1.f));
  EXPECT_TRUE(f.addStep({}) && f.addStep({}));
  ASSERT_TRUE(f.addFrame(0.02f, 1.f));
  EXPECT_TRUE(f.addStep({}));
  // The fourth step is dropped and the overflow remembered, while the three steps before it stay.
  // An unchanged capacity shows that the buffer was not reallocated.
  EXPECT_FALSE(f.addStep({}));
  EXPECT_TRUE(f.overflowed());
  EXPECT_EQ(f.stepCount(), 3u);
  EXPECT_EQ(f.inputColumn().capacity(), 3u);
  f.clear();
  EXPECT_FALSE(f.overflowed());
  EXPECT_EQ(f.inputColumn().capacity(), 3u) << "clearing keeps the buffers";
}

}  // namespace
}  // namespace rivora
