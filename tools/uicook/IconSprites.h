#pragma once
#include <vector>

#include "uicook/SpriteArt.h"

namespace rivora::uicook {

/// The 96 × 96 icons, white on transparent so that the widget's colour tints them: transport (pause, play,
/// restart, home, next, back), driving controls (steer, throttle, brake, boost, reset, camera, eye, tilt, buttons),
/// rewards (star, money, diamond, video), marks (flag, clock, close, check, lock) and the settings' sound and music.
class IconSprites {
 public:
  IconSprites() = delete;
  static constexpr int kSize = 96;
  static void paint(std::vector<SpriteArt>& out);
};

}  // namespace rivora::uicook
