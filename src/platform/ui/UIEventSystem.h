#pragma once
#include <array>
#include <string>
#include <string_view>
#include <vector>

#include "platform/ui/UIEventHandler.h"

namespace rv {

class Component;
class Engine;
class GameObject;
class Input;
class UIWidget;

/// Turns the frame's touches (the mouse is touch 0 on desktop) into widget events, several fingers at once: the
/// HUD's throttle held with one thumb while the other steers. Runs in the input step of the frame, after the
/// input state is updated, so handlers see the events before any update.
///
/// A pointer that moves more than `dragThreshold` design units (at the pressed widget's scale) starts a drag when
/// a handler at or above the pressed widget wants one. Typed text and editing keys go to the selected handler.
/// The clipboard is the system's while a window is open, a private one otherwise (headless runs and tests).
class UIEventSystem {
 public:
  static constexpr int MAX_POINTERS = 16;
  float dragThreshold = 8.f;

  /// Lays the UI out, then delivers this frame's pointer and text events.
  void process(Engine& engine, const Input& input);

  /// The topmost widget that takes hits at a screen point, or null.
  UIWidget* hitTest(Engine& engine, Vector2 pixels) const;
  /// The object whose handlers a hit on `w` reaches (w's or its nearest ancestor with a handler), or null.
  static GameObject* handlerObject(UIWidget& w);
  /// The object holding keyboard focus, or null.
  GameObject* selected() const { return selected_; }
  /// Gives keyboard focus to `object` (null: to nothing).
  void select(GameObject* object);
  /// True while some pointer presses `object` (or a widget whose handler object it is).
  bool isPressed(const GameObject* object) const;

  std::string clipboard() const;
  void setClipboard(std::string_view text);

 private:
  struct Slot {
    bool live = false;
    int fingerId = 0;
    UIWidget* widget = nullptr;      // the widget the press began on
    GameObject* target = nullptr;    // the object whose handlers got the press
    GameObject* dragger = nullptr;   // the nearest object at or above that wants drags
    bool pressed = false;            // the press was delivered and not yet released
    bool dragging = false;
    UIPointer pointer;
  };
  bool alive(Engine& engine, const UIWidget* w) const;
  void begin(Engine& engine, Slot& s);
  void move(Engine& engine, Slot& s);
  void end(Engine& engine, Slot& s, bool cancelled);
  Slot* slotFor(int fingerId);

  std::array<Slot, MAX_POINTERS> slots_{};
  GameObject* selected_ = nullptr;
  UIWidget* selectedWidget_ = nullptr;  // checked alive before the selection is used
  std::string clipboard_;
  bool textInputSettled_ = false;
};

}  // namespace rv
