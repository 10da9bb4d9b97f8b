#pragma once
#include <array>
#include <string>

#include "uicook/Canvas.h"

namespace rivora::uicook {

/// One painted sprite before packing: its name in the atlas, its picture and, for a sliced sprite, the border in
/// pixels that stays unstretched (left, bottom, right, top, the atlas file's order).
struct SpriteArt {
  std::string name;
  Canvas canvas;
  std::array<int, 4> border{0, 0, 0, 0};
};

}  // namespace rivora::uicook
