#pragma once
#include <string>

#include "core/RecordBook.h"

namespace rv {
class Transform;
}

namespace rivora {

struct LevelStruct;

/// What the career map's cards and the quick race list show of a track's records: the best time of the card's
/// race (its track and rule) and who set it, in the label named `record` of the card or button, hidden while the
/// race has no record.
class RecordCaption {
 public:
  static constexpr const char* labelName = "record";

  /// "Best 1:23.45 Budi" for the table's best time; "" without a table or a time in it.
  static std::string text(const RecordTable* table);
  /// A race time as the caption writes it: "43.21" under a minute, "1:23.45" from one.
  static std::string clock(double seconds);
  /// The caption of a career level's race and of a quick race on `track` (one lap).
  static std::string forLevel(const RecordBook& book, const LevelStruct& level);
  static std::string forQuickRace(const RecordBook& book, int track);
  /// The records of the open save folder: empty when there is none, none readable, or no save is open.
  static RecordBook savedBook();
  /// Writes `caption` into the `record` label below `item` and shows it, or hides the label when it is empty.
  static void show(rv::Transform& item, const std::string& caption);
};

}  // namespace rivora
