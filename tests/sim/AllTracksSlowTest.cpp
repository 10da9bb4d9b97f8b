// On every track a 3-lap race (one lap on the drag strips) completes with the autopilot riding, and the AI field
// rides it properly: with a run-on after the player's finish every AI bike finishes within 1.5 times the winner's
// time, needs at most one stuck recovery, never rides upside down and never drops below the road (through it, or
// over a barrier and off the world). And a rider on the keys finishes every circuit.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <nlohmann/json.hpp>

#include "core/TrackData.h"
#include "sim/RaceSim.h"
#include "support/GameApplication.h"
#include "support/TempDir.h"

namespace rivora {
namespace {

constexpr float RUN_ON_SECONDS = 120.f;
constexpr double SPREAD_LIMIT = 1.5;      // slowest AI finish over the winner's
constexpr int MAX_RECOVERIES = 1;         // per AI bike and race
constexpr float MAX_BELOW_LANE = 3.f;     // m below the waypoint behind the bike
constexpr int MAX_FLIPPED_STEPS = 25;     // 0.5 s tipped past 60 degrees: a knock it rights itself from

// A Normal race at difficulty 2 on `track`, in a save folder of its own, and its report.
nlohmann::json normalRace(int track, RaceSim::Options o) {
  rv::test::TempDir save("rivora-tracks");
  std::unique_ptr<rv::Application> app = test::gameApplication(save.path());
  o.track = track;
  o.method = PlayMethod::Normal;
  o.difficulty = 2;
  return RaceSim::run(*app, o);
}

TEST(AllTracksSlow, ANormalRaceCompletesOnEveryTrackAndTheAIFieldFinishesItCleanly) {
  for (int track = 0; track < TrackData::trackCount; ++track) {
    SCOPED_TRACE("track " + std::to_string(track));
    RaceSim::Options o;
    o.runOnSeconds = RUN_ON_SECONDS;
    const nlohmann::json r = normalRace(track, o);
    const int laps = TrackData::isDragTrack(track) ? 1 : 3;
    EXPECT_EQ(r["laps"], laps);
    ASSERT_TRUE(r["completed"].get<bool>()) << r.dump(2);
    EXPECT_FALSE(r["failed"].get<bool>());

    double winner = 1e9, slowestAI = 0.0;
    bool allAIFinished = true;
    for (const auto& b : r["bikes"]) {
      const std::string who = b["name"].get<std::string>();
      if (b["isPlayer"].get<bool>()) {
        EXPECT_GE(b["laps"].get<int>(), laps);
        // No fall catch puts the player back before the barriers are tested: they must hold the player too.
        EXPECT_LE(b["deepestBelowLane"].get<float>(), MAX_BELOW_LANE) << who;
      }
      if (b["finishTime"].is_null()) {
        if (!b["isPlayer"].get<bool>()) allAIFinished = false;
        ADD_FAILURE() << who << " did not finish";
        continue;
      }
      const double t = b["finishTime"].get<double>();
      winner = std::min(winner, t);
      if (b["isPlayer"].get<bool>()) continue;
      slowestAI = std::max(slowestAI, t);
      EXPECT_LE(b["recoveriesInRace"].get<int>(), MAX_RECOVERIES) << who;
      EXPECT_LE(b["deepestBelowLane"].get<float>(), MAX_BELOW_LANE) << who;
      EXPECT_LE(b["flippedSteps"].get<int>(), MAX_FLIPPED_STEPS) << who;
    }
    if (allAIFinished) {
      EXPECT_LE(slowestAI, winner * SPREAD_LIMIT) << r.dump(2);
    }
    std::printf("track %2d: winner %.1f s, slowest AI %.1f s (x%.2f)\n", track, winner, slowestAI,
                winner > 0.0 ? slowestAI / winner : 0.0);
  }
}

// The keyboard guard: a pilot that can only press the arrow keys, deciding every 0.1 s and acting 0.2 s late,
// finishes a Normal race on every circuit (the drag strips need no steering) with at most one reset.
constexpr int MAX_KEY_RESETS = 1;

TEST(AllTracksSlow, OnTheKeysANormalRaceFinishesOnEveryCircuitWithAtMostOneReset) {
  for (int track = 0; track < TrackData::trackCount; ++track) {
    if (TrackData::isDragTrack(track)) continue;
    SCOPED_TRACE("track " + std::to_string(track));
    RaceSim::Options o;
    o.player = RaceSim::Player::Keys;
    const nlohmann::json r = normalRace(track, o);
    ASSERT_TRUE(r["completed"].get<bool>()) << r.dump(2);
    int resets = -1;
    for (const auto& b : r["bikes"])
      if (b["isPlayer"].get<bool>()) resets = b["recoveries"].get<int>();  // presses of the reset button
    EXPECT_GE(resets, 0) << "the player's bike is reported";
    EXPECT_LE(resets, MAX_KEY_RESETS);
    std::printf("track %2d on the keys: %.1f s, %d reset(s)\n", track, r["levelTime"].get<float>(), resets);
  }
}

}  // namespace
}  // namespace rivora
