#pragma once
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/core/Color.h"
#include "platform/core/Component.h"
#include "platform/ui/UIEventHandler.h"

namespace rv {

class UILabel;
class UISprite;

/// A one-line text field: a press selects it (and puts the cursor where it was pressed), typed text goes in at
/// the cursor, replacing the selection; Backspace and Delete, Left and Right (with Shift to select), Home and End,
/// Ctrl+A, Ctrl+C, Ctrl+X, Ctrl+V and Return (submit) edit it. While selected it asks the system for text input
/// (the on-screen keyboard on a device) and shows a blinking cursor and the selection. `characterLimit` above 0
/// caps the characters; `defaultText` shows while it is empty and not selected.
class UIInput : public Behaviour<UIInput>, public UIEventHandler {
 public:
  UIInput() = default;
  UIInput(const UIInput& o);

  UILabel* label = nullptr;
  std::string value;
  std::string defaultText;
  int characterLimit = 0;
  Color caretColor = Color::white();
  Color selectionColor{1.f, 0.87f, 0.55f, 0.5f};
  std::vector<std::function<void(std::string_view)>> onSubmit;
  std::vector<std::function<void(std::string_view)>> onChange;

  std::string_view typeName() const override { return "UIInput"; }
  void awake() override;
  void update() override;

  void handlePress(bool pressed, const UIPointer& p) override;
  void handleSelect(bool selected) override;
  void handleText(const InputEvent& e, UIEventSystem& ui) override;

  bool isSelected() const { return selected_; }
  /// Byte offsets into `value`: the cursor and the other end of the selection (equal: nothing selected).
  std::size_t cursor() const { return cursor_; }
  std::size_t selectionAnchor() const { return anchor_; }
  std::string_view selectedText() const;

  // Editing, as the keys do it.
  void insert(std::string_view text);
  void backspace();
  void deleteForward();
  void moveCursor(int direction, bool extend);
  void home(bool extend);
  void end(bool extend);
  void selectAll();
  void copy(UIEventSystem& ui) const;
  void cut(UIEventSystem& ui);
  void paste(UIEventSystem& ui);
  void submit();
  /// Replaces the value and puts the cursor at its end.
  void setValue(std::string_view v);

 private:
  void deleteSelection();
  void changed();
  void clampCursor();
  void updateCaret();

  bool selected_ = false;
  std::size_t cursor_ = 0, anchor_ = 0;
  UISprite* caret_ = nullptr;
  UISprite* selection_ = nullptr;
  float blink_ = 0.f;
};

}  // namespace rv
