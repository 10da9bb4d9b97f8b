#pragma once
#include <filesystem>
#include <string>
#include <vector>

#include "core/ContentReport.h"

namespace rivora {

/// The textures the menu loads by name rather than through a panel, which the panel check therefore never sees:
/// the career cards' city pictures "UITexture/citys/city1".."city18", one per track, the race-rule badges
/// "UITexture/Normal", "KnockOut", "TimeLimit" and the cups "UITexture/goldCup", "silverCup", "bronzeCup". Each
/// must be there and decode to an image with a size.
class CareerArtCheck {
 public:
  CareerArtCheck() = delete;
  /// Every name, in the order above.
  static std::vector<std::string> textureNames();
  /// One report for the lot, against the cooked and the source content.
  static ContentReport check(const std::filesystem::path& cookedRoot, const std::filesystem::path& contentRoot);
};

}  // namespace rivora
