#pragma once
#include "uicook/Canvas.h"

namespace rivora::uicook {

/// Whole textures outside the atlas: the flag of Indonesia and the backgrounds of the in-house advert cards.
class CardPainter {
 public:
  CardPainter() = delete;

  /// Red over white, with a light shading of cloth folds running across it.
  static Canvas flag(int width, int height);
  /// A quiet picture of the game itself at any size: a dusk sky over hills, a road running to the horizon and a
  /// rider's silhouette on it. No text: the card's panel writes its own.
  static Canvas card(int width, int height);
};

}  // namespace rivora::uicook
