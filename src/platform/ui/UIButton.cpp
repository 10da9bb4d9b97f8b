#include "platform/ui/UIButton.h"

#include "platform/core/GameObject.h"
#include "platform/ui/UISprite.h"
#include "platform/ui/UIWidget.h"

namespace rv {

UIButton::UIButton(const UIButton& o)
    : Behaviour<UIButton>(o),
      tweenTarget(o.tweenTarget),
      normalColor(o.normalColor),
      pressedColor(o.pressedColor),
      disabledColor(o.disabledColor),
      pressedSprite(o.pressedSprite),
      disabledSprite(o.disabledSprite),
      baseColor_(o.baseColor_),
      isEnabled_(o.isEnabled_) {}

UIWidget* UIButton::target() const { return tweenTarget ? tweenTarget : gameObject().getComponent<UIWidget>(); }

void UIButton::awake() {
  if (UIWidget* own = gameObject().getComponent<UIWidget>()) own->raycastTarget = true;
  else if (tweenTarget) tweenTarget->raycastTarget = true;
  if (UIWidget* t = target()) baseColor_ = t->color;
  if (auto* s = dynamic_cast<UISprite*>(target())) normalSprite_ = s->spriteName;
  applyLook();
}

void UIButton::onDisable() { releaseAll(); }

void UIButton::setIsEnabled(bool on) {
  if (on == isEnabled_) return;
  isEnabled_ = on;
  if (!on) releaseAll();
  applyLook();
}

void UIButton::releaseAll() {
  if (pressCount_ == 0) return;
  pressCount_ = 0;
  applyLook();
  for (auto& f : onPress) f(false);
  for (auto& f : onRelease) f();
}

void UIButton::handlePress(bool pressed, const UIPointer&) {
  if (pressed) {
    if (!isEnabled_) return;
    if (pressCount_++ > 0) return;  // already held by another pointer
    applyLook();
    for (auto& f : onPress) f(true);
    return;
  }
  if (pressCount_ == 0) return;  // its press was not delivered (the button was off)
  if (--pressCount_ > 0) return;
  applyLook();
  for (auto& f : onPress) f(false);
  for (auto& f : onRelease) f();
}

void UIButton::handleClick(const UIPointer&) {
  if (!isEnabled_) return;
  for (auto& f : onClick) f();
}

void UIButton::applyLook() {
  UIWidget* w = target();
  if (!w) return;
  w->color = baseColor_ * (!isEnabled_ ? disabledColor : pressCount_ > 0 ? pressedColor : normalColor);
  if (auto* s = dynamic_cast<UISprite*>(w)) {
    const std::string& name = !isEnabled_ && !disabledSprite.empty() ? disabledSprite
                              : isEnabled_ && pressCount_ > 0 && !pressedSprite.empty() ? pressedSprite
                                                                                         : normalSprite_;
    if (!name.empty() && s->spriteName != name) s->spriteName = name;
  }
}

}  // namespace rv
