#pragma once
#include <array>
#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "platform/resources/Asset.h"

namespace rv {

class Texture;

/// A TrueType font (`.ttf`) baked once, when it loads, into an alpha image of the glyphs the game writes: printable
/// ASCII, Latin-1 and the common punctuation of U+2010..U+2027 (dashes, quotes, the ellipsis) and the euro sign.
/// Other characters draw as "?". Glyphs are baked `BAKED_SIZE` pixels high and scaled to a label's size, so
/// text smaller than that is drawn from a mipmapped image.
///
/// Measures are in baked pixels, y up from the baseline, except the glyph boxes which follow the image (y down).
class UIFont : public Asset {
 public:
  static constexpr float BAKED_SIZE = 48.f;

  struct Glyph {
    float u0 = 0.f, v0 = 0.f, u1 = 0.f, v1 = 0.f;  ///< in the image, [0, 1], v down
    float x0 = 0.f, y0 = 0.f, x1 = 0.f, y1 = 0.f;  ///< box from the pen position, pixels, y down
    float advance = 0.f;
  };

  ~UIFont() override;
  /// Bakes a font file; null with the error reported (naming the file) when it is not a font stb_truetype reads.
  static std::shared_ptr<UIFont> load(const std::string& bytes, const std::filesystem::path& file);

  /// The character is one of those baked (drawn as itself, not as "?").
  static bool bakes(char32_t c);
  /// The glyph of a character, or of "?" when the font has none baked for it.
  const Glyph& glyph(char32_t c) const;
  /// The kerning between two characters, pixels (usually negative or 0).
  float kerning(char32_t a, char32_t b) const;
  float ascent() const { return ascent_; }
  float descent() const { return descent_; }  ///< negative: below the baseline
  float lineHeight() const { return ascent_ - descent_ + lineGap_; }
  const std::shared_ptr<Texture>& texture() const { return texture_; }

 private:
  struct Info;
  UIFont() = default;
  int slotOf(char32_t c) const;

  std::string bytes_;  // stb_truetype reads the file in place for kerning
  std::unique_ptr<Info> info_;
  std::vector<Glyph> glyphs_;
  std::vector<char32_t> codepoints_;
  std::array<std::int16_t, 256> latin_{};  // slot of each Latin-1 character, -1 when not baked
  int fallback_ = 0;
  float ascent_ = 0.f, descent_ = 0.f, lineGap_ = 0.f, scale_ = 1.f;
  std::shared_ptr<Texture> texture_;
};

}  // namespace rv
