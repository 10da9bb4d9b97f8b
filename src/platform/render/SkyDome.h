#pragma once
// The sky of a perspective view, as the GL backend draws it.
#include <cstdint>
#include <vector>

namespace rv {

/// A sphere of unit directions round the camera, each carrying its place in the sky's panorama, with the GLSL
/// that draws it on the far plane: a sky pixel then costs one texture fetch. The GL backend draws perspective skies
/// with it, and the render benchmark's bare GL loop draws the very same sky.
///
/// Rings go from the zenith (v = 0) to the nadir (v = 1), columns round from −z through +z (u = 0.5) back to −z;
/// the first column is repeated at u = 1 so that the seam's triangles do not run back across the whole image.
struct SkyDome {
  static constexpr int RINGS = 24;
  static constexpr int COLUMNS = 48;

  /// Attribute 0 is the direction, attribute 2 the panorama coordinates (the backend's mesh locations).
  static const char* const VERTEX_SHADER;
  /// Samples `u_mainTex` at the panorama coordinates, tinted by `u_color`'s rgb; opaque.
  static const char* const FRAGMENT_SHADER;

  struct Vertex {
    float x, y, z;  ///< unit direction
    float u, v;     ///< panorama coordinates
  };

  /// (RINGS + 1) × (COLUMNS + 1) vertices, ring by ring.
  std::vector<Vertex> vertices;
  /// Two triangles per ring and column, clockwise seen from inside.
  std::vector<std::uint32_t> indices;

  static SkyDome build();
};

}  // namespace rv
