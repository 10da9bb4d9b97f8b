/*
 * Maps a panel's clip rectangle to screen pixels through its transform and tests points against
 * the result.
 */
#include "platform/ui/UIPanel.h"

#include <algorithm>

#include "platform/core/Transform.h"

namespace rv {

void UIPanel::screenClip(Vector2& lo, Vector2& hi) const {
  const Transform& t = transform();
  const Vector3 a = t.transformPoint({clipCenter.x - clipSize.x * 0.5f, clipCenter.y - clipSize.y * 0.5f, 0.f});
  const Vector3 b = t.transformPoint({clipCenter.x + clipSize.x * 0.5f, clipCenter.y + clipSize.y * 0.5f, 0.f});
  // A negative scale swaps the corners; sorting them keeps the comparisons in clipContains()
  // valid. Points exactly on an edge count as inside.
  lo = {std::min(a.x, b.x), std::min(a.y, b.y)};
  hi = {std::max(a.x, b.x), std::max(a.y, b.y)};
}

bool UIPanel::clipContains(Vector2 pixels) const {
  if (!clipping) return true;
  Vector2 lo, hi;
  screenClip(lo, hi);
  return pixels.x >= lo.x && pixels.x <= hi.x && pixels.y >= lo.y && pixels.y <= hi.y;
}

}  // namespace rv
