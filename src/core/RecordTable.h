#pragma once
#include <cstddef>
#include <optional>
#include <vector>

#include "core/RecordEntry.h"

namespace rivora {

/// The records of one track under one rule: the ten best race times, fastest first, and the best lap.
struct RecordTable {
  static constexpr std::size_t size = 10;

  std::vector<RecordEntry> best;
  std::optional<RecordEntry> bestLap;

  /// Enters a race time: its place (0 = fastest) or −1 when it is not among the ten best. A time equal to one
  /// already there goes after it: the record set first keeps its place.
  int enterTime(const RecordEntry& entry);
  /// Enters a lap time: true when it beats the best lap (an equal time does not).
  bool enterLap(const RecordEntry& entry);
};

}  // namespace rivora
