// The target frame rate on a desktop: a cap without vsync, left to the display with it.
#include <gtest/gtest.h>

#include "platform/device/FrameRate.h"

namespace rv {
namespace {

TEST(FrameRateTest, TheTargetCapsAWindowWithoutVsyncOnly) {
  struct Case {
    int target;
    bool vsync;
    double minFrame;  // s
  };
  const Case cases[] = {
      {50, true, 0.0},      // a 60 Hz display paces the home page: no judder from holding 50
      {50, false, 0.02},    // without vsync 50 frames a second at most
      {120, false, 1.0 / 120},
      {-1, false, 0.0},     // no preference
      {0, false, 0.0},
      {-7, true, 0.0},
  };
  for (const Case& c : cases)
    EXPECT_DOUBLE_EQ(FrameRate::minFrameSeconds(c.target, c.vsync), c.minFrame) << c.target << (c.vsync ? " vsync" : "");
}

}  // namespace
}  // namespace rv
