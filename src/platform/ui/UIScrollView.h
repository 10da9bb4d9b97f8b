#pragma once
#include <functional>
#include <vector>

#include "platform/core/Component.h"
#include "platform/ui/UIEventHandler.h"

namespace rv {

class Transform;
class UIPanel;
class UIWidget;

/// Drags its `content` (default: the object's first child) inside the clipping panel on the same object: cards
/// scroll under a finger and coast on after it lifts. With `restrictWithinPanel` the content springs back so that
/// it covers the view (or, when smaller than the view, stays inside it). Runs on unscaled time, so it scrolls in
/// a paused game too.
///
/// Drags start on the scroll view's own widget or on any widget below it (the cards); a drag that starts on a
/// card's button cancels that button's click.
class UIScrollView : public Behaviour<UIScrollView>, public UIEventHandler {
 public:
  enum class Movement { Horizontal, Vertical, Unrestricted };

  UIScrollView() = default;
  UIScrollView(const UIScrollView& o);

  Movement movement = Movement::Horizontal;
  Transform* content = nullptr;
  /// Share of the release speed kept, per second of coasting (0: stops at once).
  float momentumAmount = 0.1f;
  bool restrictWithinPanel = true;
  /// Spring strength of the pull back into the view, per second.
  float springStrength = 13.f;
  /// Called when a drag ends, after a centring component on the content has chosen its child.
  std::vector<std::function<void()>> onDragFinished;

  std::string_view typeName() const override { return "UIScrollView"; }
  void awake() override;
  void update() override;

  bool wantsDrag() const override { return true; }
  void handleDragStart(const UIPointer& p) override;
  void handleDrag(const UIPointer& p) override;
  void handleDragEnd(const UIPointer& p) override;

  bool isDragging() const { return dragging_; }
  /// Moves the content by a delta in the panel's design units (only along the allowed axes).
  void moveRelative(Vector2 delta);
  /// Stops any coasting and spring (a centring spring takes over).
  void stopMotion() {
    velocity_ = {};
    springing_ = false;
  }
  /// The content's widgets' bounds in the panel's space, and the panel's view rectangle; false without either.
  bool contentBounds(Vector2& lo, Vector2& hi);
  bool viewBounds(Vector2& lo, Vector2& hi) const;
  UIPanel* panel() const;

 private:
  Vector2 restrictionOffset();
  Vector2 allowed(Vector2 d) const;

  bool dragging_ = false;
  bool springing_ = false;
  Vector2 velocity_;  // design units per second
  std::vector<UIWidget*> widgets_;  // reused by contentBounds
};

}  // namespace rv
