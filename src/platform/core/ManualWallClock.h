#pragma once
#include <cstdint>

#include "platform/core/WallClock.h"

namespace rv {

/// A wall clock that stands still until it is moved: a scripted or headless run starts it at a chosen local time
/// and moves it on by each frame's real time (and by jumps a script asks for), so that day checks, dates and
/// countdowns repeat exactly.
class ManualWallClock : public WallClock {
 public:
  explicit ManualWallClock(const LocalDateTime& start) : micros_(start.secondsSinceYearOne() * 1000000) {}

  LocalDateTime now() const override;
  /// Moves the clock on by `seconds` (a negative value sets it back, as a player changing the device clock can).
  void advance(double seconds);
  void set(const LocalDateTime& t) { micros_ = t.secondsSinceYearOne() * 1000000; }

 private:
  /// Microseconds since 0001-01-01 00:00:00: whole numbers, so that 50 frames of 0.02 s make exactly one second.
  std::int64_t micros_;
};

}  // namespace rv
