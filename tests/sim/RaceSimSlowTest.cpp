// Whole races through the real race scene, driven by the autopilot: a career race, a knock-out, a time trial and a
// quick race.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "sim/RaceSim.h"
#include "support/GameApplication.h"
#include "support/TempDir.h"

namespace rivora {
namespace {

nlohmann::json race(const std::vector<std::string>& args, std::uint64_t seed = 7) {
  rv::test::TempDir save("rivora-sim");
  std::unique_ptr<rv::Application> app = test::gameApplication(save.path(), seed);
  std::string error;
  const auto options = RaceSim::parse(args, error);
  EXPECT_TRUE(options) << error;
  if (!options) return {};
  return RaceSim::run(*app, *options);
}

const nlohmann::json& player(const nlohmann::json& report) {
  for (const auto& b : report["bikes"])
    if (b["isPlayer"].get<bool>()) return b;
  static const nlohmann::json none;
  return none;
}

TEST(RaceSimSlow, TheFirstCareerRaceEndsAtItsShortFinish) {
  const nlohmann::json r = race({"--level", "1"});
  ASSERT_EQ(r["bikes"].size(), 6u) << r.dump(2);
  EXPECT_TRUE(r["completed"].get<bool>()) << r.dump(2);
  EXPECT_FALSE(r["failed"].get<bool>());
  EXPECT_EQ(r["raceType"], "Normal");
  EXPECT_EQ(player(r)["laps"], 0) << "the short finish comes before the first full lap";
  EXPECT_GT(player(r)["distance"].get<float>(), 100.f);
}

TEST(RaceSimSlow, AKnockOutEndsByFiveEliminationsOrThePlayers) {
  const nlohmann::json r = race({"--track", "0", "--method", "knockout"});
  ASSERT_TRUE(r["completed"].get<bool>()) << r.dump(2);
  int out = 0;
  for (const auto& b : r["bikes"]) out += b["knockedOut"].get<bool>() ? 1 : 0;
  if (r["failed"].get<bool>()) {
    EXPECT_TRUE(player(r)["knockedOut"].get<bool>()) << r.dump(2);
  } else {
    EXPECT_EQ(out, 5) << r.dump(2);
  }
}

TEST(RaceSimSlow, ATimeTrialEndsWithItsClock) {
  const nlohmann::json r = race({"--track", "0", "--method", "timetrial", "--laps", "1"});
  ASSERT_TRUE(r["completed"].get<bool>()) << r.dump(2);
  if (r["failed"].get<bool>())
    EXPECT_EQ(r["timeTrailTimeLeft"].get<float>(), 0.f);
  else
    EXPECT_GE(player(r)["laps"].get<int>(), 1);
}

TEST(RaceSimSlow, AQuickRaceOnTheCityTrackIsOneLapAtDifficultyThree) {
  const nlohmann::json r = race({"--track", "11"});
  EXPECT_TRUE(r["completed"].get<bool>()) << r.dump(2);
  EXPECT_EQ(r["raceType"], "QuickRace");
  EXPECT_EQ(r["difficulty"], 3);
  EXPECT_EQ(r["laps"], 1);
  EXPECT_EQ(player(r)["laps"], 1);
}

TEST(RaceSimSlow, TheSameSeedGivesTheSameRace) {
  const std::vector<std::string> args{"--track", "0", "--max-seconds", "25"};
  nlohmann::json a = race(args, 11), b = race(args, 11);
  for (auto* r : {&a, &b}) {
    r->erase("wallSeconds");
    r->erase("realtimeFactor");
  }
  EXPECT_EQ(a, b);
}

}  // namespace
}  // namespace rivora
