#pragma once
#include <functional>
#include <vector>

#include "platform/core/Component.h"
#include "platform/ui/UIEventHandler.h"

namespace rv {

class GameObject;

/// Pointer listeners on any widget's object without a button's looks: `UIEventListener::get(object).onClick`.
/// Drags are heard only when a drag listener is set. Listeners are code, not data: a copy starts without them.
class UIEventListener : public Behaviour<UIEventListener>, public UIEventHandler {
 public:
  UIEventListener() = default;
  UIEventListener(const UIEventListener& o) : Behaviour<UIEventListener>(o) {}

  std::vector<std::function<void()>> onClick;
  std::vector<std::function<void(bool pressed)>> onPress;
  /// The pointer's movement since its last event, design units of the listener's object.
  std::vector<std::function<void(Vector2 delta)>> onDrag;
  std::vector<std::function<void()>> onDragEnd;

  std::string_view typeName() const override { return "UIEventListener"; }
  /// The object's listener, added when it has none; the widget on the object takes hits from then on.
  static UIEventListener& get(GameObject& object);

  void handlePress(bool pressed, const UIPointer&) override;
  void handleClick(const UIPointer&) override;
  bool wantsDrag() const override { return !onDrag.empty(); }
  void handleDrag(const UIPointer& p) override;
  void handleDragEnd(const UIPointer&) override;
};

}  // namespace rv
