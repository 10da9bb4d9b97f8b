#include "platform/ui/UIGrid.h"

#include "platform/core/GameObject.h"

namespace rv {

void UIGrid::start() { reposition(); }

void UIGrid::update() {
  if (transform().childCount() != laidOut_) reposition();
}

void UIGrid::reposition() {
  laidOut_ = transform().childCount();
  int i = 0;
  for (Transform* c : transform().children()) {
    if (hideInactive && !c->gameObject().activeSelf()) continue;
    const int line = maxPerLine > 0 ? i / maxPerLine : 0;
    const int along = maxPerLine > 0 ? i % maxPerLine : i;
    const float x = arrangement == Arrangement::Horizontal ? static_cast<float>(along) * cellWidth
                                                           : static_cast<float>(line) * cellWidth;
    const float y = arrangement == Arrangement::Horizontal ? -static_cast<float>(line) * cellHeight
                                                           : -static_cast<float>(along) * cellHeight;
    const Vector3 p{x, y, c->localPosition().z};
    if (!(c->localPosition() == p)) c->setLocalPosition(p);
    ++i;
  }
}

}  // namespace rv
