#pragma once
#include <string>
#include <vector>

#include "uicook/SpriteArt.h"

namespace rivora::uicook {

/// Packs sprites into one image on shelves (tallest first, then by name, so the layout never depends on the order
/// they were painted in) and writes the atlas description the engine's UIAtlas reads.
class AtlasPacker {
 public:
  struct Placed {
    std::string name;
    int x = 0, y = 0, width = 0, height = 0;
    std::array<int, 4> border{0, 0, 0, 0};
  };
  struct Result {
    Canvas image;
    std::vector<Placed> sprites;  ///< by name
  };

  /// Every sprite `padding` pixels from its neighbours and from the image's edge, its edge pixels repeated into
  /// half of that gap. The image is `width` wide and as tall as needed, rounded up to a power of two.
  static Result pack(const std::vector<SpriteArt>& sprites, int width, int padding);
  /// {"texture": texture, "sprites": {name: {"rect": [x, y, w, h], "border": [l, b, r, t]}}}, one sprite a line.
  static std::string describe(const Result& atlas, const std::string& texture);
};

}  // namespace rivora::uicook
