// A 3-lap race (one lap on the drag strips) completes on every track with the autopilot riding.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "core/TrackData.h"
#include "sim/RaceSim.h"
#include "support/GameApplication.h"
#include "support/TempDir.h"

namespace rivora {
namespace {

TEST(AllTracksSlow, ANormalRaceCompletesOnEveryTrack) {
  for (int track = 0; track < TrackData::trackCount; ++track) {
    rv::test::TempDir save("rivora-tracks");
    std::unique_ptr<rv::Application> app = test::gameApplication(save.path());
    RaceSim::Options o;
    o.track = track;
    o.method = PlayMethod::Normal;
    o.difficulty = 2;
    const nlohmann::json r = RaceSim::run(*app, o);
    const int laps = TrackData::isDragTrack(track) ? 1 : 3;
    EXPECT_EQ(r["laps"], laps) << "track " << track;
    EXPECT_TRUE(r["completed"].get<bool>()) << "track " << track;
    EXPECT_FALSE(r["failed"].get<bool>()) << "track " << track;
    for (const auto& b : r["bikes"]) {
      if (b["isPlayer"].get<bool>()) {
        EXPECT_GE(b["laps"].get<int>(), laps) << "track " << track;
      }
    }
  }
}

}  // namespace
}  // namespace rivora
