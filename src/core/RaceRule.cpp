#include "core/RaceRule.h"

#include <cmath>

#include "core/GlobalData.h"
#include "core/ReplayHeader.h"

namespace rivora {

int RaceRule::lapsOf(RaceType type, PlayMethod method, const LevelStruct& level, int lapsInHand) {
  if (type == RaceType::Normal) {
    if (method == PlayMethod::Normal) return level.lapsInNormal;
    if (method == PlayMethod::TimeTrail) return level.lapsInTimeTrail;
  }
  return lapsInHand;
}

std::string RaceRule::of(RaceType type, PlayMethod method, const LevelStruct& level) {
  if (type == RaceType::QuickRace) return quick;
  const int laps = lapsOf(type, method, level, 0);
  switch (method) {
    case PlayMethod::Normal:
      if (level.levelID == 1) return "normal-short";
      return "normal-" + std::to_string(laps);
    case PlayMethod::TimeTrail: return "timetrial-" + std::to_string(laps);
    case PlayMethod::KnockOut: return "knockout-" + std::to_string(level.timePerKnockOut);
    case PlayMethod::Null: break;
  }
  return "none";
}

std::string RaceRule::ofLevel(const LevelStruct& level) {
  return of(RaceType::Normal, static_cast<PlayMethod>(level.raceType), level);
}

std::string RaceRule::current() {
  return of(GlobalData::currentRaceType, GlobalData::currentPlayMethod, GlobalData::currentLevel);
}

std::string RaceRule::of(const ReplayHeader& h) {
  // The header keeps the race's set-up as the level record it was run from.
  LevelStruct level;
  level.levelID = h.level;
  level.raceType = h.method;
  level.lapsInNormal = h.laps;
  level.lapsInTimeTrail = h.laps;
  level.timePerKnockOut = static_cast<int>(std::lround(h.knockOutInterval));
  return of(h.quickRace ? RaceType::QuickRace : RaceType::Normal, static_cast<PlayMethod>(h.method), level);
}

int RaceRule::currentLaps() {
  return lapsOf(GlobalData::currentRaceType, GlobalData::currentPlayMethod, GlobalData::currentLevel,
                GlobalData::laps);
}

}  // namespace rivora
