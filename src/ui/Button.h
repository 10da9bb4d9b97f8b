#pragma once
#include "platform/core/Color.h"
#include "platform/core/Component.h"
#include "platform/core/Vector2.h"
#include "platform/core/Vector3.h"
#include "platform/input/Touch.h"

namespace rv {
class UIButton;
class UIWidget;
}  // namespace rv

namespace rivora {

/// A touch-tinted image: the HUD's on-screen controls darken while a finger is on them. Each frame it looks at the
/// touches itself (the mouse is touch 0 on the desktop; with that emulation off, the mouse's left button does the
/// same): with one touch it follows that one, with several the first that lies on it (else the first). A touch
/// that begins on it enters it (`isEnter`), moving off leaves it, and ending on it while entered is a click
/// (`isClick`, for the frame it happened). With no touch it is left.
///
/// While entered (and `canChangeColor`) the image takes `activeColor`, otherwise it returns to `normalColor` and to
/// the scale it had when it woke; each change is made once, when the state changes. The colours are on the half
/// scale of 0..255 where 128 leaves the image as drawn: (128, 128, 128, 128) is the panel's own colour, (64, 64, 64,
/// 128) half as bright.
///
/// The hit region is the image's rectangle on the screen. A UIButton on the same object that is switched off
/// switches this off too: its disabled look is left alone.
class Button : public rv::Behaviour<Button> {
 public:
  /// 128 of 255 leaves a colour channel as drawn.
  static constexpr float neutral = 128.f;

  Button() = default;
  Button(const Button&) = default;

  /// The image tinted and hit-tested; the widget on this object when null.
  rv::UIWidget* image = nullptr;
  bool isAccepetInput = true;
  bool canChangeColor = true;
  /// 0..255 per channel, 128 neutral.
  rv::Color normalColor{128.f, 128.f, 128.f, 128.f};
  rv::Color activeColor{64.f, 64.f, 64.f, 128.f};

  bool isEnter = false;
  bool isClick = false;

  std::string_view typeName() const override { return "Button"; }
  void awake() override;
  void update() override;
  void onDisable() override;

  /// The image's colour as the panel gave it (before any tint).
  const rv::Color& baseColor() const { return baseColor_; }

 private:
  rv::UIWidget* widget() const;
  bool accepting() const;
  bool contains(rv::Vector2 pixels) const;
  void follow(rv::TouchPhase phase, rv::Vector2 pixels);
  /// Shows the active or the normal look, if that is not the one on show.
  void applyLook(bool active);
  /// Forgets the press without touching the image (its owner's disabled look stays).
  void dropPress();

  rv::UIButton* button_ = nullptr;
  rv::Color baseColor_ = rv::Color::white();
  rv::Vector3 baseScale_{1.f, 1.f, 1.f};
  bool lookActive_ = false;
};

}  // namespace rivora
