#pragma once
#include "platform/core/Vector3.h"
#include "platform/core/Vector4.h"

namespace rivora {

/// One point of a skid-mark strip, in world space (metres).
struct markSection {
  rv::Vector3 pos;      ///< the contact point raised by the ground offset
  rv::Vector3 normal;   ///< the ground's unit normal there
  rv::Vector4 tangent;  ///< (across the strip, 1)
  rv::Vector3 posl;     ///< the strip's left edge here; set once the strip's next point is known
  rv::Vector3 posr;     ///< the strip's right edge here
  float intensity = 0.f;  ///< 0..1, the mark's opacity
  int lastIndex = -1;     ///< running number of the strip's previous point; −1 starts a strip
};

}  // namespace rivora
