/*
 * Finds game objects by the names a script uses and decides whether a finger could reach them.
 * find turns a parsed path into active objects from the active and the persistent scene;
 * touchTarget narrows these by takesTouches, visible and enabled to exactly one, or explains why
 * it can't. pathOf writes an object's path for those messages. Nothing is cached here: each call
 * walks the scenes as they are at that moment.
 */
#include "sim/DriveWidgets.h"

#include <algorithm>

#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/ui/UIButton.h"
#include "platform/ui/UIEventSystem.h"
#include "platform/ui/UIPanel.h"
#include "platform/ui/UIWidget.h"

namespace rivora {

namespace {

constexpr std::string_view cloneSuffix = "(Clone)";

// Drops one clone suffix, so a script can write `Row` for an object named `Row(Clone)`. An object
// named just `(Clone)` keeps its name, as the result would be empty.
std::string_view plainName(const rv::GameObject& o) {
  std::string_view n = o.name();
  if (n.size() > cloneSuffix.size() && n.substr(n.size() - cloneSuffix.size()) == cloneSuffix)
    n.remove_suffix(cloneSuffix.size());
  return n;
}

bool live(const rv::GameObject& o) { return o.activeInHierarchy() && !o.destroyed(); }

/// The matches of `part` among `candidates` (in order), with [i] counted among same-named siblings.
void matchPart(const std::vector<rv::GameObject*>& candidates, const DriveScript::PathPart& part,
               std::vector<rv::GameObject*>& out) {
  // Each parent has its own count, so `Row[1]` can match once under every list. Objects without a
  // parent share the null key and are counted together. With three Rows of which the second is
  // inactive, `Row[2]` finds the third, `Row[1]` finds nothing, and `Row` finds the first and
  // third.
  std::vector<std::pair<const rv::Transform*, int>> seen;  // parent, matches so far under it
  for (rv::GameObject* o : candidates) {
    if (plainName(*o) != part.name && o->name() != part.name) continue;
    const rv::Transform* parent = o->transform().parent();
    auto it = std::find_if(seen.begin(), seen.end(), [&](const auto& s) { return s.first == parent; });
    if (it == seen.end()) it = seen.insert(seen.end(), {parent, 0});
    const int index = it->second++;
    // Inactive siblings count for [i] (the script writer reads the order off the panel), but only active ones match.
    if (part.index && *part.index != index) continue;
    if (live(*o)) out.push_back(o);
  }
}

}  // namespace

std::vector<rv::GameObject*> DriveWidgets::find(const DriveScript::Name& name) const {
  std::vector<rv::GameObject*> current;
  if (name.parts.empty()) return current;
  std::vector<rv::GameObject*> everything;
  // The first step of a path is tried on objects at any depth, not just roots, so a path may start
  // in the middle of a tree. The active scene's matches come before the persistent ones.
  for (rv::Scene* s : {&engine_.activeScene(), &engine_.persistentScene()})
    for (const auto& o : s->objects())
      if (!o->destroyed()) everything.push_back(o.get());
  matchPart(everything, name.parts[0], current);
  for (std::size_t i = 1; i < name.parts.size(); ++i) {
    std::vector<rv::GameObject*> next;
    // Later steps look only at direct children of the matches so far; a level can't be left out.
    // Once nothing matches, the result stays empty.
    for (rv::GameObject* parent : current) {
      std::vector<rv::GameObject*> children;
      for (rv::Transform* c : parent->transform().children()) children.push_back(&c->gameObject());
      matchPart(children, name.parts[i], next);
    }
    current = std::move(next);
  }
  return current;
}

// Climbs to the root and then joins the parts in reverse. Like matchPart it compares plain names
// and counts inactive siblings, so `[i]` has the same meaning. The index is written only when
// siblings share the name: the second of two Rows under List becomes `List/Row[1]`.
std::string DriveWidgets::pathOf(const rv::GameObject& object) {
  std::vector<std::string> parts;
  for (const rv::Transform* t = &object.transform(); t; t = t->parent()) {
    std::string part(plainName(t->gameObject()));
    if (const rv::Transform* p = t->parent()) {
      int index = 0, same = 0;
      for (const rv::Transform* c : p->children()) {
        if (plainName(c->gameObject()) != plainName(t->gameObject())) continue;
        if (c == t) index = same;
        ++same;
      }
      if (same > 1) part += "[" + std::to_string(index) + "]";
    }
    parts.push_back(std::move(part));
  }
  std::string out;
  for (auto it = parts.rbegin(); it != parts.rend(); ++it) {
    if (!out.empty()) out.push_back('/');
    out += *it;
  }
  return out;
}

// Also finds a panel nested in another one, which openPanels leaves out.
bool DriveWidgets::panelOpen(std::string_view name) const {
  for (rv::Scene* s : {&engine_.activeScene(), &engine_.persistentScene()})
    for (const auto& o : s->objects())
      if (live(*o) && plainName(*o) == name && o->getComponent<rv::UIPanel>()) return true;
  return false;
}

std::vector<std::string> DriveWidgets::openPanels() const {
  std::vector<std::string> out;
  for (rv::Scene* s : {&engine_.activeScene(), &engine_.persistentScene()})
    for (const auto& o : s->objects()) {
      if (!live(*o) || !o->getComponent<rv::UIPanel>()) continue;
      // The top panel of its tree: no panel above it below the root.
      bool top = true;
      for (const rv::Transform* t = o->transform().parent(); t && top; t = t->parent())
        if (t->gameObject().getComponent<rv::UIPanel>()) top = false;
      if (top) out.emplace_back(plainName(*o));
    }
  return out;
}

// The mean of the four corners is the middle wherever the pivot lies and however the widget is
// turned. Without a widget or a UI root it returns false and leaves pixels untouched.
bool DriveWidgets::centre(const rv::GameObject& object, rv::Vector2& pixels) {
  const rv::UIWidget* w = object.getComponent<rv::UIWidget>();
  if (!w || !w->root()) return false;
  rv::Vector3 c[4];
  w->worldCorners(c);
  pixels = {(c[0].x + c[1].x + c[2].x + c[3].x) * 0.25f, (c[0].y + c[1].y + c[2].y + c[3].y) * 0.25f};
  return true;
}

// Runs the tests in order and puts the first failure into why, which may be null. Position,
// clipping and cover are judged at the centre point alone, so a widget whose middle is covered
// counts as hidden even if its edges show.
bool DriveWidgets::visible(rv::GameObject& object, std::string* why) const {
  auto fail = [&](std::string reason) {
    if (why) *why = std::move(reason);
    return false;
  };
  if (!live(object)) return fail("it is not active");
  rv::UIWidget* w = object.getComponent<rv::UIWidget>();
  if (!w) return true;  // a plain container: shown while active
  if (!w->isActiveAndEnabled()) return fail("its widget is switched off");
  if (w->finalAlpha() <= 0.f) return fail("it is fully transparent");
  rv::Vector2 p;
  if (!centre(object, p)) return fail("it is under no UI root");
  const rv::Screen& screen = engine_.screen();
  if (p.x < 0.f || p.y < 0.f || p.x > static_cast<float>(screen.width) || p.y > static_cast<float>(screen.height))
    return fail("its centre is off the screen");
  for (const rv::Transform* t = object.transform().parent(); t; t = t->parent())
    if (const rv::UIPanel* panel = t->gameObject().getComponent<rv::UIPanel>(); panel && panel->enabled())
      if (!panel->clipContains(p)) return fail("its scroll view clips it away");
  // Topmost: what a finger there reaches is this object, something inside it, or a widget it sits on.
  rv::UIWidget* hit = ui_.hitTest(engine_, p);
  if (!hit) return true;
  const rv::Transform& mine = object.transform();
  const rv::Transform& theirs = hit->transform();
  if (&theirs == &mine || theirs.isChildOf(mine) || mine.isChildOf(theirs)) return true;
  // Covers siblings inside one control. If a button holds a background and a label, the hit may be
  // the background, which is neither above nor below the label in the tree; but its handler is the
  // button, and the label is a child of that.
  const rv::GameObject* handler = rv::UIEventSystem::handlerObject(*hit);
  if (handler && (handler == &object || object.transform().isChildOf(handler->transform()))) return true;
  return fail("it lies under " + pathOf(hit->gameObject()));
}

// True only if the object itself handles the touch. A label whose touches go to the button around
// it gives false, so a name shared by both still leads to the button.
bool DriveWidgets::takesTouches(const rv::GameObject& object) {
  const rv::UIWidget* w = object.getComponent<rv::UIWidget>();
  if (!w || !w->raycastTarget) return false;
  return rv::UIEventSystem::handlerObject(const_cast<rv::UIWidget&>(*w)) == &object;
}

bool DriveWidgets::enabled(const rv::GameObject& object) {
  const rv::UIButton* b = object.getComponent<rv::UIButton>();
  // An object without a button can't be disabled and counts as enabled. With one, both the
  // component's own switch and the button's state must be on.
  return !b || (b->enabled() && b->isEnabled());
}

rv::GameObject* DriveWidgets::touchTarget(const DriveScript::Name& name, std::string& error) const {
  const std::vector<rv::GameObject*> all = find(name);
  if (all.empty()) {
    error = "nothing is named \"" + name.text + "\"";
    return nullptr;
  }
  std::vector<rv::GameObject*> shown;
  std::string hidden;
  for (rv::GameObject* o : all) {
    // A match that fails is noted with its reason, but the notes are used only if no match is
    // left.
    std::string why;
    if (!takesTouches(*o)) {
      why = "it takes no touches";
    } else if (visible(*o, &why)) {
      shown.push_back(o);
      continue;
    }
    hidden += "\n    " + pathOf(*o) + ": " + why;
  }
  if (shown.size() == 1) {
    // Tested after the choice, so a disabled button is reported as disabled and not as missing.
    // Two visible matches stay ambiguous even if one of them is disabled.
    if (!enabled(*shown[0])) {
      error = pathOf(*shown[0]) + " is disabled";
      return nullptr;
    }
    return shown[0];
  }
  if (shown.empty()) {
    error = "\"" + name.text + "\" matches nothing visible that takes touches:" + hidden;
    return nullptr;
  }
  error = "\"" + name.text + "\" matches " + std::to_string(shown.size()) + " visible widgets:";
  for (const rv::GameObject* o : shown) error += "\n    " + pathOf(*o);
  return nullptr;
}

// Depends on the height alone: a screen 960 pixels high gives 2 pixels a unit, whatever its width.
float DriveWidgets::pixelsPerUnit() const {
  const rv::Screen& screen = engine_.screen();
  return static_cast<float>(screen.height) / 480.f;
}

// Ties the middle of the design space, (400, 240), to the middle of the screen. At 1920 x 960 the
// scale is 2, so (0, 0) lands on (160, 0) and 160 pixels are left at each side. On a screen
// narrower than 5:3 the outer x values fall off the screen: at 960 x 960, x = 0 gives -320.
rv::Vector2 DriveWidgets::designToScreen(float x, float y) const {
  const rv::Screen& screen = engine_.screen();
  const float scale = pixelsPerUnit();
  return {static_cast<float>(screen.width) * 0.5f + (x - 400.f) * scale,
          static_cast<float>(screen.height) * 0.5f + (y - 240.f) * scale};
}

}  // namespace rivora
