#pragma once
#include <array>
#include <cstddef>

namespace rv {
class Transform;
}

namespace rivora {

class BikeControl;

/// The order of a race's six bikes, by their progress along the track: waypoints passed, plus how far each bike has
/// come along the leg its cursor is on. Rank 1 leads; equal progress shares a rank. Arrays are indexed by load
/// index (start slot).
///
/// Every bike gets its fraction, not only bikes level on their count: a bike whose whole count alone was compared
/// with a level pair's counts plus fractions was ranked behind riders it led by most of a leg.
class RaceRanking {
 public:
  static constexpr int motoNum = 6;

  RaceRanking() = delete;

  /// Ranks of six progress values once `fraction(k)` has been added to each bike k (`added` marks it done).
  template <typename Fraction>
  static void rankBikes(std::array<float, motoNum>& progress, std::array<bool, motoNum>& added,
                        std::array<int, motoNum>& ranks, Fraction&& fraction);

  /// How far the bike with root `root` is along the leg from its previous waypoint to its current target, as a
  /// share of the leg, measured along it on the ground plane (a bike off to one side is level with the point of
  /// the leg beside it). The cursor moves on 80 % of the way along a leg, so a bike just past that point reads
  /// about −0.2 of its new leg: count plus fraction grows steadily along the track. Held to −1..1 for a bike far
  /// off the road; 0 when the cursors are outside the waypoints.
  static float waypointFraction(const BikeControl& bike, const rv::Transform& root);
};

template <typename Fraction>
void RaceRanking::rankBikes(std::array<float, motoNum>& progress, std::array<bool, motoNum>& added,
                            std::array<int, motoNum>& ranks, Fraction&& fraction) {
  for (int k = 0; k < motoNum; ++k) {
    const auto i = static_cast<std::size_t>(k);
    if (added[i]) continue;
    progress[i] += fraction(k);
    added[i] = true;
  }
  for (std::size_t i = 0; i < progress.size(); ++i) {
    int ahead = 0;
    for (std::size_t j = 0; j < progress.size(); ++j)
      if (j != i && progress[j] > progress[i]) ++ahead;
    ranks[i] = 1 + ahead;
  }
}

}  // namespace rivora
