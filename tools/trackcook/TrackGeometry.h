#pragma once
#include <string>
#include <vector>

#include "trackcook/MeshPart.h"
#include "trackcook/TrackLayout.h"
#include "trackcook/TrackScenery.h"

namespace rivora::trackcook {

/// The cooked meshes of one track model. Render parts are drawn, collision parts are what the bikes touch; each
/// collision part carries one surface (tag) so that a prefab can give it its own layer and tag.
struct TrackModel {
  // Render model, in this order (the order of its submeshes).
  MeshPart road{"road", "road"}, kerb{"kerb", "kerb"}, shoulder{"shoulder", "shoulder"};
  MeshPart runOffGrass{"runOffGrass", "grass"}, runOffSand{"runOffSand", "sand"};
  MeshPart barrier{"barrier", "barrier"}, terrain{"terrain", "terrain"}, startLine{"startLine", "startLine"};
  /// Paint on the asphalt: grid boxes, lane lines (a street's dashes, a drag strip's solid dividers).
  MeshPart markings{"markings", "marking"};
  MeshPart stands{"stands", "stand"}, buildings{"buildings", "building"}, stadium{"stadium", "stadium"};
  MeshPart boards{"boards", "hoarding"}, lampPosts{"lampPosts", "lampPost"};
  // Separate objects: the sea (its material is chosen at run time) and the chevron boards (a scrolling material).
  MeshPart water{"water", "water"}, arrows{"arrows", "arrow"};
  // Colliders.
  MeshPart colRoad{"road", "collider"}, colSand{"sand", "collider"}, colGrass{"grass", "collider"};
  MeshPart colBarrier{"barrier", "collider"};

  /// The walls and arrows of a road network's extra collider sets, one per route.
  struct ClosureModel {
    std::string name;
    MeshPart walls{"walls", "barrier"}, arrows{"arrows", "arrow"}, collider{"walls", "collider"};
  };
  std::vector<ClosureModel> closures;

  std::vector<const MeshPart*> renderParts() const {
    return {&road,    &kerb,      &shoulder, &runOffGrass, &runOffSand, &barrier,
            &terrain, &startLine, &markings, &stands,   &buildings, &stadium, &boards, &lampPosts};
  }
  int renderTriangles() const;
  int collisionTriangles() const;
};

/// Builds a track's meshes from its layout and scenery.
class TrackGeometry {
 public:
  static TrackModel build(const TrackLayout& layout, const TrackScenery& scenery);

  /// A box (foot centre, yaw, size across/up/along) as five outward faces, for walls, blocks and colliders.
  static void box(MeshPart& part, const Vec3& footCentre, double yaw, const Vec3& size, double uvScale);
  /// A chevron board; the chevrons of the texture point along +u, laid out towards the board's `direction`.
  static void arrowBoard(MeshPart& part, const ArrowSign& sign);
};

}  // namespace rivora::trackcook
