/*
 * Checks the way from two times to a coloured label: RaceGhost::splitOf takes the ghost's time
 * from the rider's, UIGhostSplit::showSplit writes it, and RaceGhost::ahead must agree with the
 * colour.
 */
#include <gtest/gtest.h>

#include "platform/ui/UILabel.h"
#include "race/RaceGhost.h"
#include "ui/UIGhostSplit.h"

namespace rivora {
namespace {

TEST(UIGhostSplit, ASplitReadsAsSignedHundredthsGreenAheadOrLevelAndRedBehind) {
  struct Case {
    float time, ghostTime;
    const char* text;
    bool green;
  };
  // 41.004 against 41 is 0.004 behind, rounds to 0.00 and counts as level; 0.006 rounds to 0.01
  // and turns red.
  const Case cases[] = {
      {40.f, 41.234f, "-1.23", true},    // ahead
      {41.456f, 41.f, "+0.46", false},   // behind
      {41.f, 41.f, "-0.00", true},       // level
      {41.004f, 41.f, "-0.00", true},    // level to the hundredth shown
      {41.006f, 41.f, "+0.01", false},   // behind by a hundredth
      {100.f, 30.5f, "+69.50", false},
  };
  for (const Case& c : cases) {
    rv::UILabel label;
    const float split = RaceGhost::splitOf(c.time, c.ghostTime);
    UIGhostSplit::showSplit(label, split);
    EXPECT_EQ(label.text, c.text) << c.time << " against " << c.ghostTime;
    EXPECT_EQ(RaceGhost::ahead(split), c.green) << label.text;
    EXPECT_EQ(label.color.g > label.color.r, c.green) << label.text;
  }
}

}  // namespace
}  // namespace rivora
