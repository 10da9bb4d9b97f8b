#pragma once

namespace rivora {

/// A local calendar date and time of day, to the second.
struct LocalDateTime {
  int year = 1;    ///< 1..9999
  int month = 1;   ///< 1..12
  int day = 1;     ///< 1..31
  int hour = 0;    ///< 0..23
  int minute = 0;  ///< 0..59
  int second = 0;  ///< 0..59 (60 on a leap second)
};

/// The device's local clock, as the player sees it: it can jump when the player sets it or the time zone changes.
/// Injected where real time matters so that tests can drive it.
class WallClock {
 public:
  virtual ~WallClock() = default;
  virtual LocalDateTime now() const = 0;
};

}  // namespace rivora
