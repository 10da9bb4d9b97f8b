#pragma once
#include <memory>
#include <string>
#include <string_view>

#include "platform/ui/UIWidget.h"

namespace rv {

class UIFont;

/// Text in a TrueType font, `fontSize` design units from line to line's glyph height (the font's pixel height),
/// with an outline or a drop shadow so that it reads over the race.
///
/// Overflow: `ResizeFreely` makes the widget as large as the text (no wrapping; lines only at "\n");
/// `ResizeHeight` wraps at the width and grows the height; `ClampContent` wraps and drops the lines that do not fit
/// the height; `ShrinkContent` wraps and scales the text down until it fits. The block is centred vertically in the
/// rectangle and aligned horizontally by `alignment`.
///
/// The layout is kept: it is redone only when the text or a field it depends on changed. Assigning the same text
/// again costs a comparison; a new text of no more characters than any before it allocates nothing.
class UILabel : public UIWidget {
 public:
  enum class Alignment { Left, Center, Right };
  enum class Overflow { ResizeFreely, ResizeHeight, ClampContent, ShrinkContent };
  enum class Effect { None, Shadow, Outline };
  /// The font labels use when they name none.
  static constexpr std::string_view DEFAULT_FONT = "fonts/DejaVuSans";

  UILabel() = default;
  UILabel(const UILabel&) = default;

  std::shared_ptr<UIFont> font;
  std::string text;
  float fontSize = 24.f;
  Alignment alignment = Alignment::Center;
  Overflow overflow = Overflow::ResizeFreely;
  float spacingX = 0.f;  ///< extra design units between characters
  float spacingY = 0.f;  ///< extra design units between lines
  int maxLineCount = 0;  ///< 0: any number
  Effect effect = Effect::None;
  Color effectColor = Color::black();
  Vector2 effectDistance{1.5f, 1.5f};  ///< design units

  std::unique_ptr<Component> clone() const override { return std::make_unique<UILabel>(*this); }
  std::string_view typeName() const override { return "UILabel"; }
  void awake() override;
  const std::shared_ptr<Texture>& texture() const override;

  /// The size of the laid-out text in design units (lays out first when stale).
  Vector2 printedSize();
  /// How many lines the text took at the last layout.
  int lineCount() const { return lines_; }
  /// The scale the text was drawn at relative to `fontSize` (below 1 when ShrinkContent had to shrink it).
  float drawnScale() const { return drawnScale_; }
  /// The position of the pen before byte `index` of the text on its line, in the widget's space (baseline y):
  /// where a text cursor is drawn. Lays out first when stale.
  Vector2 caretPosition(std::size_t index);
  /// The byte index of the character boundary nearest to a point in the widget's space.
  std::size_t indexAt(Vector2 local);

 protected:
  void build(std::vector<UIVertex>& out) override;
  bool stale() const override;
  void remember() override;

 private:
  struct Placed {
    std::uint32_t byte;  // where the character starts in the text
    float x, baseline;   // pen position, design units in the text block
    float advance;
    char32_t c;
    int line;
  };
  /// Places the characters at scale k (design units per baked pixel); returns the block's size.
  Vector2 place(float k, bool wrap, float maxWidth);
  void emitGlyphs(std::vector<UIVertex>& out, Vector2 offset, const Color& c) const;

  std::vector<Placed> placed_;
  std::vector<float> lineWidths_;
  Vector2 blockOrigin_;  // where the block's top-left went in the widget's space
  float k_ = 0.5f;
  int lines_ = 0;
  float drawnScale_ = 1.f;
  // What the layout was made from.
  std::string lastText_;
  const UIFont* lastFont_ = nullptr;
  float lastFontSize_ = 0.f, lastSpacingX_ = 0.f, lastSpacingY_ = 0.f;
  Alignment lastAlignment_ = Alignment::Center;
  Overflow lastOverflow_ = Overflow::ResizeFreely;
  int lastMaxLines_ = 0;
  Effect lastEffect_ = Effect::None;
  Color lastEffectColor_;
  Vector2 lastEffectDistance_;
};

}  // namespace rv
