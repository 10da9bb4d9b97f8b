#pragma once
#include <string>

namespace rivora {

/// The rider of one start slot, as the rider introduction, the knock-out banner and the results show it.
struct AiInfo {
  std::string name;
  std::string country;  ///< "INA" for the player
  int countryID = 0;    ///< index into BikerData::countryFlagName
};

}  // namespace rivora
