#pragma once
#include <optional>
#include <string>
#include <vector>

#include "trackcook/SampleIndex.h"
#include "trackcook/TrackLayout.h"

namespace rivora::trackcook {

/// What stands around a track: the ground, the sea, trees, buildings, grandstands and a stadium, placed from the
/// layout with a generator seeded by the track's name, so a track always looks the same.
class TrackScenery {
 public:
  struct Tree {
    Vec3 position;  ///< foot of the trunk on the ground
    double height = 10.0;
  };
  /// A box standing on the ground: `centre` is the middle of its foot, `size` across, up, along `yaw`.
  struct Block {
    Vec3 centre;
    double yaw = 0.0;
    Vec3 size;
  };

  /// An advertising hoarding behind the barrier: `centre` is the middle of its foot, its face (8 m by 2 m, its
  /// lower edge 0.9 m up on two posts, so that it shows above the barrier) looks along −forward of `yaw`, at the
  /// road; `panel` picks one of the texture's four rows.
  struct Board {
    Vec3 centre;
    double yaw = 0.0;
    int panel = 0;
  };
  static constexpr double boardLength = 8.0, boardHeight = 2.0, boardLift = 0.9;

  /// A street lamp on a city track: a pole behind the barrier whose arm reaches `armLength` towards the road along
  /// `yaw`, `height` up.
  struct LampPost {
    Vec3 foot;
    double yaw = 0.0;
  };
  static constexpr double lampHeight = 8.0, armLength = 2.2, lampSpacing = 34.0;

  Vec2 boundsMin, boundsMax;  ///< the ground's extent
  double baseLevel = 0.0;     ///< ground height far from the road
  bool water = false;
  double waterLevel = 0.0;
  std::vector<Vec2> waterPolygon;  ///< the sea within the ground's extent
  std::vector<Tree> trees;
  std::vector<Block> buildings;
  std::vector<Block> stands;
  std::optional<Block> stadium;  ///< x and z of `size` are the bowl's diameters
  std::vector<Board> boards;
  std::vector<LampPost> lampPosts;

  static TrackScenery build(const TrackLayout& layout, std::vector<std::string>& errors);

  /// Ground height at p: shelves under the road and run-off falling away to the base level, cut down wherever it
  /// would rise above a nearby road.
  double groundHeight(Vec2 p) const;
  /// Positive on land, negative in the sea, in metres from the shore line.
  double shoreDistance(Vec2 p) const;

 private:
  struct Shelf {
    Vec2 p;
    double y;      ///< ground height under this part of the track
    double reach;  ///< half the width the shelf carries flat
  };
  std::vector<Shelf> shelves_;
  SampleIndex index_{24.0};
  Vec2 shoreA_, shoreB_;
};

}  // namespace rivora::trackcook
