#include "platform/ui/UIWidget.h"

#include "platform/core/GameObject.h"
#include "platform/core/Transform.h"
#include "platform/ui/UIPanel.h"
#include "platform/ui/UIRoot.h"
#include "platform/ui/UIScene.h"

namespace rv {

UIWidget::UIWidget(const UIWidget& o)
    : Component(o),
      width(o.width),
      height(o.height),
      pivot(o.pivot),
      color(o.color),
      depth(o.depth),
      raycastTarget(o.raycastTarget) {}

// Objects go before their scene's systems, so the list is still there.
UIWidget::~UIWidget() { unregister(); }

const std::shared_ptr<Texture>& UIWidget::texture() const {
  static const std::shared_ptr<Texture> none;
  return none;
}

void UIWidget::onEnable() {
  UIScene& s = gameObject().scene().system<UIScene>();
  reg_.scene = &s;
  serial_ = s.nextSerial();
  s.add(*this);
}

void UIWidget::onDisable() { unregister(); }

void UIWidget::unregister() {
  if (reg_.scene) reg_.scene->remove(*this);
  reg_.scene = nullptr;
}

void UIWidget::worldCorners(Vector3 out[4]) const {
  const Vector2 a = min(), b = max();
  const Transform& t = transform();
  out[0] = t.transformPoint({a.x, a.y, 0.f});
  out[1] = t.transformPoint({a.x, b.y, 0.f});
  out[2] = t.transformPoint({b.x, b.y, 0.f});
  out[3] = t.transformPoint({b.x, a.y, 0.f});
}

bool UIWidget::containsScreenPoint(Vector2 pixels) const {
  const Vector3 local = transform().inverseTransformPoint({pixels.x, pixels.y, 0.f});
  const Vector2 a = min(), b = max();
  return local.x >= a.x && local.x <= b.x && local.y >= a.y && local.y <= b.y;
}

UIRoot* UIWidget::root() const { return gameObject().getComponentInParent<UIRoot>(); }

UIPanel* UIWidget::panel() const { return gameObject().getComponentInParent<UIPanel>(); }

float UIWidget::finalAlpha() const {
  float a = 1.f;
  for (const Transform* t = transform().parent(); t; t = t->parent()) {
    for (const auto& c : t->gameObject().components()) {
      if (!c->enabled()) continue;
      if (auto* w = dynamic_cast<const UIWidget*>(c.get())) a *= w->color.a;
      else if (auto* p = dynamic_cast<const UIPanel*>(c.get())) a *= p->alpha;
    }
    if (a <= 0.f) return 0.f;
  }
  return a;
}

const std::vector<UIVertex>& UIWidget::geometry() {
  if (changed_ || stale()) {
    geometry_.clear();
    build(geometry_);
    remember();
    changed_ = false;
    ++rebuilds_;
  }
  return geometry_;
}

bool UIWidget::stale() const {
  return width != lastWidth_ || height != lastHeight_ || !(pivot == lastPivot_) || !(color == lastColor_);
}

void UIWidget::remember() {
  lastWidth_ = width;
  lastHeight_ = height;
  lastPivot_ = pivot;
  lastColor_ = color;
}

void UIWidget::quad(std::vector<UIVertex>& out, Vector2 p0, Vector2 p1, Vector2 uv0, Vector2 uv1, const Color& c) {
  out.push_back({{p0.x, p0.y}, {uv0.x, uv0.y}, c});
  out.push_back({{p0.x, p1.y}, {uv0.x, uv1.y}, c});
  out.push_back({{p1.x, p1.y}, {uv1.x, uv1.y}, c});
  out.push_back({{p1.x, p0.y}, {uv1.x, uv0.y}, c});
}

}  // namespace rv
