// The VR ride's completion panel on the "VRMode" scene: the count-up, the best score kept only when beaten, the
// countdown and the restart, and the slide into place.
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <string>

#include "core/DataCommands.h"
#include "core/GameData.h"
#include "platform/app/Application.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/Transform.h"
#include "platform/prefs/PrefsStore.h"
#include "platform/ui/UILabel.h"
#include "support/GameApplication.h"
#include "support/TempDir.h"
#include "vr/VRCameraController.h"
#include "vr/VRGameController.h"
#include "vr/VRUIComplete.h"

namespace rivora {
namespace {

constexpr float FRAME = 0.02f;  // s

// Builds the real scene afresh for each test and switches the rig off, so that the panel is the
// only thing that moves the score and the labels.
class VRUICompleteTest : public testing::Test {
 protected:
  void SetUp() override {
    app = test::gameApplication(save.path(), 7);
    initialiseGameData(app->resources(), app->saveDir());
    app->engine().loadScene("VRMode");
    frames(2);
    ASSERT_TRUE(VRGameController::instance);
    ASSERT_TRUE(VRCameraController::instance);
    ASSERT_TRUE(VRGameController::instance->uicomplete);
    panel = VRGameController::instance->uicomplete->getComponent<VRUIComplete>();
    ASSERT_NE(panel, nullptr) << "the scene's completion panel carries the component";
    ASSERT_TRUE(panel->scoreLabel && panel->bestLabel && panel->restartTime);
    // The rider stands still: the score stays what the test gives it.
    VRCameraController::instance->setEnabled(false);
  }
  // Ends the application while the temporary folder it was given for saving still exists.
  void TearDown() override { app.reset(); }
  void frames(int n) {
    for (int i = 0; i < n; ++i) app->engine().frame(FRAME);
  }
  // Rounds to whole frames, because truncating a float quotient just under a whole number would
  // lose one.
  void seconds(float s) { frames(static_cast<int>(std::lround(s / FRAME))); }
  /// A run that ended with `score` against a best of `best`, and the panel as the rig brings it up.
  void finish(float score, int best) {
    // The old best has to be in place before the panel comes up, as the panel compares the score
    // with it at that moment.
    GameData::setBestScore(best);
    VRGameController::instance->currentScore = score;
    VRCameraController::instance->showComplete();
  }
  // Throws, and so fails the test, if the label does not begin with a number.
  static int shown(const rv::UILabel* l) { return std::stoi(l->text); }

  rv::test::TempDir save{"rivora-vr-complete"};
  std::unique_ptr<rv::Application> app;
  // Belongs to the scene, so it is valid only until the application is reset.
  VRUIComplete* panel = nullptr;
};

TEST_F(VRUICompleteTest, ABeatenBestIsKeptAndBothLabelsCountUpToTheirValuesInASecond) {
  finish(250.7f, 100);
  EXPECT_EQ(GameData::bestScore, 250) << "the score truncated";
  EXPECT_EQ(GameData::store()->getInt(GameData::BEST_SCORE), 250);
  EXPECT_EQ(panel->tempBest, 100);
  // The best climbs from 100 to 250 in one second, hence 150 a second.
  EXPECT_FLOAT_EQ(panel->bestScoreChangeSpeed, 150.f);
  EXPECT_EQ(panel->scoreLabel->text, "0");
  seconds(0.5f);
  // Halfway, the score stands at 250 × 0.5 = 125 and the best at 100 + 150 × 0.5 = 175; the
  // tolerance allows for a frame's step and for truncation.
  EXPECT_NEAR(shown(panel->scoreLabel), 125, 2);
  EXPECT_NEAR(shown(panel->bestLabel), 175, 2);
  EXPECT_TRUE(panel->isChangeValue);
  // 26 frames after the first 25 make 1.02 s, one frame past the second, so rounding in the summed
  // frame times cannot leave the count unfinished.
  seconds(0.52f);
  EXPECT_FALSE(panel->isChangeValue);
  EXPECT_EQ(panel->scoreLabel->text, "250");
  EXPECT_EQ(panel->bestLabel->text, "250");
  seconds(1.f);
  EXPECT_EQ(panel->scoreLabel->text, "250") << "the count-up has ended";
}

TEST_F(VRUICompleteTest, ARunThatDoesNotBeatTheBestShowsItUnchangedThroughout) {
  for (const float score : {200.f, 500.f}) {  // below it, and level with it
    SCOPED_TRACE(score);
    finish(score, 500);
    EXPECT_FLOAT_EQ(panel->bestScoreChangeSpeed, 0.f);
    // 60 frames are 1.2 s, longer than the count-up, so a best that moved at any point of it would
    // show.
    for (int i = 0; i < 60; ++i) {
      frames(1);
      ASSERT_EQ(panel->bestLabel->text, "500") << "frame " << i;
    }
    EXPECT_EQ(GameData::bestScore, 500);
    EXPECT_EQ(panel->scoreLabel->text, std::to_string(static_cast<int>(score)));
    // Together with the 1.2 s above this passes the restart at 4 s, so the second score starts
    // from a hidden panel.
    seconds(3.5f);  // through the restart
  }
}

TEST_F(VRUICompleteTest, CountsDownFourToOneAndRestartsTheRideAtFourSeconds) {
  finish(80.f, 0);
  EXPECT_TRUE(panel->gameObject().activeSelf());
  std::string seen;
  // 199 frames of 0.02 s: 3.98 s.
  for (int i = 0; i < 199 && panel->gameObject().activeSelf(); ++i) {
    frames(1);
    // Adds the text only when its last digit changes, so each number of the countdown is recorded
    // once and in order.
    if (seen.empty() || seen.back() != panel->restartTime->text.back()) seen += panel->restartTime->text;
  }
  EXPECT_EQ(seen, "4321");
  EXPECT_TRUE(panel->gameObject().activeSelf()) << "still up just before 4 s";
  EXPECT_FLOAT_EQ(VRGameController::instance->currentScore, 80.f);
  // The 200th frame brings the time to 4 s.
  frames(1);
  EXPECT_FALSE(panel->gameObject().activeSelf()) << "the restart hides it";
  EXPECT_FLOAT_EQ(VRGameController::instance->currentScore, 0.f) << "the ride restarted";
}

TEST_F(VRUICompleteTest, SlidesDownFromAboveIntoPlaceAndStopsThere) {
  finish(10.f, 0);
  // The starting height is set as the panel is shown, before any frame has run.
  EXPECT_FLOAT_EQ(panel->transform().localPosition().y, 480.f);
  frames(1);
  const float y1 = panel->transform().localPosition().y;
  EXPECT_NEAR(y1, 480.f - panel->downSpeed * FRAME, 1e-3f);
  // Long enough to arrive, so an overshoot would show as a negative height.
  seconds(1.f);
  EXPECT_FLOAT_EQ(panel->transform().localPosition().y, 0.f) << "not below its place";
}

}  // namespace
}  // namespace rivora
