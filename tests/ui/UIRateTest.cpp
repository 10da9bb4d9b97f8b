// The rating prompt after a race: offered until seen once, holding the results panel's buttons until it closes.
#include <gtest/gtest.h>

#include "UIResultsFixture.h"
#include "platform/ui/UIButton.h"

namespace rivora {
namespace {

// Runs with the player second and the rated flag cleared, because the base SetUp sets that flag to
// keep the prompt out of other panel tests. It must be cleared after the base call, which would
// otherwise set it again.
class UIRateTest : public test::UIResultsFixture {
 protected:
  void SetUp() override {
    UIResultsFixture::SetUp();
    GameData::setHasRate(false);
    finishAt(2);
  }
  // True only with both buttons enabled; a single disabled one makes it false.
  static bool buttonsOn(const UIComplete& p) { return p.btRetry->isEnabled() && p.btNextRace->isEnabled(); }
};

TEST_F(UIRateTest, ThePromptFollowsARaceUntilSeenAndHoldsTheButtonsUntilItCloses) {
  struct Close {
    const char* how;
    bool rate;  // the rate button, else "not now"
  };
  // Showing the prompt sets the flag, so each pass clears it to be offered the prompt again.
  // Clearing the recorded calls as well makes the expected store count 1 or 0 for that pass alone.
  for (const Close c : {Close{"not now", false}, Close{"rate", true}}) {
    GameData::setHasRate(false);
    ApiAds::clearCalls();
    UIComplete* panel = race();
    ASSERT_NE(panel, nullptr);
    ASSERT_NE(UIRate::instance, nullptr) << c.how << ": shown after a race while not rated";
    ASSERT_NE(UIRate::instance->btYes, nullptr);
    EXPECT_TRUE(panel->countUpComplete);
    EXPECT_FALSE(buttonsOn(*panel)) << c.how << ": held while the prompt is open";
    EXPECT_TRUE(GameData::hasRate) << "showing it counts as rated";
    if (c.rate)
      UIRate::instance->gotoRate();
    else
      UIRate::instance->noRate();
    EXPECT_EQ(UIRate::instance, nullptr) << c.how;
    EXPECT_TRUE(buttonsOn(*panel)) << c.how << ": the buttons come back as it closes";
    EXPECT_EQ(ApiAds::countCalls("OpenApplicationPlayStore"), c.rate ? 1 : 0) << c.how;
    frames(0.1f);
  }
  // Seen once, it is not offered again, and the race counter starts over.
  GameController::endCount = 4;
  UIComplete* panel = race();
  ASSERT_NE(panel, nullptr);
  EXPECT_EQ(UIRate::instance, nullptr);
  EXPECT_TRUE(buttonsOn(*panel)) << "the count-up's end enables them";
  EXPECT_EQ(GameController::endCount, 0);
}

// Neither answer is given and no frame runs before the data is reopened from the same folder, so
// the flag has to be saved by the showing itself.
TEST_F(UIRateTest, BeingSeenIsSavedAtOnce) {
  showResults();
  ASSERT_NE(UIRate::instance, nullptr);
  GameData::reset();
  GameData::open(dir.path());
  GameData::init();
  EXPECT_TRUE(GameData::hasRate);
}

// Uses showResults() rather than race(), so the prompt is closed with the count-up still pending;
// the frames afterwards run past its end.
TEST_F(UIRateTest, ClosingBeforeTheCountUpEndsLeavesTheButtonsOn) {
  UIComplete* panel = showResults();
  ASSERT_NE(panel, nullptr);
  ASSERT_NE(UIRate::instance, nullptr);
  EXPECT_EQ(GameController::endCount, 1);
  UIRate::instance->noRate();
  frames(UIComplete::countUpDelay + UIComplete::countUpDuration + 0.1f);
  EXPECT_TRUE(panel->countUpComplete);
  EXPECT_TRUE(buttonsOn(*panel));
}

}  // namespace
}  // namespace rivora
