#pragma once
#include "uicook/Canvas.h"

namespace rivora::uicook {

/// The achievement cards' medals, whole textures outside the atlas (shown 64 × 64, painted at twice that):
/// "UITexture/locked_achievement" while the next step is still to reach, "UITexture/unlock_achievement" once it can
/// be collected or every step is.
class AchievementIcons {
 public:
  AchievementIcons() = delete;
  static constexpr int size = 128;

  /// A grey medal with a closed padlock.
  static Canvas locked();
  /// A gold medal with a star and a ribbon.
  static Canvas unlocked();
};

}  // namespace rivora::uicook
