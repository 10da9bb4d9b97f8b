#pragma once
#include <vector>

#include "uicook/SpriteArt.h"

namespace rivora::uicook {

/// The race's own pictures: the results cups and the loss mark, the countdown lights, the tachometer dial and its
/// needle, the touch joystick, the loading spinner, the pulsing wrong-way sign and the confetti pieces.
///
/// The dial matches the needle's turn: the needle points along +x and is turned 175° − rpm / 20 degrees
/// counter-clockwise, so 0 rpm sits at 175°, every 1000 rpm is 50° clockwise and 5300 rpm points straight down.
class RaceSprites {
 public:
  RaceSprites() = delete;
  static constexpr int kDialSize = 256;
  /// Screen angle in degrees (counter-clockwise from +x) of the needle at `rpm`.
  static float dialAngle(float rpm) { return 175.f - rpm / 20.f; }
  static void paint(std::vector<SpriteArt>& out);
};

}  // namespace rivora::uicook
