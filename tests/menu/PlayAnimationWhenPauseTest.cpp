// The pause-proof animation player: widget animations on scaled time move while the game is paused, a clip that
// runs out ends with its callback, a repeating one runs until stopped, and there is only one player.
#include <gtest/gtest.h>

#include "menu/PlayAnimationWhenPause.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/Time.h"
#include "platform/core/Transform.h"
#include "platform/ui/UIAnimation.h"
#include "MenuFixture.h"

namespace rivora {
namespace {

// Every test starts paused, with one player and one object that carries two one-second clips:
// "Slide" plays once and "Pulse" loops. Both move x from 0 to 100, so x reads as the percentage of
// the clip that has played.
class PlayAnimationWhenPauseTest : public test::MenuFixture {
 protected:
  void SetUp() override {
    MenuFixture::SetUp();
    ASSERT_NO_FATAL_FAILURE(launch());
    rv::GameObject& target = engine().createObject("Animated");
    animation = target.addComponent<rv::UIAnimation>();
    animation->ignoreTimeScale = false;  // on the game's clock: still while paused by itself
    for (auto [name, wrap] : {std::pair{"Slide", rv::UIAnimation::WrapMode::Once},
                              std::pair{"Pulse", rv::UIAnimation::WrapMode::Loop}}) {
      rv::UIAnimation::Clip clip;
      clip.name = name;
      clip.wrapMode = wrap;
      rv::UIAnimation::Track t;
      t.property = rv::UIAnimation::Property::Position;
      t.from = {0.f, 0.f, 0.f, 0.f};
      t.to = {100.f, 0.f, 0.f, 0.f};
      t.components = 3;
      t.duration = 1.f;
      clip.tracks.push_back(t);
      animation->clips.push_back(clip);
    }
    // Called by hand once both clips are in the list, because the component was created before
    // they existed.
    animation->awake();
    player = engine().createObject("Player").addComponent<PlayAnimationWhenPause>();
    ASSERT_EQ(PlayAnimationWhenPause::instance(), player);
    // Paused last, so that the launch and the setup run on normal time.
    engine().time().timeScale = 0.f;
  }
  void TearDown() override {
    // The application is null when setup stopped before creating it. The time scale has to be
    // restored before the base teardown drops the engine.
    if (app) engine().time().timeScale = 1.f;
    MenuFixture::TearDown();
  }
  float x() const { return animation->transform().localPosition().x; }
  rv::UIAnimation* animation = nullptr;
  PlayAnimationWhenPause* player = nullptr;
};

TEST_F(PlayAnimationWhenPauseTest, AClipPlaysWhilePausedAndEndsWithItsCallbackOnce) {
  const PlayAnimationWhenPause::Anim slide{animation, "Slide"};
  int ended = 0;
  player->playAnimation(slide, [&](const PlayAnimationWhenPause::Anim& a) {
    ++ended;
    EXPECT_EQ(a, slide);
  });
  // This second call brings no callback, yet the first call's callback still runs at the end, so
  // the repeat neither adds an entry nor replaces the one that is there.
  player->playAnimation(slide);  // already playing: not twice
  ASSERT_EQ(player->animList.size(), 1u);
  run(0.5f);
  // Half of a one-second clip is x = 50. One 0.02 s frame moves x by 2, so the tolerance of 2.5
  // allows for a single frame more or less.
  EXPECT_NEAR(x(), 50.f, 2.5f) << "moved with real time though the time scale is 0";
  EXPECT_EQ(ended, 0);
  // Now 1.2 s in total, past the clip's one second.
  run(0.7f);
  EXPECT_EQ(ended, 1);
  EXPECT_FALSE(player->isPlaying(slide));
  EXPECT_TRUE(player->animEndDelegateList.empty() && player->animTimeFlagList.empty());
  const rv::UIAnimation::State& s = *animation->state("Slide");
  EXPECT_FALSE(s.enabled);
  EXPECT_EQ(s.weight, 0.f);
  EXPECT_EQ(s.time, 0.f);
  run(0.5f);
  EXPECT_EQ(ended, 1);
}

TEST_F(PlayAnimationWhenPauseTest, ARepeatingClipRunsOnUntilStoppedAndThenTellsItsEnd) {
  const PlayAnimationWhenPause::Anim pulse{animation, "Pulse"};
  EXPECT_TRUE(PlayAnimationWhenPause::isContinuousAnim(pulse));
  EXPECT_FALSE(PlayAnimationWhenPause::isContinuousAnim({animation, "Slide"}));
  int ended = 0;
  player->playAnimation(pulse, [&](const PlayAnimationWhenPause::Anim&) { ++ended; });
  run(2.5f);
  EXPECT_TRUE(player->isPlaying(pulse));
  // After 2.5 s on a one-second loop, 0.5 s of the third round has played, which puts x at 50
  // again.
  EXPECT_NEAR(x(), 50.f, 2.5f) << "wrapped round twice";
  EXPECT_EQ(ended, 0);
  player->stopAnimation(pulse);
  // No frame runs between the stop and this check, so stopAnimation has to call the callback
  // itself before it returns.
  EXPECT_EQ(ended, 1);
  EXPECT_FALSE(player->isPlaying(pulse));
  player->stopAnimation(pulse);
  EXPECT_EQ(ended, 1) << "stopping what is not playing tells nothing";
}

TEST_F(PlayAnimationWhenPauseTest, ASecondPlayerIsRefusedAndAMissingOneIsReported) {
  // Capturing starts before the second player is added, because the refusal is logged while it is
  // being added.
  rv::LogCapture log;
  PlayAnimationWhenPause* second = engine().createObject("Second").addComponent<PlayAnimationWhenPause>();
  EXPECT_EQ(log.countContaining("PlayAnimationWhenPause should be singleton"), 1);
  EXPECT_EQ(PlayAnimationWhenPause::instance(), player);
  engine().destroy(&second->gameObject());
  frames(1);
  EXPECT_EQ(PlayAnimationWhenPause::instance(), player) << "the refused one's going leaves the first in charge";
  engine().destroy(&player->gameObject());
  frames(1);
  // Cleared here so that the count below covers only the message that the instance() call on the
  // next line logs by itself.
  log.clear();
  EXPECT_EQ(PlayAnimationWhenPause::instance(), nullptr);
  EXPECT_EQ(log.countContaining("PlayAnimationWhenPause instance is null, please assgin it to a gameobject"), 1);
}

}  // namespace
}  // namespace rivora
