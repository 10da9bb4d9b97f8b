// The local calendar arithmetic behind day checks and countdowns, the clock a scripted run steps, and the switch
// between it and the system's clock.
#include <gtest/gtest.h>

#include "platform/core/ManualWallClock.h"
#include "platform/core/SystemWallClock.h"
#include "platform/core/WallClock.h"

namespace rv {
namespace {

TEST(WallClock, ReadsOnlyRealLocalTimesInTheOneFormat) {
  const struct {
    const char* text;
    std::optional<LocalDateTime> expected;
  } cases[] = {
      {"2027-01-04T12:00:00", LocalDateTime{2027, 1, 4, 12, 0, 0}},
      {"2024-02-29T23:59:59", LocalDateTime{2024, 2, 29, 23, 59, 59}},
      {"0001-01-01T00:00:00", LocalDateTime{1, 1, 1, 0, 0, 0}},
      {"2023-02-29T10:00:00", std::nullopt},  // not a leap year
      {"1900-02-29T10:00:00", std::nullopt},  // nor is a century that 400 does not divide
      {"2027-04-31T10:00:00", std::nullopt},
      {"2027-13-01T10:00:00", std::nullopt},
      {"2027-01-01T24:00:00", std::nullopt},
      {"2027-01-01T10:60:00", std::nullopt},
      {"0000-01-01T10:00:00", std::nullopt},
      {"2027-01-01 10:00:00", std::nullopt},
      {"2027-1-01T10:00:00", std::nullopt},
      {"2027-01-01T10:00:00Z", std::nullopt},
      {"2027-01-01T1a:00:00", std::nullopt},
      {"", std::nullopt},
  };
  for (const auto& c : cases) EXPECT_EQ(LocalDateTime::parse(c.text), c.expected) << c.text;
}

TEST(WallClock, SecondsAndDatesConvertBothWays) {
  const struct {
    LocalDateTime t;
    std::int64_t seconds;
  } cases[] = {
      {{1, 1, 1, 0, 0, 0}, 0},
      {{1970, 1, 1, 0, 0, 0}, 62135596800},
      {{2000, 2, 29, 23, 59, 59}, 63087465599},
      {{2000, 3, 1, 0, 0, 0}, 63087465600},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(c.t.secondsSinceYearOne(), c.seconds);
    EXPECT_EQ(LocalDateTime::fromSecondsSinceYearOne(c.seconds), c.t) << c.seconds;
  }
  // Every day of four centuries round-trips, month ends and leap days included.
  const std::int64_t from = LocalDateTime{1899, 12, 31, 13, 14, 15}.secondsSinceYearOne();
  for (std::int64_t day = 0; day < 146097; ++day) {
    const std::int64_t s = from + day * 86400;
    ASSERT_EQ(LocalDateTime::fromSecondsSinceYearOne(s).secondsSinceYearOne(), s) << day;
  }
  EXPECT_EQ(LocalDateTime::fromSecondsSinceYearOne(-5), (LocalDateTime{1, 1, 1, 0, 0, 0}));
}

TEST(WallClock, AManualClockMovesByFramesAndJumpsAcrossDays) {
  ManualWallClock clock({2026, 12, 31, 23, 59, 59});
  for (int frame = 0; frame < 49; ++frame) clock.advance(0.02);
  EXPECT_EQ(clock.now(), (LocalDateTime{2026, 12, 31, 23, 59, 59}));  // 0.98 s: still the same second
  clock.advance(0.02);  // fifty frames of 20 ms make a whole second, with no rounding left over
  EXPECT_EQ(clock.now(), (LocalDateTime{2027, 1, 1, 0, 0, 0}));
  clock.advance(86400);
  EXPECT_EQ(clock.now(), (LocalDateTime{2027, 1, 2, 0, 0, 0}));
  clock.advance(-0.5);
  EXPECT_EQ(clock.now(), (LocalDateTime{2027, 1, 1, 23, 59, 59}));
}

TEST(WallClock, AnInstalledClockIsTheGamesUntilRemoved) {
  ManualWallClock clock({2027, 11, 1, 8, 0, 0});
  EXPECT_EQ(&WallClock::current(), &SystemWallClock::shared());
  WallClock::install(&clock);
  EXPECT_EQ(WallClock::current().now(), (LocalDateTime{2027, 11, 1, 8, 0, 0}));
  WallClock::install(nullptr);
  EXPECT_EQ(&WallClock::current(), &SystemWallClock::shared());
}

}  // namespace
}  // namespace rv
