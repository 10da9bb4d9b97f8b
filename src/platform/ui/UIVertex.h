#pragma once
#include "platform/core/Color.h"
#include "platform/core/Vector2.h"

namespace rv {

/// One corner of a widget quad in the widget's own space (design units, relative to its transform), with its
/// texture coordinate (v = 0 is the image's top row) and final colour before the ancestors' alpha.
struct UIVertex {
  Vector2 position;
  Vector2 uv;
  Color color;
};

}  // namespace rv
