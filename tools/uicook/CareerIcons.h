#pragma once
#include "uicook/Canvas.h"

namespace rivora::uicook {

/// The career cards' badges, whole textures outside the atlas: the three race rules ("UITexture/Normal",
/// "KnockOut", "TimeLimit"; shown 63 × 49, painted at twice that) and the three cups ("UITexture/goldCup",
/// "silverCup", "bronzeCup").
class CareerIcons {
 public:
  CareerIcons() = delete;
  static constexpr int raceIconWidth = 126, raceIconHeight = 98;
  static constexpr int cupWidth = 96, cupHeight = 112;

  /// A lap race: a chequered flag on a blue badge.
  static Canvas normal();
  /// A knock-out race: the last of three riders struck out, on a red badge.
  static Canvas knockOut();
  /// A race against the clock: a stopwatch on an amber badge.
  static Canvas timeLimit();
  /// A trophy in gold (rank 1), silver (2) or bronze (3).
  static Canvas cup(int rank);
};

}  // namespace rivora::uicook
