#pragma once
#include <memory>

#include "platform/core/Component.h"
#include "platform/core/Vector2.h"

namespace rv {

struct Screen;

/// The top of a UI tree: maps the design space (`designWidth` × `designHeight` units, origin at the screen's centre,
/// y up) onto the screen. Every layout pass places the root's transform at the screen's centre with a uniform scale
/// of pixels per design unit, so below the root world positions are screen pixels (y up, from the bottom-left)
/// and the pointer's pixels can be tested against widgets directly.
///
/// `FitHeight` (the default) keeps the design height on screen: a wider screen shows more design units across
/// (`activeWidth` 853 at 16:9), a narrower one fewer (640 at 4:3); anchored widgets follow the edges. `Fit` keeps
/// the whole design rectangle visible, bordered on the long side.
class UIRoot : public Behaviour<UIRoot> {
 public:
  enum class Scaling { FitHeight, Fit };

  float designWidth = 800.f;
  float designHeight = 480.f;
  Scaling scaling = Scaling::FitHeight;

  std::string_view typeName() const override { return "UIRoot"; }
  void onEnable() override;
  void onDisable() override;
  void onDestroy() override;

  /// Places the root for a screen of that size (called by the layout pass every frame).
  void layout(const Screen& screen);
  /// Screen pixels per design unit after the last layout.
  float pixelScale() const { return scale_; }
  /// The design units visible across and up the screen.
  float activeWidth() const { return activeWidth_; }
  float activeHeight() const { return activeHeight_; }
  /// Screen pixels (y up, from the bottom-left) to design units from the root's origin, and back.
  Vector2 screenToDesign(Vector2 pixels) const;
  Vector2 designToScreen(Vector2 design) const;

 private:
  friend class UILayout;
  void unregister();
  class UIScene* scene_ = nullptr;
  float scale_ = 1.f;
  float activeWidth_ = 800.f, activeHeight_ = 480.f;
  float screenWidth_ = 800.f, screenHeight_ = 480.f;
};

}  // namespace rv
