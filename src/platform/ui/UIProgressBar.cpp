/*
 * Shows a value on a foreground widget and moves a thumb along with it. setValue() and awake()
 * call apply() directly, while update() catches writes made straight to `value` by comparing the
 * snapped value with shown_. apply() writes the snapped value back and calls the listeners last,
 * when the display already matches.
 */
#include "platform/ui/UIProgressBar.h"

#include <algorithm>
#include <cmath>

#include "platform/core/GameObject.h"
#include "platform/ui/UISprite.h"

namespace rv {

// Listeners, fullLength_ and shown_ are not copied: the copy measures its own foreground in
// awake().
UIProgressBar::UIProgressBar(const UIProgressBar& o)
    : Behaviour<UIProgressBar>(o),
      value(o.value),
      foreground(o.foreground),
      thumb(o.thumb),
      vertical(o.vertical),
      numberOfSteps(o.numberOfSteps) {}

void UIProgressBar::awake() {
  if (!foreground) foreground = gameObject().getComponent<UIWidget>();
  // Must be measured before apply(), which shortens the foreground to its share of this length.
  if (foreground) fullLength_ = vertical ? foreground->height : foreground->width;
  apply();
}

void UIProgressBar::update() {
  if (snapped(value) != shown_) apply();
}

float UIProgressBar::snapped(float v) const {
  v = std::clamp(std::isfinite(v) ? v : 0.f, 0.f, 1.f);
  // Five steps have four gaps: 0.6 becomes 2.4, rounds to 2 and gives 0.5.
  if (numberOfSteps > 1) v = std::round(v * static_cast<float>(numberOfSteps - 1)) / static_cast<float>(numberOfSteps - 1);
  return v;
}

void UIProgressBar::setValue(float v) {
  value = v;
  apply();
}

void UIProgressBar::apply() {
  const float v = snapped(value);
  value = v;
  // shown_ starts at -1, so the first apply() shows the value without calling the listeners.
  const bool changed = v != shown_ && shown_ >= 0.f;
  shown_ = v;
  if (foreground) {
    auto* s = dynamic_cast<UISprite*>(foreground);
    if (s && s->type == UISprite::Type::Filled) {
      s->fillAmount = v;
    } else if (vertical) {
      foreground->height = fullLength_ * v;
    } else {
      foreground->width = fullLength_ * v;
    }
    if (thumb) {
      // The thumb goes to the value's point of the full bar, in the foreground's parent space.
      const Vector2 lo = foreground->min();
      Vector3 p = thumb->localPosition();
      const Vector3 fp = foreground->transform().localPosition();
      if (vertical) p.y = fp.y + (s && s->type == UISprite::Type::Filled ? lo.y + foreground->height * v : lo.y + fullLength_ * v);
      else p.x = fp.x + (s && s->type == UISprite::Type::Filled ? lo.x + foreground->width * v : lo.x + fullLength_ * v);
      thumb->setLocalPosition(p);
    }
  }
  if (changed)
    for (auto& f : onChange) f(v);
}

}  // namespace rv
