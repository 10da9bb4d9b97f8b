#pragma once
#include <cstdint>

namespace rivora {

/// The menu's one-time guided steps. A step's value is also the index of its flag in the saved progress
/// (GameData::hasPassTutorial, keys "haspasstutorial0".."haspasstutorial7"); `Null` is no step running and
/// `Null_End` lies past the last step. Flags 6 and 7 belong to no step: nothing sets them.
enum class TurtorialType : std::int32_t {
  Null = -1,
  StartCareer = 0,
  FirstCity = 1,
  HintStart = 2,
  HintUpgrade = 3,
  HintNextMoto = 4,
  HintBuySecondMoto = 5,
  Null_End = 6,
};

}  // namespace rivora
