#pragma once
#include <memory>
#include <string>

#include "platform/ui/UIWidget.h"

namespace rv {

class UIAtlas;

/// A sprite of an atlas stretched over the widget's rectangle.
///
/// `Simple` stretches the whole sprite; `Sliced` keeps the sprite's border (1 design unit per atlas pixel) and
/// stretches the middle, for boxes and buttons of any size; `Filled` shows `fillAmount` (0..1) of it:
/// `Horizontal` from the left (from the right with `invert`), `Vertical` from the bottom (from the top),
/// `Radial90` about the bottom-left corner, `Radial180` about the bottom edge's centre and `Radial360` about the
/// centre, each clockwise from straight up (counter-clockwise with `invert`): loading spinners and timers.
/// Turning the sprite is the transform's z rotation (the rev needle).
class UISprite : public UIWidget {
 public:
  enum class Type { Simple, Sliced, Filled };
  enum class FillDirection { Horizontal, Vertical, Radial90, Radial180, Radial360 };

  UISprite() = default;
  UISprite(const UISprite&) = default;

  std::shared_ptr<UIAtlas> atlas;
  std::string spriteName = "white";
  Type type = Type::Simple;
  FillDirection fillDirection = FillDirection::Horizontal;
  float fillAmount = 1.f;
  bool invert = false;

  std::unique_ptr<Component> clone() const override { return std::make_unique<UISprite>(*this); }
  std::string_view typeName() const override { return "UISprite"; }
  void awake() override;
  const std::shared_ptr<Texture>& texture() const override;
  /// Makes the widget the size of its sprite's pixels.
  void makePixelPerfect();

 protected:
  void build(std::vector<UIVertex>& out) override;
  bool stale() const override;
  void remember() override;

 private:
  void buildFilled(std::vector<UIVertex>& out, Vector2 uvLo, Vector2 uvHi);
  void buildSliced(std::vector<UIVertex>& out, Vector2 uvLo, Vector2 uvHi);

  const UIAtlas* lastAtlas_ = nullptr;
  std::string lastSprite_;
  std::string reported_;  // the missing sprite name last reported
  Type lastType_ = Type::Simple;
  FillDirection lastDirection_ = FillDirection::Horizontal;
  float lastFill_ = -1.f;
  bool lastInvert_ = false;
};

}  // namespace rv
