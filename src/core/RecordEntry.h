#pragma once
#include <string>

namespace rivora {

/// One record: a race time (or a lap time) and who set it, on what, when, and the replay of that run.
struct RecordEntry {
  double time = 0.0;    ///< race seconds (or lap seconds)
  std::string name;     ///< the rider's name
  int bike = 0;         ///< 0..14
  int level = 0;        ///< career level 1..67; 0 outside the career
  std::string date;     ///< local time, "YYYY-MM-DD HH:MM:SS"
  std::string replay;   ///< the replay's file name in the replay folder
  /// Its replay has been run again and came to this time (`rivora records --verify`); a record is entered by the
  /// game that ran its race, unverified.
  bool verified = false;

  friend bool operator==(const RecordEntry&, const RecordEntry&) = default;
};

}  // namespace rivora
