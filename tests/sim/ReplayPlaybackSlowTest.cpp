// A kept race watched with seeks back and forth comes to the same state every second as when it was run.
#include <gtest/gtest.h>

#include <fstream>

#include "core/GameData.h"
#include "core/GlobalData.h"
#include "core/ReplayFile.h"
#include "core/ReplayStore.h"
#include "platform/core/GameObject.h"
#include "platform/core/Transform.h"
#include "platform/ui/UILabel.h"
#include "race/GameController.h"
#include "sim/RaceSim.h"
#include "sim/ReplayPlayback.h"
#include "sim/ReplayRecorder.h"
#include "sim/ReplayScrubber.h"
#include "sim/ReplayViewer.h"
#include "support/GameApplication.h"
#include "support/TempDir.h"
#include "ui/UIPlay.h"

namespace rivora {
namespace {

// Records a career race on one save, then watches it from a second application with its own
// scratch folder, so the viewer cannot lean on anything the first run left on disk except the
// replay file. Seeking has to end with the same state hashes as the race itself had.
TEST(ReplayPlaybackSlow, SeekingBackAndForthEndsInTheRecordedRace) {
  rv::test::TempDir save("rivora-watch");
  std::string replayName;
  {
    // The block ends this application before the viewer's is built; only the replay's name leaves
    // it.
    std::unique_ptr<rv::Application> app = test::gameApplication(save.path(), 9);
    RaceSim::Options race;
    race.level = 3;
    const nlohmann::json report = RaceSim::run(*app, race);
    ASSERT_TRUE(report.contains("replayFile")) << report.dump(2);
    replayName = report["replayFile"].get<std::string>();
  }
  // The game's data is global to the process, so without these resets the viewer would start from
  // what the recorded race left there.
  GameData::reset();
  GlobalData::reset();

  rv::test::TempDir scratch("rivora-watch-scratch");
  std::unique_ptr<rv::Application> app = test::gameApplication(scratch.path());
  std::string error;
  std::optional<ReplayFile> replay = ReplayPlayback::load(*app, save.path(), replayName, error);
  ASSERT_TRUE(replay) << error;
  // Copied now because the replay is moved into the playback below.
  const std::vector<std::uint64_t> recorded = replay->header.stateHashes;
  // With a hash for each second, more than 60 of them means a race of over a minute. Its middle is
  // then past 30 s, which makes the later seek to 10 s a real step back.
  ASSERT_GT(recorded.size(), 60u);
  ReplayPlayback playback(*app, std::move(*replay));
  ASSERT_TRUE(playback.begin());
  const double total = playback.totalSeconds();
  struct Seek {
    double to;
  };
  // Forwards to the middle, back near the start (the race runs again from its load), on past the middle, to the end.
  for (const Seek s : {Seek{total / 2}, Seek{10.0}, Seek{total * 0.75}, Seek{total + 50.0}}) {
    // The last target is 50 s past the end, so the position expected there is the total, not the
    // target.
    playback.seekTo(s.to);
    EXPECT_NEAR(playback.seconds(), std::min(s.to, total), 0.02) << "seek to " << s.to;
  }
  EXPECT_TRUE(playback.finished());
  ASSERT_TRUE(playback.sim() && playback.sim()->replayRecorder());
  // The whole list is compared, so hashes left over from the part played before the backward seek
  // would fail it as surely as a wrong state.
  EXPECT_EQ(playback.sim()->replayRecorder()->stateHashes, recorded) << "every second of the race as it was run";
  ASSERT_TRUE(GameController::instance);
  EXPECT_EQ(GameController::instance->levelTime, playback.replay().header.levelTime);

  // A replay that is not one is refused with the reason, never played.
  const std::filesystem::path bogus = save.path() / "not-a-replay.rvreplay";
  // The temporary stream closes at the end of this statement, so the text is in the file before
  // load reads it.
  std::ofstream(bogus) << "hello";
  EXPECT_FALSE(ReplayPlayback::load(*app, save.path(), bogus, error));
  EXPECT_FALSE(error.empty());
  GameData::reset();
  GlobalData::reset();
}

// The window's frames: pause holds the replay, the speed multiplies its pace, a seek jumps, the camera cycles.
TEST(ReplayPlaybackSlow, TheViewerPlaysAtTheChosenSpeedPausesAndSeeks) {
  rv::test::TempDir save("rivora-watch");
  std::string replayName;
  {
    std::unique_ptr<rv::Application> app = test::gameApplication(save.path(), 4);
    RaceSim::Options race;
    race.track = 11;  // the drag strip: a short race
    // A report with no replay gives an empty name here, which the next line catches.
    replayName = RaceSim::run(*app, race).value("replayFile", "");
    ASSERT_FALSE(replayName.empty());
  }
  GameData::reset();
  GlobalData::reset();
  rv::test::TempDir scratch("rivora-watch-scratch");
  std::unique_ptr<rv::Application> app = test::gameApplication(scratch.path());
  std::string error;
  std::optional<ReplayFile> replay = ReplayPlayback::load(*app, save.path(), replayName, error);
  ASSERT_TRUE(replay) << error;
  ReplayPlayback playback(*app, std::move(*replay));
  ASSERT_TRUE(playback.begin());
  ReplayViewer::State state;
  const float frame = 1.f / 60.f;
  // The wishes go to the first frame alone and the rest get empty ones, since a wish such as a
  // speed step or a pause toggle would otherwise be repeated at each frame. With seconds equal to
  // one frame the loop does not run, so watch(frame, w) is a single advance.
  auto watch = [&](float seconds, const ReplayViewer::Wishes& first) {
    ReplayViewer::advance(state, playback, first, frame);
    for (float t = frame; t < seconds; t += frame) ReplayViewer::advance(state, playback, {}, frame);
  };
  watch(2.f, {});
  EXPECT_NEAR(playback.seconds(), 2.0, 0.05) << "real time at 1x";

  ReplayViewer::Wishes faster;
  faster.speedSteps = 2;
  double before = playback.seconds();
  watch(1.f, faster);
  EXPECT_FLOAT_EQ(state.speed, 4.f);
  EXPECT_NEAR(playback.seconds() - before, 4.0, 0.1) << "four seconds of race a second at 4x";

  ReplayViewer::Wishes pause;
  pause.togglePause = true;
  before = playback.seconds();
  watch(1.f, pause);
  EXPECT_TRUE(state.paused);
  // Compared exactly: even one step played during the pause would show.
  EXPECT_EQ(playback.seconds(), before) << "nothing plays while paused";

  ReplayViewer::Wishes back;
  back.seekBy = -5.0;
  // About 2 s at 1x and 4 s at 4x put the race near 6 s, so five seconds back lands near 1 s,
  // still inside the race.
  watch(frame, back);
  EXPECT_NEAR(playback.seconds(), before - 5.0, 0.05) << "a seek works paused too";
  ReplayViewer::Wishes end;
  end.seekTo = playback.totalSeconds() * 2;
  watch(frame, end);
  EXPECT_TRUE(playback.finished());

  ReplayViewer::Wishes slowest;
  slowest.speedSteps = -10;
  slowest.nextCamera = true;
  slowest.zoom = 100.f;
  // Ten steps down and a zoom of 100 both overshoot on purpose: the speed stops at minSpeed and
  // the orbit distance at 60.
  watch(frame, slowest);
  EXPECT_FLOAT_EQ(state.speed, ReplayViewer::minSpeed);
  EXPECT_EQ(state.camera, ReplayCamera::View::Top);
  EXPECT_FLOAT_EQ(state.orbitDistance, 60.f);
  // The scrubber is drawn on the race's HUD, made once and written again.
  ReplayScrubber::show(app->engine(), "one");
  ReplayScrubber::show(app->engine(), "two");
  ASSERT_TRUE(UIPlay::instance);
  rv::Transform* scrubber = UIPlay::instance->transform().findDescendant(ReplayScrubber::objectName);
  ASSERT_TRUE(scrubber);
  ASSERT_TRUE(scrubber->gameObject().getComponent<rv::UILabel>());
  EXPECT_EQ(scrubber->gameObject().getComponent<rv::UILabel>()->text, "two");
  int made = 0;
  // Counts siblings of the same name, as a second show that made a new label would leave two under
  // the HUD.
  for (const rv::Transform* t : scrubber->parent()->children()) made += t->gameObject().name() == ReplayScrubber::objectName;
  EXPECT_EQ(made, 1);
  // 83.46 s is one minute and 23.46 s, shown to a tenth as 1:23.5; 185 s keeps the zero in 3:05.0.
  EXPECT_EQ(ReplayViewer::title("race-000001.rvreplay", 83.46, 185.0, 0.25f, "top", true),
            "replay race-000001.rvreplay  1:23.5 / 3:05.0  x0.25  top  paused");
  GameData::reset();
  GlobalData::reset();
}

}  // namespace
}  // namespace rivora
