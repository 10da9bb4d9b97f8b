#include "platform/ui/UIFont.h"

#include <stb/stb_rect_pack.h>
#include <stb/stb_truetype.h>

#include <algorithm>

#include "platform/core/Log.h"
#include "platform/resources/Texture.h"

namespace rv {

struct UIFont::Info {
  stbtt_fontinfo font{};
};

namespace {

struct Range {
  char32_t first;
  int count;
};
constexpr Range RANGES[] = {{0x20, 95}, {0xA0, 96}, {0x2010, 24}, {0x20AC, 1}};

}  // namespace

UIFont::~UIFont() = default;

bool UIFont::bakes(char32_t c) {
  for (const Range& r : RANGES)
    if (c >= r.first && c < r.first + static_cast<char32_t>(r.count)) return true;
  return false;
}

std::shared_ptr<UIFont> UIFont::load(const std::string& bytes, const std::filesystem::path& file) {
  std::shared_ptr<UIFont> f(new UIFont());
  f->bytes_ = bytes;
  f->info_ = std::make_unique<Info>();
  const auto* data = reinterpret_cast<const unsigned char*>(f->bytes_.data());
  if (bytes.size() < 12 || stbtt_GetFontOffsetForIndex(data, 0) < 0 ||
      !stbtt_InitFont(&f->info_->font, data, stbtt_GetFontOffsetForIndex(data, 0))) {
    Log::error(file.string(), ": not a TrueType font");
    return nullptr;
  }
  int total = 0;
  for (const Range& r : RANGES) total += r.count;
  std::vector<stbtt_packedchar> packed(static_cast<std::size_t>(total));
  std::vector<unsigned char> alpha;
  int w = 1024, h = 512;
  bool ok = false;
  for (int attempt = 0; attempt < 3 && !ok; ++attempt, h *= 2) {
    alpha.assign(static_cast<std::size_t>(w) * h, 0);
    stbtt_pack_context pc;
    // Two pixels between glyphs so that neither linear filtering nor the smaller mip levels bleed neighbours in.
    if (!stbtt_PackBegin(&pc, alpha.data(), w, h, 0, 2, nullptr)) break;
    ok = true;
    int at = 0;
    for (const Range& r : RANGES) {
      if (!stbtt_PackFontRange(&pc, data, 0, BAKED_SIZE, static_cast<int>(r.first), r.count, &packed[at])) ok = false;
      at += r.count;
    }
    stbtt_PackEnd(&pc);
  }
  if (!ok) {
    Log::error(file.string(), ": the glyphs do not fit the font image");
    return nullptr;
  }
  h /= 2;
  // White texels with the glyph coverage as alpha: labels tint them by vertex colour.
  std::vector<std::uint8_t> rgba(static_cast<std::size_t>(w) * h * 4, 255);
  for (std::size_t i = 0; i < alpha.size(); ++i) rgba[i * 4 + 3] = alpha[i];
  f->texture_ = std::make_shared<Texture>(w, h, std::move(rgba));

  f->latin_.fill(-1);
  int at = 0;
  for (const Range& r : RANGES) {
    for (int i = 0; i < r.count; ++i, ++at) {
      const stbtt_packedchar& p = packed[static_cast<std::size_t>(at)];
      Glyph g;
      g.u0 = p.x0 / static_cast<float>(w);
      g.v0 = p.y0 / static_cast<float>(h);
      g.u1 = p.x1 / static_cast<float>(w);
      g.v1 = p.y1 / static_cast<float>(h);
      g.x0 = p.xoff;
      g.y0 = p.yoff;
      g.x1 = p.xoff2;
      g.y1 = p.yoff2;
      g.advance = p.xadvance;
      const char32_t c = r.first + static_cast<char32_t>(i);
      if (c < 256) f->latin_[c] = static_cast<std::int16_t>(f->glyphs_.size());
      f->glyphs_.push_back(g);
      f->codepoints_.push_back(c);
    }
  }
  f->fallback_ = f->latin_[U'?'];
  f->scale_ = stbtt_ScaleForPixelHeight(&f->info_->font, BAKED_SIZE);
  int asc = 0, desc = 0, gap = 0;
  stbtt_GetFontVMetrics(&f->info_->font, &asc, &desc, &gap);
  f->ascent_ = static_cast<float>(asc) * f->scale_;
  f->descent_ = static_cast<float>(desc) * f->scale_;
  f->lineGap_ = static_cast<float>(gap) * f->scale_;
  return f;
}

int UIFont::slotOf(char32_t c) const {
  if (c < 256) return latin_[c] >= 0 ? latin_[c] : fallback_;
  // The few characters past Latin-1 are sorted: a binary search over them.
  auto begin = codepoints_.begin() + (RANGES[0].count + RANGES[1].count), end = codepoints_.end();
  auto it = std::lower_bound(begin, end, c);
  return it != end && *it == c ? static_cast<int>(it - codepoints_.begin()) : fallback_;
}

const UIFont::Glyph& UIFont::glyph(char32_t c) const { return glyphs_[static_cast<std::size_t>(slotOf(c))]; }

float UIFont::kerning(char32_t a, char32_t b) const {
  return static_cast<float>(stbtt_GetCodepointKernAdvance(&info_->font, static_cast<int>(a), static_cast<int>(b))) *
         scale_;
}

}  // namespace rv
