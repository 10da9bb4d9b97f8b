/*
 * Fits a design-sized coordinate space to the screen by moving and scaling the root's transform.
 * The root is listed in its scene's UIScene while enabled, and layout() stores the scale and
 * screen size that screenToDesign() and designToScreen() use, so both answer for the last layout.
 */
#include "platform/ui/UIRoot.h"

#include <algorithm>

#include "platform/core/GameObject.h"
#include "platform/device/Screen.h"
#include "platform/ui/UIScene.h"

namespace rv {

void UIRoot::onEnable() {
  scene_ = &gameObject().scene().system<UIScene>();
  scene_->add(*this);
}

void UIRoot::onDisable() { unregister(); }
void UIRoot::onDestroy() { unregister(); }

// Clearing scene_ makes a second call harmless, as when onDestroy() follows onDisable().
void UIRoot::unregister() {
  if (scene_) scene_->remove(*this);
  scene_ = nullptr;
}

void UIRoot::layout(const Screen& screen) {
  // Sizes below 1 are raised to 1, which keeps scale_ above zero for the divisions here and in
  // screenToDesign().
  const float w = static_cast<float>(std::max(screen.width, 1));
  const float h = static_cast<float>(std::max(screen.height, 1));
  const float dw = std::max(designWidth, 1.f), dh = std::max(designHeight, 1.f);
  // For 800 × 480 on a 1024 × 768 screen, FitHeight takes 1.6 and shows 640 units across; Fit
  // takes 1.28 and shows 600 units up.
  scale_ = scaling == Scaling::Fit ? std::min(w / dw, h / dh) : h / dh;
  activeWidth_ = w / scale_;
  activeHeight_ = h / scale_;
  screenWidth_ = w;
  screenHeight_ = h;
  // The root is meant to be a scene root; only changes are written, so a steady screen dirties no transform.
  Transform& t = transform();
  const Vector3 p{w * 0.5f, h * 0.5f, 0.f}, s{scale_, scale_, 1.f};
  if (!(t.localPosition() == p)) t.setLocalPosition(p);
  if (!(t.localScale() == s)) t.setLocalScale(s);
  if (!(t.localRotation() == Quaternion{})) t.setLocalRotation(Quaternion{});
}

Vector2 UIRoot::screenToDesign(Vector2 pixels) const {
  return {(pixels.x - screenWidth_ * 0.5f) / scale_, (pixels.y - screenHeight_ * 0.5f) / scale_};
}

Vector2 UIRoot::designToScreen(Vector2 design) const {
  return {design.x * scale_ + screenWidth_ * 0.5f, design.y * scale_ + screenHeight_ * 0.5f};
}

}  // namespace rv
