/*
 * Keeps the process-wide render scale and limits what is read from it to a usable range.
 */
#include "platform/render/RenderScale.h"

#include <algorithm>
#include <cmath>

namespace rv {

RenderScale& RenderScale::current() {
  static RenderScale s;
  return s;
}

float RenderScale::clamped() const { return std::isfinite(scale) ? std::clamp(scale, minimum, 1.f) : 1.f; }

}  // namespace rv
