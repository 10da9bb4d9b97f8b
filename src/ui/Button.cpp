#include "ui/Button.h"

#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/Transform.h"
#include "platform/input/Input.h"
#include "platform/ui/UIButton.h"
#include "platform/ui/UIWidget.h"

namespace rivora {

rv::UIWidget* Button::widget() const { return image ? image : gameObject().getComponent<rv::UIWidget>(); }

void Button::awake() {
  button_ = gameObject().getComponent<rv::UIButton>();
  if (rv::UIWidget* w = widget()) baseColor_ = w->color;
  baseScale_ = transform().localScale();
}

void Button::onDisable() { dropPress(); }

bool Button::accepting() const { return isAccepetInput && !(button_ && !button_->isEnabled()); }

bool Button::contains(rv::Vector2 pixels) const {
  const rv::UIWidget* w = widget();
  return w && w->containsScreenPoint(pixels);
}

void Button::dropPress() {
  isEnter = false;
  isClick = false;
  lookActive_ = false;
}

void Button::update() {
  isClick = false;
  if (!accepting()) {
    if (isEnter && !(button_ && !button_->isEnabled())) applyLook(false);
    dropPress();
    return;
  }
  if (!engine().hasInput()) return;
  const rv::Input& in = engine().input();
  const int touches = in.touchCount();
  if (touches > 0) {
    // One finger is followed wherever it is; with several, the first on this button (the throttle held with one
    // thumb must not stop the other from steering).
    const rv::Touch* followed = &in.getTouch(0);
    if (touches > 1) {
      for (int i = 0; i < touches; ++i) {
        const rv::Touch& t = in.getTouch(i);
        if (contains(t.position)) {
          followed = &t;
          break;
        }
      }
    }
    follow(followed->phase, followed->position);
  } else if (!in.mouseTouchEmulation() && (in.getMouseButton(0) || in.getMouseButtonUp(0))) {
    const rv::TouchPhase phase = in.getMouseButtonDown(0) ? rv::TouchPhase::Began
                                 : in.getMouseButtonUp(0) ? rv::TouchPhase::Ended
                                                          : rv::TouchPhase::Moved;
    follow(phase, in.mousePosition());
  } else {
    isEnter = false;
  }
  applyLook(isEnter && canChangeColor);
}

void Button::follow(rv::TouchPhase phase, rv::Vector2 pixels) {
  const bool on = contains(pixels);
  switch (phase) {
    case rv::TouchPhase::Began: isEnter = on; break;
    case rv::TouchPhase::Moved:
    case rv::TouchPhase::Stationary:
      if (!on) isEnter = false;
      break;
    case rv::TouchPhase::Ended:
      if (on && isEnter) isClick = true;
      break;
    case rv::TouchPhase::Canceled: isEnter = false; break;
  }
}

void Button::applyLook(bool active) {
  if (active == lookActive_) return;
  lookActive_ = active;
  rv::UIWidget* w = widget();
  if (!w) return;
  const rv::Color& tint = active ? activeColor : normalColor;
  w->color = baseColor_ * (tint * (1.f / neutral));
  if (!active) transform().setLocalScale(baseScale_);
}

}  // namespace rivora
