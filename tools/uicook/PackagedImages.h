#pragma once
#include "uicook/Canvas.h"

namespace rivora::uicook {

/// The pictures that ship in the package's "files" folder (read by the packaged-image loaders): the maker's logo,
/// the changing pictures of the menu's showcase and the background of the maker's app tile. Plain art, no text.
class PackagedImages {
 public:
  PackagedImages() = delete;

  /// Two wheels and a frame on a dark rounded plate with an orange swoosh: the maker's mark.
  static Canvas logo(int width, int height);
  /// The game's dusk road card under a coloured band; `variant` 0, 1, 2 picks the band's colour.
  static Canvas showcase(int width, int height, int variant);
  /// A dark panel with light diagonal stripes.
  static Canvas tileBackground(int width, int height);
};

}  // namespace rivora::uicook
