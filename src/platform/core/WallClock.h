#pragma once
#include <cstdint>
#include <optional>
#include <string_view>

namespace rv {

/// A local calendar date and time of day, to the second.
struct LocalDateTime {
  int year = 1;    ///< 1..9999
  int month = 1;   ///< 1..12
  int day = 1;     ///< 1..31
  int hour = 0;    ///< 0..23
  int minute = 0;  ///< 0..59
  int second = 0;  ///< 0..59 (60 on a leap second)

  bool operator==(const LocalDateTime&) const = default;

  /// Whole seconds from 0001-01-01 00:00:00 to this moment on the proleptic Gregorian calendar.
  std::int64_t secondsSinceYearOne() const;
  /// The moment `seconds` after 0001-01-01 00:00:00 (negative counts are clamped to that start).
  static LocalDateTime fromSecondsSinceYearOne(std::int64_t seconds);
  /// Reads "YYYY-MM-DDTHH:MM:SS" (a real date of the years 1..9999); nothing for any other text.
  static std::optional<LocalDateTime> parse(std::string_view text);
};

/// The device's local clock, as the player sees it: it can jump when the player sets it or the time zone changes.
/// Everything that reads the date or the time of day (day checks, sale windows, upgrade countdowns) reads it
/// through `current()`, so that a scripted run can start it at a chosen moment and move it on.
class WallClock {
 public:
  virtual ~WallClock() = default;
  virtual LocalDateTime now() const = 0;

  /// The clock in use: the one installed, else the system's local clock.
  static const WallClock& current();
  /// Installs `clock` (null: back to the system's). It must outlive its installation.
  static void install(const WallClock* clock);
};

}  // namespace rv
