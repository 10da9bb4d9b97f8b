// Headless VR rides through the real scene: a seeded ride repeats, and the autopilot rides further than nobody.
#include <gtest/gtest.h>

#include <filesystem>

#include "sim/VRSim.h"
#include "support/GameApplication.h"
#include "support/TempDir.h"

namespace rivora {
namespace {

nlohmann::json ride(int seed, VRSim::Player player, float seconds, const std::filesystem::path& saveDir = {}) {
  const rv::test::TempDir save{"rivora-vr-sim"};
  auto app = test::gameApplication(saveDir.empty() ? save.path() : saveDir, seed);
  VRSim::Options o;
  o.seconds = seconds;
  o.player = player;
  nlohmann::json report = VRSim::run(*app, o);
  report.erase("wallSeconds");
  return report;
}

TEST(VRSimSlowTest, ASeededRideReportsTheSameFiguresTwice) {
  const nlohmann::json first = ride(11, VRSim::Player::Autopilot, 40.f);
  EXPECT_FALSE(first.contains("error")) << first.dump();
  EXPECT_EQ(first, ride(11, VRSim::Player::Autopilot, 40.f));
  EXPECT_NE(first, ride(12, VRSim::Player::Autopilot, 40.f));  // and the seed does matter
}

TEST(VRSimSlowTest, TheAutopilotRidesFurtherThanNobodyAndPicksUpCoins) {
  int coins = 0;
  for (int seed : {1, 2, 4}) {
    const nlohmann::json idle = ride(seed, VRSim::Player::Idle, 120.f);
    const nlohmann::json pilot = ride(seed, VRSim::Player::Autopilot, 120.f);
    SCOPED_TRACE(pilot.dump());
    // With nobody steering the rider drifts onto the oncoming lanes and meets a car within seconds.
    EXPECT_EQ(idle["ended"], "car");
    EXPECT_GT(pilot["distance"].get<float>(), idle["distance"].get<float>() * 3.f);
    EXPECT_EQ(pilot["score"], static_cast<int>(pilot["distance"].get<float>()));
    EXPECT_EQ(pilot["goldAfter"], pilot["coins"]);  // a fresh save: one diamond a coin
    coins += pilot["coins"].get<int>();
  }
  EXPECT_GT(coins, 0);
}

TEST(VRSimSlowTest, TheBestScoreIsKeptOnlyWhenARunBeatsIt) {
  const rv::test::TempDir save{"rivora-vr-best"};
  const nlohmann::json first = ride(5, VRSim::Player::Autopilot, 300.f, save.path());
  ASSERT_EQ(first["ended"], "car") << first.dump();
  EXPECT_EQ(first["previousBest"], 0);
  EXPECT_EQ(first["bestScore"], first["score"]);
  // The same run again only equals it; a short ride ended by the time (no panel) leaves it too.
  const nlohmann::json again = ride(5, VRSim::Player::Autopilot, 300.f, save.path());
  EXPECT_EQ(again["previousBest"], first["score"]);
  EXPECT_EQ(again["bestScore"], first["score"]);
  const nlohmann::json shorter = ride(5, VRSim::Player::Autopilot, 5.f, save.path());
  EXPECT_EQ(shorter["ended"], "time");
  EXPECT_EQ(shorter["bestScore"], first["score"]);
  // A longer run (another seed) beats it.
  const nlohmann::json longer = ride(4, VRSim::Player::Autopilot, 300.f, save.path());
  ASSERT_GT(longer["score"].get<int>(), first["score"].get<int>()) << longer.dump();
  EXPECT_EQ(longer["bestScore"], longer["score"]);
}

}  // namespace
}  // namespace rivora
