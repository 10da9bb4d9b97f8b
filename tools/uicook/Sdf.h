#pragma once
#include <span>

#include "uicook/Canvas.h"

namespace rivora::uicook {

/// Signed distances in pixels (negative inside) of the shapes the art is built from, and the few operations on
/// them. Angles are degrees counter-clockwise from +x as seen on screen (y up), although pixel y grows downwards.
struct Sdf {
  static float circle(V2 p, V2 centre, float radius);
  /// A box of half size `half` centred at `centre` with corners rounded by `radius`.
  static float roundBox(V2 p, V2 centre, V2 half, float radius);
  /// A stroke of width `width` from a to b with round caps.
  static float capsule(V2 p, V2 a, V2 b, float width);
  /// A closed polygon (either winding).
  static float polygon(V2 p, std::span<const V2> points);
  /// A ring of the given centre line radius and width.
  static float ring(V2 p, V2 centre, float radius, float width);
  /// The part of a ring from angle `from` counter-clockwise to `to`, with round caps.
  static float arc(V2 p, V2 centre, float radius, float width, float fromDeg, float toDeg);
  /// An ellipse of half axes `half` (approximate distance, exact on the axes).
  static float ellipse(V2 p, V2 centre, V2 half);

  static float unite(float a, float b) { return a < b ? a : b; }
  static float subtract(float a, float b) { return a > -b ? a : -b; }
  static float intersect(float a, float b) { return a > b ? a : b; }

  /// Coverage of a pixel by a shape at distance d: a one-pixel ramp across the edge.
  static float cover(float d);
  /// A soft coverage fading over `blur` pixels across the edge (shadows, glows).
  static float soft(float d, float blur);
  /// The point at `deg` on a circle, screen convention (y up on screen, so pixel y subtracts).
  static V2 onCircle(V2 centre, float radius, float deg);
};

}  // namespace rivora::uicook
