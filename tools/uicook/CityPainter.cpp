/*
 * Draws a plan view of each listed track for the city cards. The batch entry point loads the
 * definitions, builds each one's layout and scenery once, looks up the wanted route and passes it
 * to the painter. The painter works at three times the final size, laying ground, water,
 * buildings, roads, stands and trees over one another in that order, then lights the whole and
 * averages it down. Variation comes from hashes seeded by the track's name rather than from a
 * random generator, so equal input gives an equal picture. A track that can't be resolved or built
 * is left out.
 */
#include "uicook/CityPainter.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <map>
#include <optional>

namespace rivora::uicook {

using trackcook::CentreLine;
using trackcook::CentreSample;
using trackcook::Image;
using trackcook::Rgba;
using trackcook::RouteLayout;
using trackcook::SideProfile;
using trackcook::TrackLayout;
using trackcook::TrackScenery;
using trackcook::Vec2;

// An entry's position is its picture number: it is stored with the painted image and printed plus
// one in messages, so reordering renumbers the pictures. Both strings are compared exactly, letter
// case included, with the definition's name and the route's way point name.
const std::array<CityPainter::Track, CityPainter::trackCount> CityPainter::tracks{{
    {"Palu", "WayPoints"},
    {"Aceh", "WayPointAceh"},
    {"Bali", "WayPointBali"},
    {"Bandung", "WaypointBandung"},
    {"Jakarta", "WayPointJakarta"},
    {"Surabaya", "WayPointSurabaya1"},
    {"Surabaya", "WayPointSurabaya2"},
    {"Semarang", "WaypointSemarang"},
    {"Pontianak", "WayPointsPontianak"},
    {"CityTrack", "TrackLururs"},
    {"LongTrack", "LongTrack"},
    {"TrackDragJakarta", "DragWayPoint_"},
    {"Mandalika", "mandalika2"},
    {"Sentul", "sentul"},
    {"GeloraBungTomo", "bungtomo"},
    {"JakaBaring", "jakabaring"},
    {"TrackDrag1", "DragTrack2_"},
    {"TrackDrag2", "DragTrack2_"},
}};

namespace {

// Painted this many times larger, then averaged down: the plan's polygons have hard edges.
constexpr int kSuper = 3;
// The least width of the asphalt on the card, pixels.
constexpr double minRoadPixels = 4.0;

// The casts don't clamp: channels must already be 0..255 or they wrap.
Rgba rgb(int r, int g, int b) {
  return {static_cast<std::uint8_t>(r), static_cast<std::uint8_t>(g), static_cast<std::uint8_t>(b), 255};
}

Rgba scaled(Rgba c, double f) {
  // Factors above 1 can leave the byte range, so the clamp comes before the cast: 200 × 1.35 = 270
  // becomes 255. Fractions are cut off and alpha is kept.
  auto ch = [&](std::uint8_t v) { return static_cast<std::uint8_t>(std::clamp(v * f, 0.0, 255.0)); };
  return {ch(c[0]), ch(c[1]), ch(c[2]), c[3]};
}

Rgba faded(Rgba c, Rgba towards, double t) {
  // t runs from 0 (c unchanged) to 1 (fully `towards`) and isn't clamped here. For example 64
  // towards 104 at 0.55 gives 86. The result is opaque whatever the inputs' alpha.
  auto ch = [&](int k) { return static_cast<std::uint8_t>(std::lround(c[k] + (towards[k] - c[k]) * t)); };
  return {ch(0), ch(1), ch(2), 255};
}

/// The ground and grass of each scenery style.
struct Palette {
  Rgba ground, grass, sand, tree, building;
};

Palette paletteOf(const std::string& style) {
  static const std::map<std::string, Palette> styles = {
      {"plain", {rgb(104, 146, 74), rgb(94, 140, 66), rgb(216, 198, 142), rgb(38, 84, 40), rgb(176, 150, 128)}},
      {"hills", {rgb(86, 126, 62), rgb(98, 142, 70), rgb(210, 190, 136), rgb(32, 74, 36), rgb(170, 140, 120)}},
      {"coast", {rgb(118, 152, 80), rgb(100, 146, 72), rgb(226, 210, 158), rgb(44, 96, 48), rgb(200, 170, 140)}},
      {"highland", {rgb(70, 108, 66), rgb(82, 124, 70), rgb(196, 182, 140), rgb(24, 62, 38), rgb(150, 130, 120)}},
      {"city", {rgb(146, 146, 140), rgb(96, 132, 74), rgb(200, 190, 160), rgb(44, 90, 46), rgb(120, 124, 136)}},
      {"forest", {rgb(58, 96, 52), rgb(80, 126, 62), rgb(196, 178, 128), rgb(20, 58, 28), rgb(150, 128, 110)}},
      {"desert", {rgb(212, 186, 128), rgb(190, 170, 110), rgb(222, 200, 144), rgb(104, 116, 58), rgb(190, 160, 120)}},
      {"stadium", {rgb(98, 140, 74), rgb(90, 142, 66), rgb(214, 196, 140), rgb(36, 84, 40), rgb(180, 176, 170)}},
  };
  const auto it = styles.find(style);
  // An unknown style falls back to "plain". That entry has to stay in the table, since at() throws
  // when the key is absent.
  return it != styles.end() ? it->second : styles.at("plain");
}

/// A small, steady hash of a name and two numbers, 0..1.
double hash01(std::uint32_t seed, int a, int b) {
  // Unsigned arithmetic wraps by definition, so the result is the same on every platform, and
  // negative a or b are allowed.
  std::uint32_t h = seed ^ (static_cast<std::uint32_t>(a) * 0x9E3779B1u) ^ (static_cast<std::uint32_t>(b) * 0x85EBCA77u);
  h ^= h >> 15;
  h *= 0x2C1B3C6Du;
  h ^= h >> 12;
  h *= 0x297A2D39u;
  h ^= h >> 15;
  // The low 24 bits divided by their largest value: both 0 and 1 can occur.
  return static_cast<double>(h & 0xFFFFFF) / static_cast<double>(0xFFFFFF);
}

// 32-bit FNV-1a rather than std::hash, whose values may differ between libraries. The cast to an
// unsigned byte keeps the result independent of whether char is signed. Renaming a track changes
// its ground, roofs and tree shades.
std::uint32_t seedOf(const std::string& name) {
  std::uint32_t h = 2166136261u;
  for (const char c : name) h = (h ^ static_cast<std::uint8_t>(c)) * 16777619u;
  return h;
}

/// World ground plane → picture pixels (north up), for the framed square.
struct View {
  Vec2 centre;
  double scale = 1.0;  ///< pixels per metre
  double w = 0.0, h = 0.0;
  // The y term is subtracted because north is up in the world while picture rows count downwards.
  // With a 300 × 300 picture at 2 pixels per metre, a point 10 m east and 20 m north of the centre
  // lands at (170, 110).
  Vec2 operator()(Vec2 p) const { return {0.5 * w + (p.x - centre.x) * scale, 0.5 * h - (p.y - centre.y) * scale}; }
  Vec2 operator()(const trackcook::Vec3& p) const { return (*this)(trackcook::ground(p)); }
};

void box(Image& img, const View& v, const TrackScenery::Block& b, Rgba colour) {
  // Only the footprint is drawn: size.x lies across the heading and size.z along it. The corners
  // are passed in order round the rectangle.
  const Vec2 f = trackcook::headingDir(b.yaw), r = trackcook::rightOf(f);
  const Vec2 c = trackcook::ground(b.centre), a = r * (0.5 * b.size.x), l = f * (0.5 * b.size.z);
  img.fillQuad(v(c - a - l), v(c + a - l), v(c + a + l), v(c - a + l), colour);
}

/// One route's run-off, barriers, kerbs and road; `all` paints the samples an earlier route built too.
void road(Image& img, const View& v, const RouteLayout& r, const Palette& pal, bool all, double fade, Rgba ground) {
  // The first sample's half-width sets the widening for the whole route, so the line must hold at
  // least one sample. With 6 m and 0.5 pixels per metre the road would be 6 pixels wide against
  // the 12 wanted (4 × 3), which gives a factor of 2.
  const CentreLine& L = r.line;
  // A long lap framed on a card would leave the road a hairline: it is drawn at least `minRoadPixels` wide.
  const double widen = std::max(1.0, minRoadPixels * kSuper / (2.0 * L[0].halfWidth * v.scale));
  // Edges, barriers and, further down, run-off grow by the same factor as the asphalt, so their
  // proportions to the road hold.
  const double edge = TrackLayout::edgeWidth * widen, bar = TrackLayout::barrierThickness * widen;
  auto tint = [&](Rgba c) { return fade > 0.0 ? faded(c, ground, fade) : c; };
  const Rgba asphalt = tint(rgb(64, 66, 72)), shoulder = tint(rgb(160, 160, 156)), barrier = tint(rgb(36, 36, 40));
  const Rgba kerbRed = tint(rgb(210, 44, 40)), kerbWhite = tint(rgb(236, 236, 232));
  // Each pass goes round the whole route before the next: run-off, then barriers, then kerbs and
  // asphalt. Where a track passes close to itself, the grass of one stretch therefore can't cover
  // the road of another.
  for (int pass = 0; pass < 3; ++pass)
    for (int i = 0; i < L.size(); ++i) {
      const std::size_t ia = static_cast<std::size_t>(i), ib = static_cast<std::size_t>(L.wrap(i + 1));
      // A segment is skipped only when both its ends are covered. One with a single covered end is
      // still painted, so that a branch joins the shared road without a gap.
      if (!all && r.covered[ia] && r.covered[ib]) continue;
      const CentreSample &a = L[i], &b = L[i + 1];
      for (int side = -1; side <= 1; side += 2) {
        const SideProfile& pa = side < 0 ? r.left[ia] : r.right[ia];
        const SideProfile& pb = side < 0 ? r.left[ib] : r.right[ib];
        // `off` is metres from the centre line towards the current side; a negative value reaches
        // over to the other half.
        auto at = [&](const CentreSample& c, double off) { return v(c.p + trackcook::rightOf(c.t) * (side * off)); };
        const double ha = a.halfWidth * widen, hb = b.halfWidth * widen;
        const double ea = ha + edge, eb = hb + edge;
        const double ra = pa.runOff * widen, rb = pb.runOff * widen;
        // Whether a side is open, sandy or kerbed is read from the segment's first sample, while
        // widths are taken at both ends so that they taper smoothly.
        if (pass == 0 && !pa.open) {
          img.fillQuad(at(a, ea), at(b, eb), at(b, eb + rb), at(a, ea + ra), tint(pa.sand ? pal.sand : pal.grass));
        } else if (pass == 1 && !pa.open) {
          img.fillQuad(at(a, ea + ra), at(b, eb + rb), at(b, eb + rb + bar), at(a, ea + ra + bar), barrier);
        } else if (pass == 2) {
          // Kerbs in red and white blocks of about three metres.
          const Rgba kerb = (i / 3) % 2 == 0 ? kerbRed : kerbWhite;
          // Three samples share a colour: i = 0..2 is red, 3..5 white, 6..8 red again. Stretches
          // without a kerb get the plain shoulder in the same strip.
          img.fillQuad(at(a, ha), at(b, hb), at(b, eb), at(a, ea), pa.kerb ? kerb : shoulder);
          // Each half starts 0.05 m beyond the centre line, so the two overlap and no seam of
          // ground shows between them.
          img.fillQuad(at(a, -0.05), at(b, -0.05), at(b, hb), at(a, ha), asphalt);
        }
      }
    }
}

/// A chequered band across the road at the finish (the start line of a drag strip).
void startLine(Image& img, const View& v, const RouteLayout& r) {
  // A copy, so the widening below doesn't touch the layout.
  CentreSample c = r.line.at(r.sLine);
  c.halfWidth *= std::max(1.0, minRoadPixels * kSuper / (2.0 * c.halfWidth * v.scale));
  const Vec2 right = trackcook::rightOf(c.t);
  // A tenth of the road's width, but at least 1.2 m. Half-width 7.5 gives ten cells of 1.5 m;
  // half-width 4 gives seven of 1.2 m, the last cut to 0.8 m by the min() below.
  const double cell = std::max(1.2, c.halfWidth / 5.0);  // metres
  const int across = static_cast<int>(std::ceil(2.0 * c.halfWidth / cell));
  for (int row = 0; row < 2; ++row)
    for (int k = 0; k < across; ++k) {
      const double x0 = -c.halfWidth + k * cell, x1 = std::min(c.halfWidth, x0 + cell);
      // Row 0 ends at the line and row 1 starts there, so the line runs through the middle of the
      // band.
      const double z0 = (row - 1) * cell, z1 = z0 + cell;
      const Rgba col = (k + row) % 2 == 0 ? rgb(250, 250, 250) : rgb(20, 20, 20);
      auto p = [&](double x, double z) { return v(c.p + right * x + c.t * z); };
      img.fillQuad(p(x0, z0), p(x1, z0), p(x1, z1), p(x0, z1), col);
    }
}

/// The framed part of the world: the route's road with its run-off, grown to the picture's shape.
View frame(const RouteLayout& r, int w, int h) {
  // Starts inside out so that the first sample replaces both corners.
  Vec2 lo(1e18, 1e18), hi(-1e18, -1e18);
  for (const CentreSample& s : r.line.samples()) {
    // Ten metres beyond the road's edge, to leave room for run-off and barriers.
    const double reach = s.halfWidth + TrackLayout::edgeWidth + 10.0;
    lo = glm::min(lo, s.p - Vec2(reach));
    hi = glm::max(hi, s.p + Vec2(reach));
  }
  View v;
  v.w = w;
  v.h = h;
  v.centre = 0.5 * (lo + hi);
  const double margin = 0.08;
  // The tighter direction decides, so the route fits both ways. With 8 % kept free on each side,
  // 600 pixels for 400 m give 600 × 0.84 / 400 = 1.26 pixels per metre.
  v.scale = std::min(w * (1.0 - 2 * margin) / (hi.x - lo.x), h * (1.0 - 2 * margin) / (hi.y - lo.y));
  return v;
}

// Averages each factor × factor block, rounding down. Rows or columns left over when the size
// isn't a multiple would be dropped; paint() passes exact multiples.
Image downsample(const Image& big, int factor) {
  Image out(big.width() / factor, big.height() / factor);
  for (int y = 0; y < out.height(); ++y)
    for (int x = 0; x < out.width(); ++x) {
      int sum[4] = {0, 0, 0, 0};
      for (int dy = 0; dy < factor; ++dy)
        for (int dx = 0; dx < factor; ++dx) {
          const Rgba c = big.get(x * factor + dx, y * factor + dy);
          for (int k = 0; k < 4; ++k) sum[k] += c[k];
        }
      const int n = factor * factor;
      out.set(x, y, {static_cast<std::uint8_t>(sum[0] / n), static_cast<std::uint8_t>(sum[1] / n),
                     static_cast<std::uint8_t>(sum[2] / n), static_cast<std::uint8_t>(sum[3] / n)});
    }
  return out;
}

}  // namespace

// `route` must be a valid index into layout.routes and layout.def must point to a live definition;
// neither is checked here.
Image CityPainter::paint(const TrackLayout& layout, const TrackScenery& scenery, int route) {
  const trackcook::TrackDefinition& def = *layout.def;
  const Palette pal = paletteOf(def.scenery.style);
  const std::uint32_t seed = seedOf(def.name);
  const RouteLayout& chosen = layout.routes[static_cast<std::size_t>(route)];
  // From here on pixels are enlarged ones, so any size meant for the finished picture has to be
  // multiplied by kSuper.
  const int W = width * kSuper, H = height * kSuper;
  const View v = frame(chosen, W, H);
  Image img(W, H, pal.ground);

  // The ground: soft broad patches of lighter and darker fields, the same for the same track every time.
  const double cell = 28.0 * kSuper;
  for (int y = 0; y < H; ++y)
    for (int x = 0; x < W; ++x) {
      const double gx = x / cell, gy = y / cell;
      const int ix = static_cast<int>(gx), iy = static_cast<int>(gy);
      const double fx = gx - ix, fy = gy - iy;
      // Smoothstep weights flatten the blend at the cell borders, so the patches show no creases
      // where cells meet. The mix of the four corner hashes stays in 0..1, giving a brightness of
      // 0.92 to 1.06.
      const double sx = fx * fx * (3 - 2 * fx), sy = fy * fy * (3 - 2 * fy);
      const double n = (hash01(seed, ix, iy) * (1 - sx) + hash01(seed, ix + 1, iy) * sx) * (1 - sy) +
                       (hash01(seed, ix, iy + 1) * (1 - sx) + hash01(seed, ix + 1, iy + 1) * sx) * sy;
      img.set(x, y, scaled(pal.ground, 0.92 + 0.14 * n));
    }
  if (scenery.water) {
    const auto& poly = scenery.waterPolygon;
    // A fan from the first corner, which suits a convex outline. Writing i + 1 < size() rather
    // than subtracting from the unsigned size also makes fewer than three points draw nothing.
    for (std::size_t i = 1; i + 1 < poly.size(); ++i)
      img.fillTriangle(v(poly[0]), v(poly[i]), v(poly[i + 1]), rgb(44, 104, 164));
  }
  // Blocks and stands cast a short shadow to the south-east.
  const Vec2 shadow(1.5 * kSuper, 1.5 * kSuper);
  auto shadowed = [&](const TrackScenery::Block& b, Rgba colour) {
    TrackScenery::Block s = b;
    // The offset is set in pixels but the block lies in metres, hence the division by the scale.
    // The minus cancels the view's flip of y, so the shadow falls 4.5 enlarged pixels right and
    // down at any zoom.
    const Vec2 back = Vec2(shadow.x, -shadow.y) / v.scale;
    s.centre.x += back.x;
    s.centre.z += back.y;
    box(img, v, s, rgb(30, 34, 30));
    box(img, v, b, colour);
  };
  for (std::size_t i = 0; i < scenery.buildings.size(); ++i) {
    // The hash takes the list index, so reordering the buildings recolours them. Below 0.3 a roof
    // is red, up to 0.6 it is the palette's colour at 0.99 to 1.08 brightness, and above that
    // grey.
    const double k = hash01(seed, static_cast<int>(i), 7);
    const Rgba roof = k < 0.3 ? rgb(176, 86, 60) : k < 0.6 ? scaled(pal.building, 0.9 + 0.3 * k) : rgb(132, 144, 160);
    shadowed(scenery.buildings[i], roof);
  }
  if (scenery.stadium) {
    const auto& st = *scenery.stadium;
    const Vec2 c = trackcook::ground(st.centre);
    // An ellipse in 64 steps: the ring from 1.0 to 0.6 of the radius is the stand and the fan
    // inside it the pitch. The last step reaches k = 64, a full turn, which closes the shape.
    for (int i = 0; i < 64; ++i) {
      auto at = [&](int k, double f) {
        const double t = 2.0 * trackcook::kPi * k / 64;
        return v(c + Vec2(0.5 * st.size.x * f * std::sin(t), 0.5 * st.size.z * f * std::cos(t)));
      };
      img.fillQuad(at(i, 1.0), at(i + 1, 1.0), at(i + 1, 0.6), at(i, 0.6), rgb(196, 186, 176));
      img.fillTriangle(at(i, 0.6), at(i + 1, 0.6), v(c), rgb(74, 150, 64));
    }
  }

  // The other routes first and faded, then the chosen one whole on top.
  for (std::size_t ri = 0; ri < layout.routes.size(); ++ri)
    if (static_cast<int>(ri) != route) road(img, v, layout.routes[ri], pal, false, 0.55, pal.ground);
  // `all` is true here because stretches marked as covered belong to this route too; skipping them
  // would leave only the faded colours, or holes.
  road(img, v, chosen, pal, true, 0.0, pal.ground);
  startLine(img, v, chosen);

  // After the roads, so that stands and trees near the track overlap the asphalt instead of being
  // cut by it.
  for (const auto& s : scenery.stands) shadowed(s, rgb(118, 124, 170));
  for (std::size_t i = 0; i < scenery.trees.size(); ++i) {
    const TrackScenery::Tree& t = scenery.trees[i];
    // At least 1.3 pixels in the finished picture, so that trees don't vanish on long tracks. A 10
    // m tree at 1.5 pixels per metre gets 4.8, above the minimum of 3.9.
    const double radius = std::max(1.3 * kSuper, 0.32 * t.height * v.scale);
    const Vec2 p = v(t.position);
    // Shadow, crown, highlight, in that order: the dark disc is shifted down and right and the
    // bright one up and left, in keeping with the light from the top left.
    img.disc(p + Vec2(0.4 * radius, 0.4 * radius), radius, rgb(28, 40, 26));
    img.disc(p, radius, scaled(pal.tree, 0.85 + 0.3 * hash01(seed, static_cast<int>(i), 3)));
    img.disc(p - Vec2(0.3 * radius, 0.3 * radius), 0.45 * radius, scaled(pal.tree, 1.35));
  }

  // Light from the top left, and a darker rim that holds the eye on the track.
  for (int y = 0; y < H; ++y)
    for (int x = 0; x < W; ++x) {
      const double nx = (x + 0.5) / W - 0.5, ny = (y + 0.5) / H - 0.5;
      // 0.7071 is the distance from the centre to a corner, so the ratio reaches about 1 there and
      // the vignette falls to 0.65. The light factor runs from 1.18 at the top left to 0.94 at the
      // bottom right.
      const double vignette = 1.0 - 0.35 * std::pow(std::sqrt(nx * nx + ny * ny) / 0.7071, 2.4);
      const double light = 1.06 - 0.12 * (nx + ny);
      img.set(x, y, scaled(img.get(x, y), std::max(0.5, vignette * light)));
    }
  return downsample(img, kSuper);
}

std::vector<CityPainter::Painted> CityPainter::paintAll(const std::filesystem::path& definitionsDir,
                                                         std::vector<std::string>& errors) {
  // May end up shorter than the track table, since failed entries are skipped. Match pictures by
  // the stored track number, not by their position here.
  std::vector<Painted> out;
  const std::vector<trackcook::TrackDefinition> defs = trackcook::TrackDefinition::loadAll(definitionsDir, errors);
  struct Built {
    TrackLayout layout;
    TrackScenery scenery;
  };
  // Keyed by definition name, so the two Surabaya pictures share one build. An empty optional
  // records a failed build.
  std::map<std::string, std::optional<Built>> built;
  for (int track = 0; track < trackCount; ++track) {
    const Track& want = tracks[static_cast<std::size_t>(track)];
    auto def = std::find_if(defs.begin(), defs.end(), [&](const auto& d) { return d.name == want.definition; });
    if (def == defs.end()) {
      errors.push_back(std::string("city picture ") + std::to_string(track + 1) + ": no track definition \"" +
                       want.definition + "\" in " + definitionsDir.string());
      continue;
    }
    // Inserts an empty optional for a new name and otherwise returns the existing entry. A
    // definition that failed is thus not built again and its errors aren't reported twice.
    auto [it, fresh] = built.try_emplace(def->name);
    if (fresh) {
      std::optional<TrackLayout> layout = TrackLayout::build(*def, errors);
      if (layout) {
        // The scenery is built from the layout, so this has to come before the layout is moved
        // away.
        TrackScenery scenery = TrackScenery::build(*layout, errors);
        it->second = Built{std::move(*layout), std::move(scenery)};
      }
    }
    if (!it->second) continue;  // the layout's own errors say why
    const auto& routes = it->second->layout.routes;
    const auto r = std::find_if(routes.begin(), routes.end(), [&](const RouteLayout& x) { return x.wayPointName == want.wayPointName; });
    // A wrong route name costs only this picture; the loop goes on with the rest.
    if (r == routes.end()) {
      errors.push_back(std::string("city picture ") + std::to_string(track + 1) + ": \"" + want.definition +
                       "\" has no route \"" + want.wayPointName + "\"");
      continue;
    }
    out.push_back({track, paint(it->second->layout, it->second->scenery, static_cast<int>(r - routes.begin()))});
  }
  return out;
}

}  // namespace rivora::uicook
