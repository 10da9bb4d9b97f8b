#pragma once
#include <vector>

#include "trackcook/MeshPart.h"
#include "trackcook/TrackMath.h"

namespace rivora::bikecook {

using trackcook::MeshPart;
using trackcook::Vec2;
using trackcook::Vec3;

/// The closed low-poly solids a bike is drawn from, each added to a part with flat faces turned outwards.
/// Coordinates are the model's: metres, x right, y up, z forward.
class BikeShapes {
 public:
  /// A box along the axes.
  static void box(MeshPart& part, const Vec3& centre, const Vec3& size);
  /// A round bar from `a` to `b` with `sides` faces around it, closed at both ends.
  static void tube(MeshPart& part, const Vec3& a, const Vec3& b, double radius, int sides = 8);
  /// A side view drawn as a convex outline of (z, y) points (Vec2 x holds z) and pushed out to both sides of the
  /// plane x = `centreX`: half as wide as `halfBottom` at the outline's lowest point and `halfTop` at its highest,
  /// linearly between, so the sides stay flat.
  static void slab(MeshPart& part, const std::vector<Vec2>& outline, double halfBottom, double halfTop,
                   double centreX = 0.0);
  /// A solid of revolution about the line through `centre` along x: `profile` is a convex closed outline of
  /// (distance from the axis, x offset) points (Vec2 x is the distance), swept in `segments` steps.
  static void ring(MeshPart& part, const Vec3& centre, const std::vector<Vec2>& profile, int segments);
  /// Part of a ring, from `fromDeg` to `toDeg` (0 points up, +90 forward), closed at both ends: fenders.
  static void arc(MeshPart& part, const Vec3& centre, const std::vector<Vec2>& profile, double fromDeg, double toDeg,
                  int segments);

  /// `p` turned about x by `degrees` as the engine turns a pitch: positive tips +z downwards.
  static Vec3 rotateX(const Vec3& p, double degrees);
  /// A part moved into the frame of a node standing at `origin` turned about x by `pitch` degrees: each point
  /// becomes rotateX(p − origin, −pitch).
  static MeshPart inFrame(const MeshPart& part, const Vec3& origin, double pitch);

 private:
  static void sweep(MeshPart& part, const Vec3& centre, const std::vector<Vec2>& profile, double fromDeg, double toDeg,
                    int segments, bool capped);
};

}  // namespace rivora::bikecook
