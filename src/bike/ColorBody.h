#pragma once

namespace rivora {

/// The rider's suit colour of a bike skin.
enum class ColorBody {
  merah = 0,   ///< red
  kuning = 1,  ///< yellow
  pink = 2,
  biru = 3,    ///< blue
  hijau = 4,   ///< green
};

}  // namespace rivora
