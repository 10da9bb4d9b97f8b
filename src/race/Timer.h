#pragma once
#include <cstdint>

#include "platform/core/Component.h"
#include "platform/core/WallClock.h"

namespace rivora {

/// Wall-clock countdowns that run on while the game is closed (bike upgrades, sale offers). Moments are whole
/// seconds of local time counted from 0001-01-01 00:00, the unit of the start moments in the saved progress.
/// Setting the device clock back never makes a countdown go below zero or grow past its full length.
class Timer : public rv::Behaviour<Timer> {
 public:
  static inline Timer* instance = nullptr;

  std::int64_t timeLeft = 0;    ///< s, from the last GetTimeLeft
  std::int64_t timePassed = 0;  ///< s, from the last GetPassedTime
  std::int64_t startTime = 0;   ///< s, from the last StartCountTime

  void awake() override;
  void onDestroy() override;

  /// Now, stored in `startTime`.
  std::int64_t StartCountTime();
  /// max(0, now - thisStartTime), stored in `timePassed`.
  std::int64_t GetPassedTime(std::int64_t thisStartTime);
  /// max(0, thisAllTime - passed time), stored in `timeLeft`.
  std::int64_t GetTimeLeft(std::int64_t thisAllTime, std::int64_t thisStartTime);

  /// The clock "now" comes from; the installed wall clock (rv::WallClock::current) unless set. The clock must
  /// outlive the timer.
  void setClock(const rv::WallClock& clock) { clock_ = &clock; }
  std::int64_t now() const;

  /// Whole seconds from 0001-01-01 00:00:00 to `t` on the proleptic Gregorian calendar.
  static std::int64_t secondsSinceYearOne(const rv::LocalDateTime& t) { return t.secondsSinceYearOne(); }

 private:
  const rv::WallClock* clock_ = nullptr;
};

}  // namespace rivora
