/*
 * Checks the scrubber's text bar: the time watched, sixteen cells filled by the share of the race
 * done, and the total time.
 */
#include <gtest/gtest.h>

#include "sim/ReplayScrubber.h"

namespace rivora {
namespace {

TEST(ReplayScrubber, TheBarFillsToThePointOfTheRace) {
  struct Case {
    double seconds, total;
    const char* text;
  };
  // 59.96 of 120 s is 7.99 cells, drawn as eight with > as the last.
  const Case cases[] = {
      {0.0, 190.2, "0:00.0 [----------------] 3:10.2"},
      {95.1, 190.2, "1:35.1 [=======>--------] 3:10.2"},
      {190.2, 190.2, "3:10.2 [================] 3:10.2"},
      {300.0, 190.2, "5:00.0 [================] 3:10.2"},  // past the end: full
      {5.0, 0.0, "0:05.0 [----------------] 0:00.0"},      // an empty replay
      {59.96, 120.0, "1:00.0 [=======>--------] 2:00.0"},
  };
  for (const Case& c : cases) EXPECT_EQ(ReplayScrubber::bar(c.seconds, c.total), c.text) << c.seconds;
}

}  // namespace
}  // namespace rivora
