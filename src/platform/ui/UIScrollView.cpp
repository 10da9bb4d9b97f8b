/*
 * Scrolls a content object by drag, momentum and spring. Dragging moves the content and records a
 * smoothed velocity; after the release update() carries that velocity on until it fades or the
 * content passes an edge, and then the spring pulls it back. Both phases move through
 * moveRelative(), and restrictionOffset() tells how far the content is out of place. Distances are
 * in the panel's own space.
 */
#include "platform/ui/UIScrollView.h"

#include <algorithm>
#include <cmath>

#include "platform/core/GameObject.h"
#include "platform/core/Time.h"
#include "platform/ui/UICenterOnChild.h"
#include "platform/ui/UIPanel.h"
#include "platform/ui/UIWidget.h"

namespace rv {

// The drag, velocity and spring state is not copied, so a copy starts at rest.
UIScrollView::UIScrollView(const UIScrollView& o)
    : Behaviour<UIScrollView>(o),
      movement(o.movement),
      content(o.content),
      momentumAmount(o.momentumAmount),
      restrictWithinPanel(o.restrictWithinPanel),
      springStrength(o.springStrength) {}

UIPanel* UIScrollView::panel() const { return gameObject().getComponent<UIPanel>(); }

void UIScrollView::awake() {
  if (!content && transform().childCount() > 0) content = transform().child(0);
  if (UIWidget* w = gameObject().getComponent<UIWidget>()) w->raycastTarget = true;
}

Vector2 UIScrollView::allowed(Vector2 d) const {
  if (movement == Movement::Horizontal) d.y = 0.f;
  if (movement == Movement::Vertical) d.x = 0.f;
  return d;
}

void UIScrollView::moveRelative(Vector2 delta) {
  if (!content) return;
  const Vector2 d = allowed(delta);
  if (d.x == 0.f && d.y == 0.f) return;
  // The content is a descendant: scale the panel-space delta into the content parent's units (neither turned).
  const Transform* parent = content->parent();
  // With a view scale of 2 and a parent scale of 4, a delta of 10 becomes 5 local units. A zero
  // parent scale is replaced by 1 to avoid dividing by it.
  const Vector3 ps = parent ? parent->lossyScale() : Vector3{1.f, 1.f, 1.f}, ss = transform().lossyScale();
  const Vector2 local{d.x * ss.x / (ps.x != 0.f ? ps.x : 1.f), d.y * ss.y / (ps.y != 0.f ? ps.y : 1.f)};
  content->setLocalPosition(content->localPosition() + Vector3{local.x, local.y, 0.f});
}

bool UIScrollView::viewBounds(Vector2& lo, Vector2& hi) const {
  const UIPanel* p = panel();
  if (!p) return false;
  lo = p->clipCenter - p->clipSize * 0.5f;
  hi = p->clipCenter + p->clipSize * 0.5f;
  return true;
}

// Gives the box around the corners of all widgets under the content, in panel space. Returns false
// when there are none, leaving `lo` and `hi` unset.
bool UIScrollView::contentBounds(Vector2& lo, Vector2& hi) {
  if (!content) return false;
  widgets_.clear();
  content->gameObject().getComponentsInChildren<UIWidget>(widgets_);
  bool any = false;
  for (const UIWidget* w : widgets_) {
    Vector3 c[4];
    w->worldCorners(c);
    for (const Vector3& wc : c) {
      const Vector3 p = transform().inverseTransformPoint(wc);
      if (!any) {
        lo = hi = {p.x, p.y};
        any = true;
      }
      lo = {std::min(lo.x, p.x), std::min(lo.y, p.y)};
      hi = {std::max(hi.x, p.x), std::max(hi.y, p.y)};
    }
  }
  return any;
}

Vector2 UIScrollView::restrictionOffset() {
  Vector2 clo, chi, vlo, vhi;
  if (!contentBounds(clo, chi) || !viewBounds(vlo, vhi)) return {};
  // Returns the move that puts one axis right. For a view from 0 to 100, content from 20 to 180
  // gives -20 to close the gap at the start, and content from 90 to 130 gives -30 to bring it back
  // inside.
  auto axis = [](float cl, float ch, float vl, float vh) {
    // Larger than the view: its edges may not come inside the view. Smaller: it may not leave it.
    if (ch - cl >= vh - vl) {
      if (cl > vl) return vl - cl;
      if (ch < vh) return vh - ch;
      return 0.f;
    }
    if (cl < vl) return vl - cl;
    if (ch > vh) return vh - ch;
    return 0.f;
  };
  return allowed({axis(clo.x, chi.x, vlo.x, vhi.x), axis(clo.y, chi.y, vlo.y, vhi.y)});
}

// Grabbing the content stops any glide or spring at once.
void UIScrollView::handleDragStart(const UIPointer&) {
  dragging_ = true;
  springing_ = false;
  velocity_ = {};
}

void UIScrollView::handleDrag(const UIPointer& p) {
  const Vector3 s = transform().lossyScale();
  // The pointer moves in screen pixels; dividing by the panel's scale gives panel units.
  Vector2 d{s.x != 0.f ? p.delta.x / s.x : 0.f, s.y != 0.f ? p.delta.y / s.y : 0.f};
  if (restrictWithinPanel) {
    // Past the edge the content follows the finger at half the pace: it feels held back.
    const Vector2 r = restrictionOffset();
    if (r.x != 0.f) d.x *= 0.5f;
    if (r.y != 0.f) d.y *= 0.5f;
  }
  moveRelative(d);
  // The floor keeps a frame of zero length from making the velocity infinite.
  const float dt = std::max(time().unscaledDeltaTime, 1e-3f);
  velocity_ = allowed(d / dt) * 0.5f + velocity_ * 0.5f;  // smoothed release speed
}

void UIScrollView::handleDragEnd(const UIPointer&) {
  dragging_ = false;
  // Set even when the content is in bounds: update() then finds an offset of zero and ends the
  // spring.
  springing_ = restrictWithinPanel;
  if (content)
    if (auto* c = content->gameObject().getComponentInChildren<UICenterOnChild>(); c && c->isActiveAndEnabled())
      c->recenter();
  for (auto& f : onDragFinished) f();
}

void UIScrollView::update() {
  // While a drag lasts, handleDrag() alone moves the content.
  if (dragging_ || !content) return;
  const float dt = time().unscaledDeltaTime;
  if (dt <= 0.f) return;
  // Below one unit per second the glide counts as finished.
  if (velocity_.sqrMagnitude() > 1.f) {
    moveRelative(velocity_ * dt);
    // momentumAmount is the share of speed left after one second, whatever the frame rate: at
    // 0.25, half a second leaves half the speed.
    velocity_ *= std::pow(std::clamp(momentumAmount, 0.f, 1.f), dt);
    if (restrictWithinPanel) {
      const Vector2 r = restrictionOffset();
      if (r.x != 0.f || r.y != 0.f) {
        // The glide ends at the edge, otherwise it would work against the spring.
        velocity_ = {};
        springing_ = true;
      }
    }
  } else {
    velocity_ = {};
  }
  if (springing_) {
    const Vector2 r = restrictionOffset();
    // Within 0.1 units the rest is covered in one move, since the easing below would only approach
    // the goal.
    if (r.sqrMagnitude() < 0.01f) {
      moveRelative(r);
      springing_ = false;
    } else {
      // Covers a share of the remaining way that depends on elapsed time: strength 10 over 0.1 s
      // covers about 63 %. For a positive strength the share stays below 1, so it does not
      // overshoot.
      moveRelative(r * (1.f - std::exp(-springStrength * dt)));
    }
  }
}

}  // namespace rv
