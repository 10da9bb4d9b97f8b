#pragma once
#include "platform/core/Component.h"
#include "platform/core/Vector2.h"

namespace rv {

class UIScene;
class UIWidget;

/// Keeps its object at a side or corner of the screen (or of a `container` widget), whatever the screen's shape:
/// the HUD's buttons in the corners at 4:3 and at 16:9 alike. The point is the container's `side`, moved by
/// `relativeOffset` (fractions of the container's size) and `offset` (design units). With `stretch` the widget on
/// the same object also takes the container's width and/or height plus `padding` (design units).
class UIAnchor : public Behaviour<UIAnchor> {
 public:
  enum class Side { BottomLeft, Left, TopLeft, Top, TopRight, Right, BottomRight, Bottom, Center };
  enum class Stretch { None, Horizontal, Vertical, Both };

  Side side = Side::Center;
  Vector2 relativeOffset{0.f, 0.f};
  Vector2 offset{0.f, 0.f};
  UIWidget* container = nullptr;
  Stretch stretch = Stretch::None;
  Vector2 padding{0.f, 0.f};

  std::string_view typeName() const override { return "UIAnchor"; }
  void onEnable() override;
  void onDisable() override;
  void onDestroy() override;

  /// Moves the object (called by the layout pass every frame, after the roots).
  void apply();

 private:
  friend class UILayout;
  void unregister();
  UIScene* scene_ = nullptr;
};

}  // namespace rv
