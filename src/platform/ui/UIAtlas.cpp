#include "platform/ui/UIAtlas.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <limits>
#include <nlohmann/json.hpp>

#include "platform/core/Log.h"
#include "platform/resources/JsonFile.h"
#include "platform/resources/Resources.h"
#include "platform/resources/Texture.h"

namespace rv {

UIAtlas::UIAtlas(std::shared_ptr<Texture> texture, std::map<std::string, Sprite, std::less<>> sprites)
    : texture_(std::move(texture)), sprites_(std::move(sprites)) {}

UIAtlas::~UIAtlas() = default;

const UIAtlas::Sprite* UIAtlas::sprite(std::string_view name) const {
  auto it = sprites_.find(name);
  return it == sprites_.end() ? nullptr : &it->second;
}

namespace {

// Coverage of a rounded box of size w × h and corner radius r at pixel centre (x, y): 1 inside, 0 outside, a
// one-pixel ramp at the edge so that scaled-down boxes stay smooth.
float roundBox(float x, float y, float w, float h, float r) {
  const float qx = std::fabs(x - w * 0.5f) - (w * 0.5f - r), qy = std::fabs(y - h * 0.5f) - (h * 0.5f - r);
  const float ox = std::max(qx, 0.f), oy = std::max(qy, 0.f);
  const float d = std::sqrt(ox * ox + oy * oy) + std::min(std::max(qx, qy), 0.f) - r;
  return std::clamp(0.5f - d, 0.f, 1.f);
}

}  // namespace

std::shared_ptr<UIAtlas> UIAtlas::shapes() {
  constexpr int W = 128, H = 64;
  std::vector<std::uint8_t> px(static_cast<std::size_t>(W) * H * 4, 255);
  for (std::size_t i = 3; i < px.size(); i += 4) px[i] = 0;
  auto put = [&](int x, int y, float a) {
    px[(static_cast<std::size_t>(y) * W + static_cast<std::size_t>(x)) * 4 + 3] =
        static_cast<std::uint8_t>(std::lround(std::clamp(a, 0.f, 1.f) * 255.f));
  };
  std::map<std::string, Sprite, std::less<>> s;
  // "white": 8 × 8 plain, sampled at its centre so that linear filtering never reaches its edge.
  for (int y = 0; y < 8; ++y)
    for (int x = 0; x < 8; ++x) put(x, y, 1.f);
  s["white"] = {2, 2, 4, 4, 0, 0, 0, 0};
  // "round" and "frame": 32 × 32 at x 8 and 40, corner radius 10.
  for (int y = 0; y < 32; ++y)
    for (int x = 0; x < 32; ++x) {
      const float cx = static_cast<float>(x) + 0.5f, cy = static_cast<float>(y) + 0.5f;
      const float outer = roundBox(cx, cy, 32.f, 32.f, 10.f);
      put(8 + x, y, outer);
      put(40 + x, y, outer - roundBox(cx - 3.f, cy - 3.f, 26.f, 26.f, 7.f));
    }
  s["round"] = {8, 0, 32, 32, 12, 12, 12, 12};
  s["frame"] = {40, 0, 32, 32, 12, 12, 12, 12};
  // "circle": a 48 × 48 disc at x 72.
  for (int y = 0; y < 48; ++y)
    for (int x = 0; x < 48; ++x) put(72 + x, y, roundBox(static_cast<float>(x) + 0.5f, static_cast<float>(y) + 0.5f, 48.f, 48.f, 24.f));
  s["circle"] = {72, 0, 48, 48, 0, 0, 0, 0};
  return std::make_shared<UIAtlas>(std::make_shared<Texture>(W, H, std::move(px)), std::move(s));
}

std::shared_ptr<UIAtlas> UIAtlas::parse(const std::string& bytes, const std::filesystem::path& file,
                                        Resources& store) {
  const std::string where = file.string();
  nlohmann::json j;
  if (!JsonFile::parse(bytes, where, j)) return nullptr;
  if (!j.is_object()) {
    Log::error(where, ": not a JSON object");
    return nullptr;
  }
  if (j.contains("generated")) {
    if (j["generated"] != "shapes") {
      Log::error(where, ": /generated: only \"shapes\" is known");
      return nullptr;
    }
    return shapes();
  }
  auto tex = j.find("texture");
  if (tex == j.end() || !tex->is_string()) {
    Log::error(where, ": /texture: expected the image's resource path");
    return nullptr;
  }
  std::shared_ptr<Texture> texture = store.load<Texture>(tex->get<std::string>());
  if (!texture) {
    Log::error(where, ": /texture: no image \"", tex->get<std::string>(), "\"");
    return nullptr;
  }
  std::map<std::string, Sprite, std::less<>> sprites;
  auto list = j.find("sprites");
  if (list != j.end() && !list->is_object()) {
    Log::error(where, ": /sprites: expected an object of named sprites");
    return nullptr;
  }
  if (list != j.end()) {
    for (auto it = list->begin(); it != list->end(); ++it) {
      const std::string at = "/sprites/" + it.key();
      const nlohmann::json& v = it.value();
      auto ints = [&](const char* key, int n, int* out) {
        auto f = v.find(key);
        if (f == v.end()) return true;
        if (!f->is_array() || f->size() != static_cast<std::size_t>(n)) return false;
        for (int i = 0; i < n; ++i) {
          const nlohmann::json& e = (*f)[static_cast<std::size_t>(i)];
          // Pixels of an image: a value that does not fit an int is as wrong as a negative one.
          if (!e.is_number_integer() || e.get<std::int64_t>() < std::numeric_limits<int>::min() ||
              e.get<std::int64_t>() > std::numeric_limits<int>::max())
            return false;
          out[i] = static_cast<int>(e.get<std::int64_t>());
        }
        return true;
      };
      Sprite sp;
      int rect[4] = {0, 0, 0, 0}, border[4] = {0, 0, 0, 0};
      if (!v.is_object() || !v.contains("rect") || !ints("rect", 4, rect) || !ints("border", 4, border)) {
        // A bad sprite is skipped; the rest of the atlas still serves.
        Log::error(where, ": ", at, ": expected {\"rect\": [x, y, w, h], \"border\": [l, b, r, t]} in pixels");
        continue;
      }
      // Compared as width - x rather than x + width, which overflows for a rectangle near INT_MAX.
      if (rect[0] < 0 || rect[1] < 0 || rect[2] <= 0 || rect[3] <= 0 || rect[2] > texture->width() - rect[0] ||
          rect[3] > texture->height() - rect[1]) {
        Log::error(where, ": ", at, "/rect: outside the ", texture->width(), " x ", texture->height(), " image");
        continue;
      }
      sp = {rect[0], rect[1], rect[2], rect[3], border[0], border[1], border[2], border[3]};
      sprites.emplace(it.key(), sp);
    }
  }
  return std::make_shared<UIAtlas>(std::move(texture), std::move(sprites));
}

}  // namespace rv
