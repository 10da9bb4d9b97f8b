// Races played through the game (a drive script's input through the input layer, the menus, the pause panel) keep
// replays that run again to the same state; a restarted race keeps only the race run again.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>
#include <sstream>

#include "core/GlobalData.h"
#include "core/ReplayFile.h"
#include "core/ReplayStore.h"
#include "services/ApiAds.h"
#include "sim/DriveRunner.h"
#include "sim/DriveScript.h"
#include "sim/ReplayPlayback.h"
#include "sim/ReplayRecorder.h"
#include "sim/ReplaySim.h"
#include "support/GameApplication.h"
#include "support/TempDir.h"

namespace rivora {
namespace {

std::unique_ptr<rv::Application> makeApp(const std::filesystem::path& save) {
  auto a = test::gameApplication(save);
  ApiAds::attach(&a->engine());
  ApiAds::Init();
  return a;
}

// Plays `script` as `rivora drive` does (straight into a quick race on `track`, or from the start scene) on a fresh
// save in `save`.
bool drive(const std::filesystem::path& save, const std::string& script, std::optional<int> track, std::string& log) {
  ApiAds::reset();
  GlobalData::reset();
  std::unique_ptr<rv::Application> app = makeApp(save);
  DriveRunner::Options o;
  o.render = false;
  std::string error;
  if (track) {
    o.race = RaceSim::parse({"--track", std::to_string(*track)}, error);
    o.race->player = RaceSim::Player::Idle;
  }
  std::ostringstream out, err;
  bool passed = false;
  {
    DriveRunner runner(*app, [&save] { return makeApp(save); }, o, out, err);
    passed = runner.run(DriveScript::parse(script)) == DriveRunner::Passed;
  }
  app.reset();
  ApiAds::reset();
  log = err.str();
  return passed;
}

TEST(ReplayKeeperSlow, ARacePlayedThroughTheGameReplaysToTheSameState) {
  struct Case {
    const char* what;
    std::optional<int> track;
    std::string script;
    bool pausedAndReset;
  };
  const Case cases[] = {
      {"a quick race paused, reset once and finished by the autopilot", 3,
       "until state Play 20\nwait 4\nkey Escape\nuntil state Pause 2\nwait 1\nkey Escape\nuntil state Play 2\n"
       "wait 1\nclick btnResPos\nwait 1\nautopilot on\nuntil state Complete 300\nwait 1\n",
       true},
      {"the first career race from a fresh save's menus", std::nullopt,
       "until panel UIHomePage 30\nclick UICreatePlayer/Box/btCreate\nuntil hidden UICreatePlayer 2\n"
       "until hidden InterstitialSample 3\nclick btCareer\nuntil panel UICareerMode 10\n"
       "until hidden InterstitialSample 3\nclick btTrack0\nuntil panel UISelecteMoto 10\n"
       "until hidden InterstitialSample 3\nclick btStart\nuntil scene Racing 30\nuntil state Play 60\n"
       "autopilot on\nuntil state Complete 400\nwait 1\n",
       false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    rv::test::TempDir save("rivora-keeper");
    std::string log;
    ASSERT_TRUE(drive(save.path(), c.script, c.track, log)) << log;
    const std::vector<std::string> races = ReplayStore(save.path()).races();
    ASSERT_EQ(races.size(), 1u);
    const ReplayFile::Read read = ReplayFile::read(ReplayStore(save.path()).folder() / races[0]);
    ASSERT_TRUE(read.replay) << read.error;
    const ReplayFile& r = *read.replay;
    EXPECT_TRUE(r.header.startsAtLoad);
    EXPECT_TRUE(r.header.completed);
    const auto& scale = r.frames.timeScaleColumn();
    const auto& events = r.frames.eventsColumn();
    EXPECT_EQ(std::count(scale.begin(), scale.end(), 0.f) > 0, c.pausedAndReset);
    EXPECT_EQ(std::count(events.begin(), events.end(), ReplayFrames::resetEvent), c.pausedAndReset ? 1 : 0);

    rv::test::TempDir scratch("rivora-keeper-run");
    std::unique_ptr<rv::Application> app = test::gameApplication(scratch.path(), 5);
    const nlohmann::json again = ReplaySim::run(*app, r);
    EXPECT_TRUE(again["replay"]["matches"].get<bool>()) << again["replay"].dump(2);
    EXPECT_EQ(again["levelTime"].get<float>(), r.header.levelTime);
    EXPECT_TRUE(again["completed"].get<bool>());
    app.reset();

    // Watched in the viewer, it is the same race, every second of it.
    rv::test::TempDir watch("rivora-keeper-watch");
    std::unique_ptr<rv::Application> viewer = test::gameApplication(watch.path(), 5);
    ReplayPlayback playback(*viewer, r);
    ASSERT_TRUE(playback.begin());
    playback.seekTo(playback.totalSeconds());
    ASSERT_TRUE(playback.finished());
    ASSERT_TRUE(playback.sim() && playback.sim()->replayRecorder());
    EXPECT_EQ(playback.sim()->replayRecorder()->stateHashes, r.header.stateHashes);
  }
}

// The pause panel's restart loads the race again through the loading screen: the race abandoned keeps nothing,
// the race run again keeps its own replay, from its own load.
TEST(ReplayKeeperSlow, ARestartedRaceKeepsTheReplayOfTheRaceRunAgain) {
  rv::test::TempDir save("rivora-keeper");
  std::string log;
  ASSERT_TRUE(drive(save.path(),
                    "until state Play 20\nwait 6\nkey Escape\nuntil state Pause 2\nclick btReset\n"
                    "until scene Loading 5\nuntil state Play 20\nautopilot on\nuntil state Complete 300\nwait 1\n",
                    3, log))
      << log;
  const std::vector<std::string> races = ReplayStore(save.path()).races();
  ASSERT_EQ(races.size(), 1u);
  const ReplayFile::Read read = ReplayFile::read(ReplayStore(save.path()).folder() / races[0]);
  ASSERT_TRUE(read.replay) << read.error;
  const auto& scale = read.replay->frames.timeScaleColumn();
  EXPECT_EQ(std::count(scale.begin(), scale.end(), 0.f), 0) << "the pause belonged to the race abandoned";
  rv::test::TempDir scratch("rivora-keeper-run");
  std::unique_ptr<rv::Application> app = test::gameApplication(scratch.path(), 5);
  const nlohmann::json again = ReplaySim::run(*app, *read.replay);
  EXPECT_TRUE(again["replay"]["matches"].get<bool>()) << again["replay"].dump(2);
}

}  // namespace
}  // namespace rivora
