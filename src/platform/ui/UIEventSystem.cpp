#include "platform/ui/UIEventSystem.h"

#include <SDL.h>

#include <algorithm>

#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/input/Input.h"
#include "platform/ui/UILayout.h"
#include "platform/ui/UIPanel.h"
#include "platform/ui/UIRoot.h"
#include "platform/ui/UIScene.h"
#include "platform/ui/UIWidget.h"

namespace rv {
namespace {

bool live(const Component& c) { return c.isActiveAndEnabled(); }

template <typename Fn>
void forHandlers(GameObject* o, Fn&& fn) {
  if (!o) return;
  for (const auto& c : o->components())
    if (live(*c))
      if (auto* h = dynamic_cast<UIEventHandler*>(c.get())) fn(*h);
}

bool hasHandler(const GameObject& o) {
  for (const auto& c : o.components())
    if (live(*c) && dynamic_cast<UIEventHandler*>(c.get())) return true;
  return false;
}

GameObject* dragObject(UIWidget& w) {
  for (Transform* t = &w.transform(); t; t = t->parent()) {
    for (const auto& c : t->gameObject().components())
      if (live(*c))
        if (auto* h = dynamic_cast<UIEventHandler*>(c.get()); h && h->wantsDrag()) return &t->gameObject();
    if (t->gameObject().getComponent<UIRoot>()) break;
  }
  return nullptr;
}

// Draw order of a widget, as the renderer sorts it: panel depth, then depth, then enabling order. Also false when
// the point is clipped away by a panel above it, or the widget is under no root.
struct Order {
  int panelDepth = 0, depth = 0;
  std::uint64_t serial = 0;
  bool operator<(const Order& o) const {
    if (panelDepth != o.panelDepth) return panelDepth < o.panelDepth;
    if (depth != o.depth) return depth < o.depth;
    return serial < o.serial;
  }
};
bool reachable(const UIWidget& w, Vector2 p, Order& order) {
  order = {0, w.depth, w.serial()};
  bool panelSeen = false;
  for (const Transform* t = &w.transform(); t; t = t->parent()) {
    const GameObject& o = t->gameObject();
    if (const UIPanel* panel = o.getComponent<UIPanel>(); panel && panel->enabled()) {
      if (!panelSeen) order.panelDepth = panel->depth;
      panelSeen = true;
      if (!panel->clipContains(p)) return false;
    }
    if (o.getComponent<UIRoot>()) return true;
  }
  return false;
}

}  // namespace

GameObject* UIEventSystem::handlerObject(UIWidget& w) {
  for (Transform* t = &w.transform(); t; t = t->parent()) {
    if (hasHandler(t->gameObject())) return &t->gameObject();
    if (t->gameObject().getComponent<UIRoot>()) break;
  }
  return nullptr;
}

UIWidget* UIEventSystem::hitTest(Engine& engine, Vector2 pixels) const {
  UIWidget* best = nullptr;
  Order bestOrder;
  for (Scene* scene : {&engine.activeScene(), &engine.persistentScene()}) {
    const UIScene* ui = scene->findSystem<UIScene>();
    if (!ui) continue;
    for (UIWidget* w : ui->widgets()) {
      if (!w->raycastTarget || !w->isActiveAndEnabled() || !w->containsScreenPoint(pixels)) continue;
      Order o;
      if (!reachable(*w, pixels, o)) continue;
      if (!best || bestOrder < o) {
        best = w;
        bestOrder = o;
      }
    }
  }
  return best;
}

bool UIEventSystem::alive(Engine& engine, const UIWidget* w) const {
  if (!w) return false;
  for (Scene* scene : {&engine.activeScene(), &engine.persistentScene()})
    if (const UIScene* ui = scene->findSystem<UIScene>(); ui && ui->contains(w)) return true;
  return false;
}

UIEventSystem::Slot* UIEventSystem::slotFor(int fingerId) {
  for (Slot& s : slots_)
    if (s.live && s.fingerId == fingerId) return &s;
  return nullptr;
}

void UIEventSystem::select(GameObject* object) {
  if (object == selected_) return;
  GameObject* old = selected_;
  selected_ = nullptr;
  selectedWidget_ = nullptr;
  if (old) forHandlers(old, [](UIEventHandler& h) { h.handleSelect(false); });
  if (object) {
    selectedWidget_ = object->getComponent<UIWidget>();
    if (!selectedWidget_) return;  // focus needs a widget to know when the object goes away
    selected_ = object;
    forHandlers(object, [](UIEventHandler& h) { h.handleSelect(true); });
  }
}

bool UIEventSystem::isPressed(const GameObject* object) const {
  for (const Slot& s : slots_)
    if (s.live && s.pressed && s.target == object) return true;
  return false;
}

void UIEventSystem::begin(Engine& engine, Slot& s) {
  s.widget = hitTest(engine, s.pointer.position);
  s.target = s.widget ? handlerObject(*s.widget) : nullptr;
  s.dragger = s.widget ? dragObject(*s.widget) : nullptr;
  s.pressed = s.target != nullptr;
  s.dragging = false;
  if (s.target != selected_) select(s.target);
  forHandlers(s.target, [&](UIEventHandler& h) { h.handlePress(true, s.pointer); });
}

void UIEventSystem::move(Engine& /*engine*/, Slot& s) {
  if (!s.dragger) return;
  if (!s.dragging) {
    const UIRoot* root = s.widget->root();
    const float threshold = dragThreshold * (root ? root->pixelScale() : 1.f);
    if ((s.pointer.position - s.pointer.pressPosition).sqrMagnitude() <= threshold * threshold) return;
    s.dragging = true;
    // A drag of something above the pressed object (a scroll view over its cards) takes the pointer: the press
    // ends without a click.
    if (s.pressed && s.dragger != s.target) {
      s.pressed = false;
      forHandlers(s.target, [&](UIEventHandler& h) { h.handlePress(false, s.pointer); });
    }
    forHandlers(s.dragger, [&](UIEventHandler& h) {
      if (h.wantsDrag()) h.handleDragStart(s.pointer);
    });
  }
  forHandlers(s.dragger, [&](UIEventHandler& h) {
    if (h.wantsDrag()) h.handleDrag(s.pointer);
  });
}

void UIEventSystem::end(Engine& engine, Slot& s, bool cancelled) {
  if (s.dragging)
    forHandlers(s.dragger, [&](UIEventHandler& h) {
      if (h.wantsDrag()) h.handleDragEnd(s.pointer);
    });
  if (s.pressed) {
    forHandlers(s.target, [&](UIEventHandler& h) { h.handlePress(false, s.pointer); });
    if (!cancelled && !(s.dragging && s.dragger != s.target)) {
      UIWidget* over = hitTest(engine, s.pointer.position);
      if (over && handlerObject(*over) == s.target && alive(engine, s.widget))
        forHandlers(s.target, [&](UIEventHandler& h) { h.handleClick(s.pointer); });
    }
  }
  s = Slot{};
}

void UIEventSystem::process(Engine& engine, const Input& input) {
  // SDL starts with text input on (on a device that shows the keyboard): only a selected text field wants it.
  if (!textInputSettled_ && SDL_WasInit(SDL_INIT_VIDEO)) {
    textInputSettled_ = true;
    if (!selected_ && SDL_IsTextInputActive()) SDL_StopTextInput();
  }
  UILayout::run(engine);
  // Pointers whose widget went away (destroyed or disabled) are forgotten: nothing is sent to a dead object.
  for (Slot& s : slots_)
    if (s.live && !alive(engine, s.widget)) s = Slot{};
  if (selected_ && !alive(engine, selectedWidget_)) {
    selected_ = nullptr;
    selectedWidget_ = nullptr;
  }
  for (int i = 0; i < input.touchCount(); ++i) {
    const Touch& t = input.getTouch(i);
    Slot* s = slotFor(t.fingerId);
    if (t.phase == TouchPhase::Began) {
      if (s) end(engine, *s, true);
      s = nullptr;
      for (Slot& f : slots_)
        if (!f.live) {
          s = &f;
          break;
        }
      if (!s) continue;  // more fingers than slots: the extra ones are ignored
      s->live = true;
      s->fingerId = t.fingerId;
      s->pointer = {t.fingerId, t.position, t.position, {}};
      begin(engine, *s);
      continue;
    }
    if (!s) continue;
    const Vector2 delta = t.position - s->pointer.position;
    s->pointer.delta = delta;
    s->pointer.position = t.position;
    if (t.phase == TouchPhase::Moved && (delta.x != 0.f || delta.y != 0.f)) move(engine, *s);
    if (!alive(engine, s->widget)) {  // a handler destroyed its own widget
      *s = Slot{};
      continue;
    }
    if (t.phase == TouchPhase::Ended || t.phase == TouchPhase::Canceled) end(engine, *s, t.phase == TouchPhase::Canceled);
  }
  if (selected_) {
    for (const InputEvent& e : input.textEvents()) {
      if (!selected_) break;
      GameObject* o = selected_;
      forHandlers(o, [&](UIEventHandler& h) { h.handleText(e, *this); });
    }
  }
}

std::string UIEventSystem::clipboard() const {
  if (SDL_WasInit(SDL_INIT_VIDEO)) {
    char* text = SDL_GetClipboardText();
    std::string s = text ? text : "";
    SDL_free(text);
    return s;
  }
  return clipboard_;
}

void UIEventSystem::setClipboard(std::string_view text) {
  clipboard_.assign(text);
  if (SDL_WasInit(SDL_INIT_VIDEO)) SDL_SetClipboardText(clipboard_.c_str());
}

}  // namespace rv
