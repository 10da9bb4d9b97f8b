#pragma once
#include "platform/core/Component.h"
#include "platform/core/Vector2.h"

namespace rv {

/// A group of widgets drawn together: every widget below it (down to the next panel) draws at this panel's
/// `depth`, above the widgets of panels with a lower depth whatever their own depths. `alpha` fades the whole
/// group. With `clipping` on, what lies outside `clipCenter` ± `clipSize` / 2 (design units in the panel's own
/// space) is cut away and takes no hits: the viewport of a scroll view.
///
/// A panel resource (`.panel.json`) is an object tree in the prefab format whose nodes carry these components.
class UIPanel : public Behaviour<UIPanel> {
 public:
  int depth = 0;
  float alpha = 1.f;
  bool clipping = false;
  Vector2 clipCenter{0.f, 0.f};
  Vector2 clipSize{400.f, 300.f};

  std::string_view typeName() const override { return "UIPanel"; }

  /// The clip rectangle in screen pixels (min and max corners), from the panel's current transform; the panel is
  /// assumed not to be turned.
  void screenClip(Vector2& lo, Vector2& hi) const;
  /// False when clipping is on and the screen point lies outside the clip rectangle.
  bool clipContains(Vector2 pixels) const;
};

}  // namespace rv
