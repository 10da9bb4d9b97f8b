#pragma once
#include <array>
#include <cstddef>

namespace rv {
class Transform;
}

namespace rivora {

class BikeControl;

/// The order of a race's six bikes, by their progress: waypoints passed, with a tie-break for bikes level on that
/// count, which get the fraction of the way they have come from their previous waypoint towards their next.
/// Rank 1 leads; equal progress shares a rank. Arrays are indexed by load index (start slot).
class RaceRanking {
 public:
  static constexpr int motoNum = 6;

  RaceRanking() = delete;

  /// Ranks of six progress values after the tie-break: for every pair a < b (a = 0..4, b = a + 1..5, in that
  /// order, on the values as they stand then) closer than 0.01, each of the two whose fraction is not yet in
  /// (`added`) gets `fraction(k)` added once. A third bike level with such a pair may so end up behind both.
  template <typename Fraction>
  static void rankBikes(std::array<float, motoNum>& progress, std::array<bool, motoNum>& added,
                        std::array<int, motoNum>& ranks, Fraction&& fraction);

  /// How far the bike with root `root` has come from its previous waypoint towards its current target, 0..1, by
  /// its distances to the two (d1 / (d1 + d2)); 0 when its cursors are outside its waypoints.
  static float waypointFraction(const BikeControl& bike, const rv::Transform& root);
};

template <typename Fraction>
void RaceRanking::rankBikes(std::array<float, motoNum>& progress, std::array<bool, motoNum>& added,
                            std::array<int, motoNum>& ranks, Fraction&& fraction) {
  for (int a = 0; a < motoNum - 1; ++a) {
    for (int b = a + 1; b < motoNum; ++b) {
      const auto ia = static_cast<std::size_t>(a), ib = static_cast<std::size_t>(b);
      const float gap = progress[ia] - progress[ib];
      if (gap > -0.01f && gap < 0.01f) {
        if (!added[ia]) {
          progress[ia] += fraction(a);
          added[ia] = true;
        }
        if (!added[ib]) {
          progress[ib] += fraction(b);
          added[ib] = true;
        }
      }
    }
  }
  for (std::size_t i = 0; i < progress.size(); ++i) {
    int ahead = 0;
    for (std::size_t j = 0; j < progress.size(); ++j)
      if (j != i && progress[j] > progress[i]) ++ahead;
    ranks[i] = 1 + ahead;
  }
}

}  // namespace rivora
