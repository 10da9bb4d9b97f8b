#pragma once
#include <array>
#include <string>

namespace rivora {

/// The riders' countries and the names the race gives its AI riders.
class BikerData {
 public:
  BikerData() = delete;

  static const std::array<std::string, 1> countryName;
  /// Flag texture names, under "UITexture/".
  static const std::array<std::string, 1> countryFlagName;
  /// Nine distinct names; a race draws six of them.
  static const std::array<std::string, 9> aiNameList;
};

}  // namespace rivora
