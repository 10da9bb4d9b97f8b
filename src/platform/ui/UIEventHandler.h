#pragma once
#include "platform/core/Vector2.h"

namespace rv {

class UIEventSystem;
struct InputEvent;

/// One finger (or the mouse, which is touch 0 on desktop) as the UI sees it: screen pixels, y up.
struct UIPointer {
  int fingerId = 0;
  Vector2 position;
  Vector2 pressPosition;
  Vector2 delta;  ///< since the previous event of this pointer
};

/// What a component implements to hear the pointer. The event system finds the topmost hit widget and calls
/// the handlers of the nearest object at or above it that has any (a label on a button reaches the button);
/// drags go to the nearest handler at or above it that wants them (a scroll view above its cards).
///
/// Press and release come in pairs per pointer. A click follows a release over the same object that the press
/// began on, unless a drag of an ancestor took the pointer (then the press ends with a release and no click).
class UIEventHandler {
 public:
  virtual ~UIEventHandler() = default;
  virtual void handlePress(bool /*pressed*/, const UIPointer&) {}
  virtual void handleClick(const UIPointer&) {}
  virtual bool wantsDrag() const { return false; }
  virtual void handleDragStart(const UIPointer&) {}
  virtual void handleDrag(const UIPointer&) {}
  virtual void handleDragEnd(const UIPointer&) {}
  /// Keyboard focus: given to the handler pressed last, taken on the next press elsewhere.
  virtual void handleSelect(bool /*selected*/) {}
  /// Text and editing keys while selected.
  virtual void handleText(const InputEvent&, UIEventSystem&) {}
};

}  // namespace rv
