#include "uicook/AtlasPacker.h"

#include <algorithm>
#include <cassert>
#include <sstream>

namespace rivora::uicook {

AtlasPacker::Result AtlasPacker::pack(const std::vector<SpriteArt>& sprites, int width, int padding) {
  std::vector<const SpriteArt*> order;
  for (const SpriteArt& s : sprites) order.push_back(&s);
  std::sort(order.begin(), order.end(), [](const SpriteArt* a, const SpriteArt* b) {
    if (a->canvas.height() != b->canvas.height()) return a->canvas.height() > b->canvas.height();
    return a->name < b->name;
  });
  Result r;
  int x = padding, y = padding, shelf = 0;
  for (const SpriteArt* s : order) {
    const int w = s->canvas.width(), h = s->canvas.height();
    assert(w + 2 * padding <= width && "a sprite wider than the atlas");
    if (x + w + padding > width) {
      x = padding;
      y += shelf + padding;
      shelf = 0;
    }
    r.sprites.push_back({s->name, x, y, w, h, s->border});
    x += w + padding;
    shelf = std::max(shelf, h);
  }
  int height = 1;
  while (height < y + shelf + padding) height *= 2;
  r.image = Canvas(width, height);
  for (const Placed& p : r.sprites) {
    const SpriteArt& s = **std::find_if(order.begin(), order.end(), [&](const SpriteArt* a) { return a->name == p.name; });
    r.image.draw(s.canvas, p.x, p.y);
    r.image.extrude(p.x, p.y, p.width, p.height, padding / 2);
  }
  std::sort(r.sprites.begin(), r.sprites.end(), [](const Placed& a, const Placed& b) { return a.name < b.name; });
  return r;
}

std::string AtlasPacker::describe(const Result& atlas, const std::string& texture) {
  std::ostringstream s;
  s << "{\n  \"texture\": \"" << texture << "\",\n  \"sprites\": {\n";
  for (std::size_t i = 0; i < atlas.sprites.size(); ++i) {
    const Placed& p = atlas.sprites[i];
    s << "    \"" << p.name << "\": {\"rect\": [" << p.x << ", " << p.y << ", " << p.width << ", " << p.height << "]";
    if (p.border != std::array<int, 4>{0, 0, 0, 0})
      s << ", \"border\": [" << p.border[0] << ", " << p.border[1] << ", " << p.border[2] << ", " << p.border[3] << "]";
    s << "}" << (i + 1 < atlas.sprites.size() ? "," : "") << "\n";
  }
  s << "  }\n}\n";
  return s.str();
}

}  // namespace rivora::uicook
