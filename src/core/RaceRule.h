#pragma once
#include <string>

#include "core/LevelStruct.h"
#include "core/PlayMethod.h"
#include "core/RaceType.h"

namespace rivora {

struct ReplayHeader;

/// The rule a race is run by, as the records, the ghosts and the captions tell races apart (only races of one
/// rule on one track have comparable times): "quick" for the quick race list's one-lap race; otherwise the play
/// method and its figure, "normal-<laps>", "timetrial-<laps>", "knockout-<seconds between knock-outs>"; the first
/// career level, which ends at its short finish before a whole lap, is "normal-short".
///
/// A career race's figures are its level's: the race controller copies the laps into GlobalData::laps only as the
/// race starts, so what is left there from an earlier race must never name a rule.
class RaceRule {
 public:
  RaceRule() = delete;

  static constexpr const char* quick = "quick";

  /// The rule of a race of `type` and `method` set up from `level` (a career level, or a headless race's level
  /// record of its own; a quick race ignores it).
  static std::string of(RaceType type, PlayMethod method, const LevelStruct& level);
  /// The rule of a career level's race, as its card shows it.
  static std::string ofLevel(const LevelStruct& level);
  /// The rule of the race GlobalData describes (as the menus or a headless run set it up).
  static std::string current();
  /// The rule of a kept race.
  static std::string of(const ReplayHeader& header);

  /// The laps a race of that set-up runs: a lap race's or time trial's from its level, a quick race's (and a
  /// knock-out's, which ends by its knock-outs) the `lapsInHand`.
  static int lapsOf(RaceType type, PlayMethod method, const LevelStruct& level, int lapsInHand);
  /// The laps of the race GlobalData describes.
  static int currentLaps();
};

}  // namespace rivora
