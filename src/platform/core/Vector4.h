#pragma once

namespace rv {

/// Four floats: mesh tangents (xyz direction, w handedness) and other packed vertex data.
struct Vector4 {
  float x = 0.f, y = 0.f, z = 0.f, w = 0.f;

  constexpr Vector4() = default;
  constexpr Vector4(float x_, float y_, float z_, float w_) : x(x_), y(y_), z(z_), w(w_) {}
  constexpr bool operator==(const Vector4&) const = default;
};

}  // namespace rv
