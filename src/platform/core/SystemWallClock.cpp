#include "platform/core/SystemWallClock.h"

#include <chrono>
#include <ctime>

namespace rv {

LocalDateTime SystemWallClock::now() const {
  const std::time_t t = std::chrono::system_clock::to_time_t(std::chrono::system_clock::now());
  std::tm local{};
  localtime_r(&t, &local);
  return {local.tm_year + 1900, local.tm_mon + 1, local.tm_mday, local.tm_hour, local.tm_min, local.tm_sec};
}

const SystemWallClock& SystemWallClock::shared() {
  static const SystemWallClock clock;
  return clock;
}

}  // namespace rv
