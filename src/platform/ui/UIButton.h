#pragma once
#include <functional>
#include <string>
#include <vector>

#include "platform/core/Color.h"
#include "platform/core/Component.h"
#include "platform/ui/UIEventHandler.h"

namespace rv {

class UIWidget;

/// A pressable widget: tints its target (and swaps its sprite, when names are given) for the normal, pressed and
/// disabled looks, and calls its listeners. The tints multiply the colour the target had when the button woke, so
/// a red button darkens when pressed and greys out when disabled.
///
/// Press listeners get true when a pointer goes down on the button and false when it lifts (wherever it lifts),
/// release listeners the lift alone, click listeners a lift over the button after a press on it. A button turned
/// off (`setIsEnabled(false)`, or the component disabled) while held reports the release at once, so that a
/// held control never sticks; while off it ignores pointers and shows its disabled look. Several pointers may
/// hold it at once: it is released when the last one lifts.
///
/// The hit area is the widget on the button's object, else `tweenTarget`'s. Listeners are code, not data: a copy
/// of the button starts without them.
class UIButton : public Behaviour<UIButton>, public UIEventHandler {
 public:
  UIButton() = default;
  UIButton(const UIButton& o);

  /// The widget that changes look; the widget on the same object when null.
  UIWidget* tweenTarget = nullptr;
  Color normalColor = Color::white();
  Color pressedColor{0.72f, 0.72f, 0.72f, 1.f};
  Color disabledColor{0.5f, 0.5f, 0.5f, 0.7f};
  /// Sprite names for a UISprite target ("" keeps the normal sprite).
  std::string pressedSprite;
  std::string disabledSprite;

  std::vector<std::function<void()>> onClick;
  std::vector<std::function<void(bool pressed)>> onPress;
  std::vector<std::function<void()>> onRelease;

  std::string_view typeName() const override { return "UIButton"; }
  void awake() override;
  void onDisable() override;

  bool isEnabled() const { return isEnabled_; }
  void setIsEnabled(bool on);
  bool isPressed() const { return pressCount_ > 0; }

  void handlePress(bool pressed, const UIPointer& p) override;
  void handleClick(const UIPointer& p) override;

 private:
  void releaseAll();
  void applyLook();
  UIWidget* target() const;

  Color baseColor_ = Color::white();
  bool isEnabled_ = true;
  int pressCount_ = 0;
  std::string normalSprite_;
  bool lookKnown_ = false;
};

}  // namespace rv
