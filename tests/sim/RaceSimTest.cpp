// What `rivora sim` accepts, what it refuses with a reason, and the pick it writes before the race loads.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <string>
#include <vector>

#include "GameModule.h"
#include "core/GameData.h"
#include "core/GlobalData.h"
#include "core/MotoData.h"
#include "platform/app/Application.h"
#include "platform/app/BuildInfo.h"
#include "platform/app/CommandLine.h"
#include "platform/core/Log.h"
#include "race/GameController.h"
#include "sim/RaceSim.h"
#include "support/GameApplication.h"
#include "support/TempDir.h"

namespace rivora {
namespace {

TEST(RaceSimOptions, ChoosesCareerQuickOrCareerStyleRaces) {
  std::string error;
  auto career = RaceSim::parse({"--level", "1", "--json"}, error);
  ASSERT_TRUE(career) << error;
  EXPECT_EQ(career->level, 1);
  EXPECT_TRUE(career->json);
  EXPECT_EQ(career->player, RaceSim::Player::Autopilot);
  EXPECT_EQ(career->maxSeconds, 600.f);
  EXPECT_FALSE(career->results);
  auto scored = RaceSim::parse({"--level", "4", "--results"}, error);
  ASSERT_TRUE(scored) << error;
  EXPECT_TRUE(scored->results);

  auto quick = RaceSim::parse({"--track", "11", "--bike", "15", "--bike-level", "6", "--player", "idle"}, error);
  ASSERT_TRUE(quick) << error;
  EXPECT_EQ(quick->track, 11);
  EXPECT_FALSE(quick->method);
  EXPECT_EQ(quick->bike, 14);  // bike numbers are the table's 1..15
  EXPECT_EQ(quick->bikeLevel, 6);
  EXPECT_EQ(quick->player, RaceSim::Player::Idle);

  auto styled = RaceSim::parse({"--track", "0", "--method", "knockout", "--knockout-interval", "7", "--run-on", "60"},
                               error);
  ASSERT_TRUE(styled) << error;
  EXPECT_EQ(styled->method, PlayMethod::KnockOut);
  EXPECT_EQ(styled->knockOutInterval, 7.f);
  EXPECT_EQ(styled->runOnSeconds, 60.f);
}

TEST(RaceSimOptions, BadOptionsSayWhatIsWrong) {
  struct Case {
    std::vector<std::string> args;
    const char* reason;
  };
  const Case cases[] = {
      {{"--track", "18"}, "a track is 0..17"},
      {{"--track", "-1"}, "a track is 0..17"},
      {{"--level", "0"}, "a career level is 1..67"},
      {{"--level", "68"}, "a career level is 1..67"},
      {{"--track", "0", "--method", "drift"}, "expected normal, knockout or timetrial"},
      {{}, "give --level"},
      {{"--level", "3", "--track", "2"}, "exclude each other"},
      {{"--level", "3", "--laps", "2"}, "go with --track"},
      {{"--track", "0", "--laps", "10"}, "expected 1..9"},
      {{"--track", "0", "--difficulty", "4"}, "expected 1..3"},
      {{"--track", "0", "--bike", "0"}, "a bike is 1..15"},
      {{"--track", "0", "--bike-level", "7"}, "expected 1..6"},
      {{"--track", "0", "--player", "human"}, "expected autopilot, keys or idle"},
      {{"--track", "0", "--fast"}, "unknown argument \"--fast\""},
      {{"--track"}, "--track"},
  };
  for (const Case& c : cases) {
    std::string error;
    EXPECT_FALSE(RaceSim::parse(c.args, error));
    EXPECT_NE(error.find(c.reason), std::string::npos) << error;
  }
}

TEST(RaceSimPick, TheBikeIsTheRunsOwnOrTheGaragesSavedOneAtItsSavedLevel) {
  for (const bool saved : {false, true}) {
    SCOPED_TRACE(saved ? "the saved bike" : "the run's bike");
    rv::test::TempDir save("rivora-pick");
    GameData::open(save.path());
    GameData::init();
    GameData::setCurrentPlayerMotoID(4);
    GameData::setMotoLevel(4, 3);
    GameData::setMotoLevel(0, 2);
    GameData::saveData();
    std::unique_ptr<rv::Application> app = test::gameApplication(save.path(), 5);
    RaceSim::Options o;
    o.track = 2;
    o.player = RaceSim::Player::Idle;
    o.savedBike = saved;  // otherwise bike 0 (the table's bike 1) at level 1, for this run only
    RaceSim sim(*app, o);
    sim.begin();
    EXPECT_EQ(GlobalData::currentPlayerMotoID, saved ? 4 : 0);
    EXPECT_EQ(GameData::motoLevel[4], 3);
    EXPECT_EQ(GameData::motoLevel[0], saved ? 2 : 1);
    while (!GameController::instance || !GameController::instance->started()) {
      sim.frame();
      ASSERT_LT(sim.simSeconds(), 10.0) << "the race scene came up";
    }
    EXPECT_EQ(GameController::instance->playerMotoID, saved ? 4 : 0) << "the race rides the pick";
    EXPECT_EQ(GameController::instance->aiID, saved ? 4 : 0) << "a quick race's AI rides the player's bike";
  }
  GlobalData::reset();
  GameData::reset();
}

// A bike table that gives no attributes would leave every bike on the grid for ever: the race is refused, says why,
// and the run ends at once instead of at its time limit.
TEST(RaceSimRefusal, ARaceOnBikesWithoutAttributesIsRefusedAndEndsAtOnce) {
  rv::test::TempDir save("rivora-refuse");
  std::unique_ptr<rv::Application> app = test::gameApplication(save.path(), 5);
  RaceSim::Options o;
  o.track = 0;
  o.player = RaceSim::Player::Idle;
  RaceSim sim(*app, o);
  rv::LogCapture log;
  sim.begin();
  MotoData::playerMotoOriginData = "bike,level,speed,speedTime,brake,price,time\n";  // a header, no rows
  sim.runToEnd();
  EXPECT_LT(sim.simSeconds(), 30.0);
  ASSERT_NE(GameController::instance, nullptr);
  EXPECT_TRUE(GameController::instance->cannotStart);
  EXPECT_FALSE(GameController::instance->startRace) << "the countdown never ran";
  EXPECT_EQ(sim.report(0.0).value("error", ""), "the race could not start");
  EXPECT_EQ(log.countContaining("bike 0: no level-1 speed above 0; the race cannot start"), 1) << log.text();
  MotoData::reset();
  GlobalData::reset();
  GameData::reset();
}

/// The build's cooked content, linked folder by folder, with a copy of the lanes to damage.
class DamagedLanes {
 public:
  DamagedLanes() {
    namespace fs = std::filesystem;
    const fs::path real = rv::BuildInfo::cookedContentDir();
    for (const fs::directory_entry& e : fs::directory_iterator(real))
      if (e.path().filename() != "AIWayPoints") fs::create_symlink(e.path(), cooked_.path() / e.path().filename());
    fs::copy(real / "AIWayPoints", cooked_.path() / "AIWayPoints");
  }
  const std::filesystem::path& root() const { return cooked_.path(); }
  std::vector<std::string> lines(const std::string& lane) const {
    std::vector<std::string> out;
    std::ifstream in(root() / "AIWayPoints" / (lane + ".txt"));
    for (std::string line; std::getline(in, line);) out.push_back(line);
    return out;
  }
  void write(const std::string& lane, const std::vector<std::string>& lines) const {
    std::ofstream out(root() / "AIWayPoints" / (lane + ".txt"), std::ios::binary | std::ios::trunc);
    for (const std::string& line : lines) out << line << "\n";
  }

 private:
  rv::test::TempDir cooked_{"rivora-cooked"};
};

// Damaged lanes of the race's track: a repeated point has a leg of no length, which the reader drops (saying where)
// so that the race is ridden to its finish with no ray cast along a zero direction; a lane with too few points to
// ride is refused, and the run ends at once. Either way the run ends, and says why.
TEST(RaceSimDamagedContent, ADamagedLaneIsRiddenOrRefusedNeverRiddenForEver) {
  const struct {
    const char* what;
    std::function<void(const DamagedLanes&)> spoil;
    bool completes;
    const char* logged;
  } cases[] = {
      {"a point repeated",
       [](const DamagedLanes& d) {
         std::vector<std::string> lines = d.lines("MWayPoints");
         lines[0] = std::to_string(std::stoi(lines[0]) + 1);
         lines.insert(lines.begin() + 11, lines[10]);  // point 10 twice, on lines 11 and 12
         d.write("MWayPoints", lines);
       },
       true, "AIWayPoints/MWayPoints:12: the point repeats the one before it; dropped"},
      {"an empty middle lane", [](const DamagedLanes& d) { d.write("MWayPoints", {}); }, false,
       "AIWayPoints/MWayPoints has 0 points; a lane needs at least 2; the race cannot start"},
      {"a side lane of one point", [](const DamagedLanes& d) { d.write("RWayPoints", {"1", "0,0,0"}); }, false,
       "AIWayPoints/RWayPoints has 1 points; a lane needs at least 2; the race cannot start"},
      {"a middle lane whose count is a word",
       [](const DamagedLanes& d) {
         std::vector<std::string> lines = d.lines("MWayPoints");
         lines[0] = "many";
         d.write("MWayPoints", lines);
       },
       false, "AIWayPoints/MWayPoints has 0 points; a lane needs at least 2; the race cannot start"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    rv::test::TempDir save("rivora-lane");
    const DamagedLanes lanes;
    c.spoil(lanes);
    rv::GlobalOptions global;
    global.saveDir = save.path();
    global.seed = 5;
    rv::Application::Settings settings = rv::Application::settingsFrom(global);
    settings.cookedRoot = lanes.root();
    rv::Application app(settings);
    registerGame(app);
    RaceSim::Options o;
    o.track = 0;
    rv::LogCapture log;
    RaceSim sim(app, o);
    sim.begin();
    sim.runToEnd();
    EXPECT_EQ(sim.completed(), c.completes) << "after " << sim.simSeconds() << " s";
    EXPECT_EQ(sim.refused(), !c.completes);
    EXPECT_EQ(log.countContaining("raycast: the direction is zero"), 0);
    EXPECT_EQ(log.countContaining(c.logged), 1) << log.text().substr(0, 3000);
    GlobalData::reset();
    GameData::reset();
    MotoData::reset();
  }
}

}  // namespace
}  // namespace rivora
