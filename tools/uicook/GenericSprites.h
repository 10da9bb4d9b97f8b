#pragma once
#include <vector>

#include "uicook/SpriteArt.h"

namespace rivora::uicook {

/// The atlas' building blocks: the plain shapes a colour tints ("white", "round", "frame", "circle", "glow"), the
/// dark and light panels, the glossy buttons in five colours, the round button, the bar, the banner ribbon and the
/// toast pill.
class GenericSprites {
 public:
  GenericSprites() = delete;
  static void paint(std::vector<SpriteArt>& out);
};

}  // namespace rivora::uicook
