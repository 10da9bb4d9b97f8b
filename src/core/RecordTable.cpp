#include "core/RecordTable.h"

#include <algorithm>
#include <cmath>

namespace rivora {

int RecordTable::enterTime(const RecordEntry& entry) {
  if (!std::isfinite(entry.time) || entry.time <= 0.0) return -1;
  const auto at = std::upper_bound(best.begin(), best.end(), entry.time,
                                   [](double t, const RecordEntry& e) { return t < e.time; });
  const auto place = static_cast<std::size_t>(at - best.begin());
  if (place >= size) return -1;
  best.insert(at, entry);
  if (best.size() > size) best.resize(size);
  return static_cast<int>(place);
}

bool RecordTable::enterLap(const RecordEntry& entry) {
  if (!std::isfinite(entry.time) || entry.time <= 0.0) return false;
  if (bestLap && bestLap->time <= entry.time) return false;
  bestLap = entry;
  return true;
}

}  // namespace rivora
