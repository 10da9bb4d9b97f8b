#include "platform/ui/UICenterOnChild.h"

#include <cmath>
#include <limits>

#include "platform/core/GameObject.h"
#include "platform/core/Time.h"
#include "platform/ui/UIPanel.h"
#include "platform/ui/UIScrollView.h"

namespace rv {

UIScrollView* UICenterOnChild::scrollView() {
  if (!view_) view_ = gameObject().getComponentInParent<UIScrollView>();
  return view_;
}

void UICenterOnChild::start() { scrollView(); }

bool UICenterOnChild::offsetFor(Transform& child, float& dx, float& dy) {
  UIScrollView* v = scrollView();
  if (!v) return false;
  Vector2 lo, hi;
  if (!v->viewBounds(lo, hi)) return false;
  const Vector3 p = v->transform().inverseTransformPoint(child.position());
  const Vector2 c = (lo + hi) * 0.5f;
  dx = v->movement == UIScrollView::Movement::Vertical ? 0.f : c.x - p.x;
  dy = v->movement == UIScrollView::Movement::Horizontal ? 0.f : c.y - p.y;
  return true;
}

void UICenterOnChild::recenter() {
  Transform* best = nullptr;
  float bestDist = std::numeric_limits<float>::max();
  for (Transform* c : transform().children()) {
    if (!c->gameObject().activeInHierarchy()) continue;
    float dx = 0.f, dy = 0.f;
    if (!offsetFor(*c, dx, dy)) return;
    const float d = dx * dx + dy * dy;
    if (d < bestDist) {
      bestDist = d;
      best = c;
    }
  }
  if (best) centerOn(*best);
}

void UICenterOnChild::centerOn(Transform& child) {
  centered_ = &child;
  moving_ = true;
  if (UIScrollView* v = scrollView()) v->stopMotion();
  for (auto& f : onCenter) f(child);
}

void UICenterOnChild::centerOnNow(Transform& child) {
  centerOn(child);
  float dx = 0.f, dy = 0.f;
  if (offsetFor(child, dx, dy)) scrollView()->moveRelative({dx, dy});
  moving_ = false;
}

void UICenterOnChild::update() {
  if (!moving_ || !centered_) return;
  UIScrollView* v = scrollView();
  if (!v || v->isDragging()) {
    moving_ = false;
    return;
  }
  float dx = 0.f, dy = 0.f;
  if (!offsetFor(*centered_, dx, dy)) return;
  if (dx * dx + dy * dy < 0.01f) {
    v->moveRelative({dx, dy});
    moving_ = false;
    return;
  }
  const float f = 1.f - std::exp(-springStrength * time().unscaledDeltaTime);
  v->moveRelative({dx * f, dy * f});
}

}  // namespace rv
