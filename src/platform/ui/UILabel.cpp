/*
 * Lays a string out as positioned characters and turns them into textured quads. build() runs
 * place() at one scale, or at several when shrinking, then trims lines, sizes the widget, aligns
 * the lines and passes the result to emitGlyphs(). The layout stays in placed_, lineWidths_,
 * blockOrigin_ and k_, which printedSize(), caretPosition() and indexAt() read after calling
 * geometry(). Positions in placed_ are relative to the block's top-left until blockOrigin_ is
 * added.
 */
#include "platform/ui/UILabel.h"

#include <algorithm>
#include <cmath>

#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/resources/Resources.h"
#include "platform/resources/Texture.h"
#include "platform/ui/UIFont.h"
#include "platform/ui/Utf8.h"

namespace rv {

void UILabel::awake() {
  if (!font && engine().hasResources()) font = engine().resources().load<UIFont>(DEFAULT_FONT);
}

const std::shared_ptr<Texture>& UILabel::texture() const { return font ? font->texture() : UIWidget::texture(); }

// A field that place() or build() starts to read has to be compared here and saved in remember(),
// or a change to it would leave the old layout standing.
bool UILabel::stale() const {
  if (UIWidget::stale()) return true;
  return text != lastText_ || font.get() != lastFont_ || fontSize != lastFontSize_ || spacingX != lastSpacingX_ ||
         spacingY != lastSpacingY_ || alignment != lastAlignment_ || overflow != lastOverflow_ ||
         maxLineCount != lastMaxLines_ || effect != lastEffect_ || !(effectColor == lastEffectColor_) ||
         !(effectDistance == lastEffectDistance_);
}

void UILabel::remember() {
  UIWidget::remember();
  lastText_.assign(text);  // keeps its storage: no allocation unless the text is longer than any before
  lastFont_ = font.get();
  lastFontSize_ = fontSize;
  lastSpacingX_ = spacingX;
  lastSpacingY_ = spacingY;
  lastAlignment_ = alignment;
  lastOverflow_ = overflow;
  lastMaxLines_ = maxLineCount;
  lastEffect_ = effect;
  lastEffectColor_ = effectColor;
  lastEffectDistance_ = effectDistance;
}

// Walks the text once with a pen `x` that restarts at 0 on every line; build() adds the alignment
// afterwards. Needs a font. Empty text still gives one line of width 0, so lineWidths_ has lines_
// entries in every case.
Vector2 UILabel::place(float k, bool wrap, float maxWidth) {
  placed_.clear();
  lineWidths_.clear();
  const float lineStep = font->lineHeight() * k + spacingY;
  float x = 0.f;
  int line = 0;
  std::size_t lineStart = 0;  // index into placed_
  // SIZE_MAX means the current line has no space to break at.
  std::size_t lastSpace = SIZE_MAX;
  char32_t prev = 0;
  // Closes the line that runs from lineStart up to `end`. Spaces are left out of the width, so
  // trailing ones do not push centred or right-aligned text aside.
  auto endLine = [&](std::size_t end) {
    float w = 0.f;
    for (std::size_t j = lineStart; j < end; ++j)
      if (placed_[j].c != U' ') w = std::max(w, placed_[j].x + placed_[j].advance);
    lineWidths_.push_back(w);
  };
  for (std::size_t i = 0; i < text.size();) {
    const auto at = static_cast<std::uint32_t>(i);
    const char32_t c = utf8::next(text, i);
    if (c == U'\n') {
      // The newline is kept as an entry of no width, so that caretPosition() and indexAt() can
      // find its byte; emitGlyphs() skips it.
      placed_.push_back({at, x, 0.f, 0.f, c, line});
      endLine(placed_.size() - 1);
      ++line;
      x = 0.f;
      lineStart = placed_.size();
      lastSpace = SIZE_MAX;
      // No kerning is applied across a line break.
      prev = 0;
      continue;
    }
    const UIFont::Glyph& g = font->glyph(c);
    if (prev) x += font->kerning(prev, c) * k;
    const float adv = g.advance * k;
    // A space may hang over the edge, and a character wider than the whole line stays alone on it,
    // since the line must already hold something to break. With maxWidth 50 and advances of 10,
    // "ab cdef" overflows at "e" (50 + 10): "ab" closes with width 20, "c" and "d" move from 30
    // and 40 to 0 and 10, and the pen goes from 50 to 20.
    if (wrap && c != U' ' && x + adv > maxWidth && placed_.size() > lineStart) {
      // Break after the last space of the line when there is one, else before this character.
      std::size_t from = lastSpace != SIZE_MAX ? lastSpace + 1 : placed_.size();
      endLine(lastSpace != SIZE_MAX ? lastSpace : placed_.size());
      ++line;
      // When the space was the last character placed, nothing moves down and the shift is the pen
      // itself, which puts `x` back to 0.
      const float shift = from < placed_.size() ? placed_[from].x : x;
      for (std::size_t j = from; j < placed_.size(); ++j) {
        placed_[j].x -= shift;
        placed_[j].line = line;
      }
      x -= shift;
      lineStart = from;
      lastSpace = SIZE_MAX;
    }
    if (c == U' ') lastSpace = placed_.size();
    placed_.push_back({at, x, 0.f, adv, c, line});
    x += adv + spacingX;
    prev = c;
  }
  endLine(placed_.size());
  lines_ = line + 1;
  for (Placed& p : placed_) p.baseline = -(font->ascent() * k + static_cast<float>(p.line) * lineStep);
  float w = 0.f;
  for (float lw : lineWidths_) w = std::max(w, lw);
  // spacingY lies between lines, so the one after the last line is taken off.
  return {w, static_cast<float>(lines_) * lineStep - spacingY};
}

void UILabel::build(std::vector<UIVertex>& out) {
  if (!font) return;
  const float base = fontSize / UIFont::BAKED_SIZE;
  const bool wrap = overflow != Overflow::ResizeFreely;
  Vector2 size = place(base, wrap, width);
  drawnScale_ = 1.f;
  if (overflow == Overflow::ShrinkContent) {
    // Shrink in steps of about 5 % until the block fits; a few steps cover any sensible label.
    for (int step = 0; step < 40 && (size.x > width + 0.01f || size.y > height + 0.01f); ++step) {
      // Wrapping changes with the scale, so the whole text is placed again at every step. The 40
      // steps end at about 0.13 of fontSize, even if the text is still too large.
      drawnScale_ *= 0.95f;
      size = place(base * drawnScale_, wrap, width);
    }
  }
  k_ = base * drawnScale_;
  // Has to match the line step inside place() at the final scale, as the clamping below counts in
  // it.
  const float lineStep = font->lineHeight() * k_ + spacingY;
  int keepLines = lines_;
  if (maxLineCount > 0) keepLines = std::min(keepLines, maxLineCount);
  // Adding spacingY makes up for the gap the last line does not need. With height 50, line height
  // 20 and spacingY 4 the step is 24, and 54 / 24 keeps 2 lines. At least one line stays, however
  // low the widget is.
  if (overflow == Overflow::ClampContent && lineStep > 0.f)
    keepLines = std::min(keepLines, std::max(1, static_cast<int>((height + spacingY + 0.01f) / lineStep)));
  if (keepLines < lines_) {
    // Characters of dropped lines leave placed_ too, so a caret index inside them lands after the
    // last character kept.
    std::erase_if(placed_, [keepLines](const Placed& p) { return p.line >= keepLines; });
    lineWidths_.resize(static_cast<std::size_t>(keepLines));
    lines_ = keepLines;
    size.y = static_cast<float>(lines_) * lineStep - spacingY;
  }
  if (overflow == Overflow::ResizeFreely) {
    width = size.x;
    height = size.y;
  } else if (overflow == Overflow::ResizeHeight) {
    height = size.y;
  }
  const Vector2 lo = min(), hi = max();
  // The block's top goes half its height above the middle of the rectangle: for y from -50 to 50
  // and a block 44 high, that is 22.
  blockOrigin_ = {lo.x, (lo.y + hi.y) * 0.5f + size.y * 0.5f};
  // Shifts the characters in place, so it must run once per place(). A line of 120 in a rectangle
  // of 200 has 80 free: centred text moves by 40, right-aligned text by 80.
  for (Placed& p : placed_) {
    const float lw = lineWidths_[static_cast<std::size_t>(p.line)];
    const float free = (hi.x - lo.x) - lw;
    p.x += alignment == Alignment::Left ? 0.f : alignment == Alignment::Center ? free * 0.5f : free;
  }
  // The label's own alpha is multiplied in, so the effect fades together with the text.
  const Color ec{effectColor.r, effectColor.g, effectColor.b, effectColor.a * color.a};
  const Vector2 d = effectDistance;
  if (effect == Effect::Shadow) {
    // y runs up, so the sign is turned to make a positive distance drop the shadow downwards.
    emitGlyphs(out, {d.x, -d.y}, ec);
  } else if (effect == Effect::Outline) {
    const Vector2 offsets[8] = {{d.x, 0.f}, {-d.x, 0.f}, {0.f, d.y},  {0.f, -d.y},
                                {d.x, d.y}, {-d.x, d.y}, {d.x, -d.y}, {-d.x, -d.y}};
    for (const Vector2& o : offsets) emitGlyphs(out, o, ec);
  }
  // Appended after the effect copies, so that the text comes over them.
  emitGlyphs(out, {0.f, 0.f}, color);
}

void UILabel::emitGlyphs(std::vector<UIVertex>& out, Vector2 offset, const Color& c) const {
  for (const Placed& p : placed_) {
    if (p.c == U' ' || p.c == U'\n') continue;
    const UIFont::Glyph& g = font->glyph(p.c);
    // Glyphs with an empty box have nothing to draw; their advance was already counted by place().
    if (g.x1 <= g.x0) continue;
    const float ox = blockOrigin_.x + p.x + offset.x, oy = blockOrigin_.y + p.baseline + offset.y;
    // Glyph boxes run y down from the baseline; the widget's space runs y up.
    quad(out, {ox + g.x0 * k_, oy - g.y1 * k_}, {ox + g.x1 * k_, oy - g.y0 * k_}, {g.u0, g.v1}, {g.u1, g.v0}, c);
  }
}

Vector2 UILabel::printedSize() {
  geometry();
  float w = 0.f;
  for (float lw : lineWidths_) w = std::max(w, lw);
  const float lineStep = font ? font->lineHeight() * k_ + spacingY : 0.f;
  return {w, static_cast<float>(lines_) * lineStep - (lines_ > 0 ? spacingY : 0.f)};
}

Vector2 UILabel::caretPosition(std::size_t index) {
  geometry();
  const float lineStep = font ? font->lineHeight() * k_ + spacingY : 0.f;
  // Entries are in byte order, so the first one at or after `index` is the character the caret
  // stands before. An index past the last entry falls through to the cases below.
  for (const Placed& p : placed_)
    if (p.byte >= index) return {blockOrigin_.x + p.x, blockOrigin_.y + p.baseline};
  if (placed_.empty()) {
    const Vector2 lo = min(), hi = max();
    const float x = alignment == Alignment::Left ? lo.x : alignment == Alignment::Center ? (lo.x + hi.x) * 0.5f : hi.x;
    return {x, blockOrigin_.y - (font ? font->ascent() * k_ : 0.f)};
  }
  const Placed& last = placed_.back();
  // A final newline opens a line that has no entry of its own, so the caret goes one step below
  // the newline's baseline.
  if (last.c == U'\n')
    return {blockOrigin_.x, blockOrigin_.y + last.baseline - lineStep};
  return {blockOrigin_.x + last.x + last.advance, blockOrigin_.y + last.baseline};
}

std::size_t UILabel::indexAt(Vector2 local) {
  geometry();
  if (placed_.empty()) return 0;
  const float lineStep = font ? font->lineHeight() * k_ + spacingY : 1.f;
  // Points above or below the block are taken to the first or last line.
  const int line = std::clamp(static_cast<int>((blockOrigin_.y - local.y) / std::max(lineStep, 1e-3f)), 0, lines_ - 1);
  // Stays the answer when the line has no entries, as after a final newline.
  std::size_t best = text.size();
  float bestDist = 1e30f;
  for (const Placed& p : placed_) {
    if (p.line != line) continue;
    const float left = blockOrigin_.x + p.x;
    const float dl = std::fabs(local.x - left), dr = std::fabs(local.x - (left + p.advance));
    if (dl < bestDist) {
      bestDist = dl;
      best = p.byte;
    }
    // Both edges of a character compete: a point at 37 on one spanning 30 to 40 is nearer the
    // right edge and gives the boundary after it. A newline's right edge is left out because that
    // index belongs to the next line.
    if (dr < bestDist && p.c != U'\n') {
      bestDist = dr;
      best = utf8::nextBoundary(text, p.byte);
    }
  }
  return best;
}

}  // namespace rv
