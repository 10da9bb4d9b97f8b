#include "platform/ui/UIInput.h"

#include <SDL.h>

#include <algorithm>
#include <cmath>

#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/Time.h"
#include "platform/input/InputEvent.h"
#include "platform/ui/UIEventSystem.h"
#include "platform/ui/UILabel.h"
#include "platform/ui/UISprite.h"
#include "platform/ui/Utf8.h"

namespace rv {

UIInput::UIInput(const UIInput& o)
    : Behaviour<UIInput>(o),
      label(o.label),
      value(o.value),
      defaultText(o.defaultText),
      characterLimit(o.characterLimit),
      caretColor(o.caretColor),
      selectionColor(o.selectionColor) {}

void UIInput::awake() {
  if (!label) label = gameObject().getComponentInChildren<UILabel>(true);
  if (UIWidget* w = gameObject().getComponent<UIWidget>()) w->raycastTarget = true;
  else if (label) label->raycastTarget = true;
  cursor_ = anchor_ = value.size();
}

std::string_view UIInput::selectedText() const {
  const std::size_t a = std::min(cursor_, anchor_), b = std::max(cursor_, anchor_);
  return std::string_view(value).substr(a, b - a);
}

void UIInput::clampCursor() {
  cursor_ = std::min(cursor_, value.size());
  anchor_ = std::min(anchor_, value.size());
}

void UIInput::changed() {
  blink_ = 0.f;
  for (auto& f : onChange) f(value);
}

void UIInput::deleteSelection() {
  const std::size_t a = std::min(cursor_, anchor_), b = std::max(cursor_, anchor_);
  value.erase(a, b - a);
  cursor_ = anchor_ = a;
}

void UIInput::insert(std::string_view text) {
  clampCursor();
  const bool hadSelection = cursor_ != anchor_;
  deleteSelection();
  // Control characters (a pasted line break, a tab) have no place on one line.
  std::size_t room = characterLimit > 0 ? static_cast<std::size_t>(characterLimit) - std::min<std::size_t>(utf8::length(value), static_cast<std::size_t>(characterLimit))
                                        : SIZE_MAX;
  std::size_t added = 0;
  for (std::size_t i = 0; i < text.size() && room > 0;) {
    const std::size_t from = i;
    const char32_t c = utf8::next(text, i);
    if (c < 0x20 || c == 0x7F) continue;
    value.insert(cursor_, text.substr(from, i - from));
    cursor_ += i - from;
    added += i - from;
    --room;
  }
  anchor_ = cursor_;
  if (added > 0 || hadSelection) changed();
}

void UIInput::backspace() {
  clampCursor();
  if (cursor_ != anchor_) {
    deleteSelection();
  } else {
    if (cursor_ == 0) return;
    const std::size_t p = utf8::previousBoundary(value, cursor_);
    value.erase(p, cursor_ - p);
    cursor_ = anchor_ = p;
  }
  changed();
}

void UIInput::deleteForward() {
  clampCursor();
  if (cursor_ != anchor_) {
    deleteSelection();
  } else {
    if (cursor_ >= value.size()) return;
    const std::size_t n = utf8::nextBoundary(value, cursor_);
    value.erase(cursor_, n - cursor_);
  }
  changed();
}

void UIInput::moveCursor(int direction, bool extend) {
  clampCursor();
  if (!extend && cursor_ != anchor_) {
    // Without Shift an arrow first collapses the selection to its side.
    cursor_ = anchor_ = direction < 0 ? std::min(cursor_, anchor_) : std::max(cursor_, anchor_);
  } else {
    cursor_ = direction < 0 ? utf8::previousBoundary(value, cursor_) : utf8::nextBoundary(value, cursor_);
    if (!extend) anchor_ = cursor_;
  }
  blink_ = 0.f;
}

void UIInput::home(bool extend) {
  cursor_ = 0;
  if (!extend) anchor_ = cursor_;
  blink_ = 0.f;
}

void UIInput::end(bool extend) {
  cursor_ = value.size();
  if (!extend) anchor_ = cursor_;
  blink_ = 0.f;
}

void UIInput::selectAll() {
  anchor_ = 0;
  cursor_ = value.size();
}

void UIInput::copy(UIEventSystem& ui) const {
  if (cursor_ != anchor_) ui.setClipboard(selectedText());
}

void UIInput::cut(UIEventSystem& ui) {
  if (cursor_ == anchor_) return;
  copy(ui);
  deleteSelection();
  changed();
}

void UIInput::paste(UIEventSystem& ui) { insert(ui.clipboard()); }

void UIInput::submit() {
  for (auto& f : onSubmit) f(value);
}

void UIInput::setValue(std::string_view v) {
  value.assign(v);
  cursor_ = anchor_ = value.size();
  changed();
}

void UIInput::handlePress(bool pressed, const UIPointer& p) {
  if (!pressed || !label) return;
  // The label shows the value once selected; lay it out with it to find the character under the pointer.
  label->text = value;
  label->geometry();
  const Vector3 local = label->transform().inverseTransformPoint({p.position.x, p.position.y, 0.f});
  cursor_ = anchor_ = std::min(label->indexAt({local.x, local.y}), value.size());
  blink_ = 0.f;
}

void UIInput::handleSelect(bool selected) {
  selected_ = selected;
  if (SDL_WasInit(SDL_INIT_VIDEO)) {
    if (selected) SDL_StartTextInput();
    else SDL_StopTextInput();
  }
  blink_ = 0.f;
  if (selected && label && !caret_) {
    // The cursor and the selection are sprites beside the label's glyphs, made once.
    auto make = [&](const char* name, int depthOffset) {
      GameObject& o = engine().createObject(name, &label->transform());
      auto* s = o.addComponent<UISprite>();
      s->depth = label->depth + depthOffset;
      s->pivot = {0.f, 0.f};
      return s;
    };
    selection_ = make("Selection", -1);
    caret_ = make("Caret", 1);
  }
  updateCaret();
}

void UIInput::handleText(const InputEvent& e, UIEventSystem& ui) {
  if (e.type == InputEvent::Type::TextInput) {
    insert(e.textView());
    return;
  }
  if (e.type != InputEvent::Type::TextKey) return;
  const bool shift = (e.index & InputEvent::TEXT_SHIFT) != 0, ctrl = (e.index & InputEvent::TEXT_CTRL) != 0;
  switch (e.key) {
    case Key::Backspace: backspace(); break;
    case Key::Delete: deleteForward(); break;
    case Key::LeftArrow: moveCursor(-1, shift); break;
    case Key::RightArrow: moveCursor(1, shift); break;
    case Key::Home: home(shift); break;
    case Key::End: end(shift); break;
    case Key::Return: submit(); break;
    case Key::A: if (ctrl) selectAll(); break;
    case Key::C: if (ctrl) copy(ui); break;
    case Key::X: if (ctrl) cut(ui); break;
    case Key::V: if (ctrl) paste(ui); break;
    default: break;
  }
}

void UIInput::update() {
  clampCursor();
  if (label) {
    const std::string& shown = value.empty() && !selected_ ? defaultText : value;
    if (label->text != shown) label->text = shown;
  }
  blink_ += time().unscaledDeltaTime;
  updateCaret();
}

void UIInput::updateCaret() {
  if (!caret_ || !selection_ || !label) return;
  const bool on = selected_;
  if (caret_->gameObject().activeSelf() != on) caret_->gameObject().setActive(on);
  const bool ranged = on && cursor_ != anchor_;
  if (selection_->gameObject().activeSelf() != ranged) selection_->gameObject().setActive(ranged);
  if (!on) return;
  label->geometry();  // the caret follows the current layout
  const float lineHeight = label->fontSize * label->drawnScale();
  const float descent = lineHeight * 0.25f;
  const Vector2 c = label->caretPosition(cursor_);
  caret_->transform().setLocalPosition({c.x - 1.f, c.y - descent, 0.f});
  caret_->setSize(2.f, lineHeight);
  // Half a second on, half off; typing or moving shows it at once.
  Color cc = caretColor;
  cc.a *= std::fmod(blink_, 1.f) < 0.5f ? 1.f : 0.f;
  caret_->color = cc;
  if (ranged) {
    const Vector2 a = label->caretPosition(std::min(cursor_, anchor_));
    const Vector2 b = label->caretPosition(std::max(cursor_, anchor_));
    selection_->transform().setLocalPosition({a.x, a.y - descent, 0.f});
    selection_->setSize(std::max(b.x - a.x, 1.f), lineHeight);
    selection_->color = selectionColor;
  }
}

}  // namespace rv
