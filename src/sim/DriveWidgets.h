#pragma once
#include <string>
#include <string_view>
#include <vector>

#include "platform/core/Vector2.h"
#include "sim/DriveScript.h"

namespace rv {
class Engine;
class GameObject;
class UIEventSystem;
class UIWidget;
}  // namespace rv

namespace rivora {

/// How a drive script sees the UI: objects found by name or path, a widget's place on the screen, and whether a
/// finger put there would reach it. What is visible is what the UI event system would hit: on the screen, inside
/// every clipping panel above it, and not under another widget that takes touches (an advert, an overlay).
class DriveWidgets {
 public:
  DriveWidgets(rv::Engine& engine, rv::UIEventSystem& ui) : engine_(engine), ui_(ui) {}

  /// Every active object the name matches, in the active scene then the persistent one. A part matches an object
  /// of that name or of that name with "(Clone)" (an instantiated panel); `name[i]` keeps the i-th of the matching
  /// siblings; later parts are looked for among the children of the earlier ones.
  std::vector<rv::GameObject*> find(const DriveScript::Name& name) const;
  /// The object's path from its root, with [i] where siblings share its name.
  static std::string pathOf(const rv::GameObject& object);
  /// Open panels: active objects carrying a UIPanel whose name (without "(Clone)") is `name`.
  bool panelOpen(std::string_view name) const;
  /// The names of the open panels at the top of their UI trees, for messages.
  std::vector<std::string> openPanels() const;

  /// The centre of the object's widget in screen pixels (y up); false when the object has no widget.
  static bool centre(const rv::GameObject& object, rv::Vector2& pixels);
  /// Visible as a player sees it (see the class comment); `why` says what hides it.
  bool visible(rv::GameObject& object, std::string* why = nullptr) const;
  /// The object takes touches: a widget that is a hit target, with a handler for the hit on the object itself.
  static bool takesTouches(const rv::GameObject& object);
  /// A button that is switched off reads false; everything else that exists reads true.
  static bool enabled(const rv::GameObject& object);
  /// The one visible object that takes touches the name matches, or null with `error` listing what it matched.
  rv::GameObject* touchTarget(const DriveScript::Name& name, std::string& error) const;
  /// Design units (800 × 480, origin at the bottom-left of the design rectangle) to screen pixels, as the UI
  /// roots lay it out (the design height fills the screen, centred).
  rv::Vector2 designToScreen(float x, float y) const;
  /// Screen pixels per design unit.
  float pixelsPerUnit() const;

 private:
  rv::Engine& engine_;
  rv::UIEventSystem& ui_;
};

}  // namespace rivora
