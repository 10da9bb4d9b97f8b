#include "uicook/RaceSprites.h"

#include <cmath>
#include <functional>
#include <numbers>

#include "uicook/Painting.h"

namespace rivora::uicook {

namespace {

using Dist = std::function<float(V2)>;

SpriteArt raceSprite(std::string name, int w, int h) { return {std::move(name), Canvas(w, h), {0, 0, 0, 0}}; }

/// Fills a shape with a colour from `shader(p)`.
template <typename Shader>
void shade(Canvas& c, const Dist& dist, Shader shader) {
  c.fill([&](V2 p, Paint& out) {
    out = shader(p);
    return Sdf::cover(dist(p));
  });
}

// ---- cups -------------------------------------------------------------------------------------------------------

/// The trophy's outline in a 128 × 160 cell: bowl, handles, stem, base.
float cupShape(V2 p) {
  const float bowl = Sdf::intersect(Sdf::ellipse(p, V2(64.f, 30.f), V2(42.f, 62.f)), Sdf::intersect(p.y - 92.f, 18.f - p.y));
  const float lip = Sdf::roundBox(p, V2(64.f, 18.f), V2(44.f, 5.f), 3.f);
  const float handles = Sdf::unite(Sdf::arc(p, V2(24.f, 44.f), 16.f, 7.f, 80.f, 290.f), Sdf::arc(p, V2(104.f, 44.f), 16.f, 7.f, 250.f, 100.f));
  const float stem = Sdf::unite(Sdf::roundBox(p, V2(64.f, 104.f), V2(7.f, 14.f), 3.f), Sdf::ellipse(p, V2(64.f, 94.f), V2(16.f, 6.f)));
  const float base = Sdf::unite(Sdf::roundBox(p, V2(64.f, 128.f), V2(26.f, 10.f), 4.f), Sdf::roundBox(p, V2(64.f, 146.f), V2(36.f, 10.f), 4.f));
  return Sdf::unite(Sdf::unite(bowl, lip), Sdf::unite(handles, Sdf::unite(stem, base)));
}

/// A polished metal cup: a bright band across the bowl, darker edges, a star on the base plate.
void paintCup(Canvas& c, Paint metal) {
  Painting::shadow(c, cupShape, 3.f, 6.f, 0.5f);
  shade(c, cupShape, [&](V2 p) {
    const float x = (p.x - 64.f) / 44.f;  // -1 at the left edge of the bowl, 1 at the right
    const float band = std::exp(-std::pow((x + 0.3f) * 2.4f, 2.f));
    const float edge = 1.f - 0.45f * std::min(1.f, std::fabs(x));
    return metal.shade(0.55f + 0.45f * edge).shade(1.f + 0.75f * band);
  });
  // The lip's inner shadow and the plaque.
  c.fill([&](V2 p, Paint& out) {
    out = metal.shade(0.4f);
    return Sdf::cover(Sdf::ellipse(p, V2(64.f, 18.f), V2(38.f, 3.f)));
  });
  c.fill([&](V2 p, Paint& out) {
    out = Paint::rgb(30, 24, 20, 0.85f);
    return Sdf::cover(Sdf::roundBox(p, V2(64.f, 146.f), V2(22.f, 5.f), 2.f));
  });
  // A star embossed on the bowl.
  V2 pts[10];
  for (int i = 0; i < 10; ++i) pts[i] = Sdf::onCircle(V2(64.f, 50.f), i % 2 ? 6.5f : 15.f, 90.f + 36.f * static_cast<float>(i));
  c.fill([&](V2 p, Paint& out) {
    out = metal.shade(1.6f).fade(0.95f);
    return Sdf::cover(Sdf::polygon(p, pts));
  });
  Painting::rim(c, cupShape, 1.5f, 10.f, 156.f, metal.shade(0.5f), metal.shade(0.35f));
}

// ---- lights -----------------------------------------------------------------------------------------------------

/// A countdown lamp: a dark housing and a lens, lit in `colour` or dark when `lit` is false.
void paintLight(Canvas& c, Paint colour, bool lit) {
  const V2 m(48.f, 48.f);
  const auto housing = [&](V2 p) { return Sdf::circle(p, m, 44.f); };
  Painting::shadow(c, housing, 2.f, 4.f, 0.5f);
  Painting::gradient(c, housing, 4.f, 92.f, Paint::rgb(70, 76, 90), Paint::rgb(16, 18, 24));
  Painting::rim(c, housing, 2.f, 4.f, 92.f, Paint{1.f, 1.f, 1.f, 0.5f}, Paint{1.f, 1.f, 1.f, 0.1f});
  const auto lens = [&](V2 p) { return Sdf::circle(p, m, 33.f); };
  c.fill([&](V2 p, Paint& out) { return out = Paint::rgb(4, 5, 8), Sdf::cover(lens(p) - 3.f); });
  shade(c, lens, [&](V2 p) {
    const float r = glm::length(p - m - V2(-6.f, -8.f)) / 40.f;
    if (!lit) return Paint::mix(Paint::rgb(48, 52, 60), Paint::rgb(14, 16, 20), r);
    return Paint::mix(colour.shade(1.3f), colour.shade(0.5f), std::pow(r, 1.1f));
  });
  if (lit) {
    // A bright core and a halo that spills onto the housing.
    c.fill([&](V2 p, Paint& out) {
      out = colour.shade(1.12f);
      const float r = glm::length(p - m) / 30.f;
      return r >= 1.f ? 0.f : 0.5f * (1.f - r) * (1.f - r);
    });
  }
  // The reflection of the sky on the lens.
  c.fill([&](V2 p, Paint& out) {
    out = {1.f, 1.f, 1.f, lit ? 0.55f : 0.22f};
    return Sdf::cover(Sdf::ellipse(p, V2(40.f, 30.f), V2(16.f, 9.f))) * Sdf::cover(lens(p));
  });
}

// ---- tachometer ---------------------------------------------------------------------------------------------------

void paintDial(Canvas& c) {
  const float S = static_cast<float>(RaceSprites::kDialSize);
  const V2 m(S * 0.5f, S * 0.5f);
  const float R = S * 0.5f - 6.f;
  const auto face = [&](V2 p) { return Sdf::circle(p, m, R); };
  Painting::shadow(c, face, 3.f, 6.f, 0.55f);
  // The bezel: brushed metal, light at the top.
  Painting::gradient(c, face, m.y - R, m.y + R, Paint::rgb(200, 208, 222), Paint::rgb(52, 58, 70));
  const auto inner = [&](V2 p) { return Sdf::circle(p, m, R - 9.f); };
  Painting::gradient(c, inner, m.y - R, m.y + R, Paint::rgb(40, 46, 62, 0.96f), Paint::rgb(6, 8, 14, 0.97f));
  // The red zone, 4500 to 5300 rpm, as a band inside the tick ring.
  const float r0 = R - 16.f;
  c.fill([&](V2 p, Paint& out) {
    out = Paint::rgb(232, 36, 30);
    return Sdf::cover(Sdf::arc(p, m, r0 - 6.f, 12.f, RaceSprites::dialAngle(5300.f), RaceSprites::dialAngle(4500.f)));
  });
  // A faint accent arc over the working range.
  c.fill([&](V2 p, Paint& out) {
    out = Paint::rgb(60, 200, 255, 0.35f);
    return Sdf::cover(Sdf::arc(p, m, r0 - 6.f, 3.f, RaceSprites::dialAngle(4500.f), RaceSprites::dialAngle(0.f)));
  });
  // Ticks: minor every 500 rpm, major every 1000.
  for (int rpm = 0; rpm <= 5000; rpm += 500) {
    const bool major = rpm % 1000 == 0;
    const float a = RaceSprites::dialAngle(static_cast<float>(rpm));
    const V2 outer = Sdf::onCircle(m, r0, a), in = Sdf::onCircle(m, r0 - (major ? 26.f : 14.f), a);
    const Paint colour = rpm >= 4500 ? Paint::rgb(255, 96, 80) : Paint::rgb(236, 242, 250);
    c.fill([&](V2 p, Paint& out) { return out = colour, Sdf::cover(Sdf::capsule(p, outer, in, major ? 6.f : 3.f)); });
  }
  // Numbers 0 to 5 (thousands) as seven-segment digits inside the major ticks.
  static constexpr unsigned char kSegments[6] = {0x3F, 0x06, 0x5B, 0x4F, 0x66, 0x6D};
  for (int k = 0; k <= 5; ++k) {
    // A "1" has only its right-hand segments: moved left by half a digit to sit centred.
    const V2 at = Sdf::onCircle(m, r0 - 46.f, RaceSprites::dialAngle(1000.f * static_cast<float>(k))) - V2(k == 1 ? 7.f : 0.f, 0.f);
    const float w = 7.f, h = 9.f;
    const V2 ends[7][2] = {{{-w, -h}, {w, -h}}, {{w, -h}, {w, 0.f}}, {{w, 0.f}, {w, h}},   {{-w, h}, {w, h}},
                           {{-w, 0.f}, {-w, h}}, {{-w, -h}, {-w, 0.f}}, {{-w, 0.f}, {w, 0.f}}};
    c.fill(at.x - 14.f, at.y - 16.f, at.x + 14.f, at.y + 16.f, [&](V2 p, Paint& out) {
      out = k == 5 ? Paint::rgb(255, 110, 90) : Paint::rgb(236, 242, 250);
      float d = 1e9f;
      for (int s = 0; s < 7; ++s)
        if (kSegments[k] & (1 << s)) d = Sdf::unite(d, Sdf::capsule(p, at + ends[s][0], at + ends[s][1], 3.6f));
      return Sdf::cover(d);
    });
  }
  // The hub the needle turns on.
  const auto hub = [&](V2 p) { return Sdf::circle(p, m, 13.f); };
  Painting::shadow(c, hub, 1.5f, 3.f, 0.6f);
  Painting::gradient(c, hub, m.y - 13.f, m.y + 13.f, Paint::rgb(150, 158, 172), Paint::rgb(36, 40, 50));
  // Glass: a soft reflection over the upper half.
  c.fill([&](V2 p, Paint& out) {
    out = {1.f, 1.f, 1.f, 0.07f};
    return Sdf::cover(Sdf::ellipse(p, m - V2(0.f, R * 0.42f), V2(R * 0.78f, R * 0.46f))) * Sdf::cover(inner(p));
  });
}

void paintNeedle(Canvas& c) {
  // Base at the left-centre (0, 8), tip at the right; a tapered blade with a bright spine.
  const V2 pts[] = {{2.f, 3.5f}, {104.f, 7.f}, {108.f, 8.f}, {104.f, 9.f}, {2.f, 12.5f}};
  const auto blade = [&](V2 p) { return Sdf::polygon(p, pts) - 0.5f; };
  Painting::shadow(c, blade, 1.5f, 2.5f, 0.55f);
  Painting::gradient(c, blade, 3.f, 13.f, Paint::rgb(255, 120, 70), Paint::rgb(200, 30, 20));
  c.fill([&](V2 p, Paint& out) {
    out = Paint::rgb(255, 230, 200, 0.8f);
    return Sdf::cover(Sdf::capsule(p, V2(6.f, 7.6f), V2(100.f, 7.9f), 1.2f)) * Sdf::cover(blade(p));
  });
}

// ---- joystick, spinner ---------------------------------------------------------------------------------------------

void paintJoystickBase(Canvas& c) {
  const V2 m(100.f, 100.f);
  const auto disc = [&](V2 p) { return Sdf::circle(p, m, 92.f); };
  Painting::gradient(c, disc, 8.f, 192.f, Paint::rgb(30, 36, 52, 0.45f), Paint::rgb(8, 10, 18, 0.55f));
  c.fill([&](V2 p, Paint& out) { return out = Paint{1.f, 1.f, 1.f, 0.75f}, Sdf::cover(Sdf::ring(p, m, 90.f, 4.f)); });
  c.fill([&](V2 p, Paint& out) { return out = Paint{1.f, 1.f, 1.f, 0.18f}, Sdf::cover(Sdf::ring(p, m, 56.f, 2.f)); });
  // Four small arrows at the compass points.
  for (int k = 0; k < 4; ++k) {
    const float a = 90.f * static_cast<float>(k);
    const V2 tip = Sdf::onCircle(m, 80.f, a), l = Sdf::onCircle(m, 68.f, a + 8.f), r = Sdf::onCircle(m, 68.f, a - 8.f);
    const V2 tri[] = {tip, l, r};
    c.fill([&](V2 p, Paint& out) { return out = Paint{1.f, 1.f, 1.f, 0.7f}, Sdf::cover(Sdf::polygon(p, tri) - 1.f); });
  }
}

void paintJoystickThumb(Canvas& c) {
  const V2 m(45.f, 44.f);
  const auto knob = [&](V2 p) { return Sdf::circle(p, m, 38.f); };
  Painting::shadow(c, knob, 3.f, 6.f, 0.55f);
  shade(c, knob, [&](V2 p) {
    const float r = glm::length(p - m - V2(-10.f, -12.f)) / 56.f;
    return Paint::mix(Paint::rgb(250, 252, 255, 0.95f), Paint::rgb(110, 120, 138, 0.95f), r);
  });
  Painting::rim(c, knob, 2.f, 6.f, 82.f, Paint{1.f, 1.f, 1.f, 0.9f}, Paint::rgb(60, 66, 80, 0.9f));
  c.fill([&](V2 p, Paint& out) { return out = Paint::rgb(70, 78, 94, 0.35f), Sdf::cover(Sdf::ring(p, m, 20.f, 3.f)); });
}

void paintSpinner(Canvas& c) {
  // A white ring, brighter on its inner edge; the loading screen shows a growing part of it with a radial fill.
  const V2 m(64.f, 64.f);
  shade(c, [&](V2 p) { return Sdf::ring(p, m, 52.f, 14.f); }, [&](V2 p) {
    const float t = (glm::length(p - m) - 45.f) / 14.f;
    return Paint::mix(Paint::rgb(255, 255, 255), Paint::rgb(205, 214, 228), t);
  });
}

// ---- wrong way, confetti -------------------------------------------------------------------------------------------

/// The wrong-way sign at pulse `k` of 4: the red warning triangle with its exclamation mark, its glow rising and
/// falling (0, half, full, half) and the sign growing a little with it.
void paintWrongWay(Canvas& c, int k) {
  const float pulse = k == 0 ? 0.f : (k == 2 ? 1.f : 0.5f);
  const V2 m(64.f, 72.f);
  const float s = 1.f + 0.06f * pulse;
  auto at = [&](float x, float y) { return m + V2(x, y) * s; };
  const V2 tri[] = {at(0.f, -48.f), at(-53.f, 42.f), at(53.f, 42.f)};
  const auto sign = [&](V2 p) { return Sdf::polygon(p, tri) - 6.f; };
  c.fill([&](V2 p, Paint& out) {
    out = Paint::rgb(255, 60, 40);
    return (0.25f + 0.55f * pulse) * Sdf::soft(sign(p) - 2.f, 18.f);
  });
  Painting::gradient(c, sign, 12.f, 120.f, Paint::rgb(255, 92, 70).shade(1.f + 0.25f * pulse), Paint::rgb(180, 16, 16));
  // The white inner border and the mark.
  c.fill([&](V2 p, Paint& out) {
    out = {1.f, 1.f, 1.f, 1.f};
    const float d = sign(p);
    return Sdf::cover(d + 6.f) * Sdf::cover(-d - 11.f);
  });
  const auto mark = [&](V2 p) {
    return Sdf::unite(Sdf::capsule(p, at(0.f, -18.f), at(0.f, 14.f), 12.f * s), Sdf::circle(p, at(0.f, 30.f), 7.f * s));
  };
  c.fill([&](V2 p, Paint& out) { return out = {1.f, 1.f, 1.f, 1.f}, Sdf::cover(mark(p)); });
  Painting::gloss(c, sign, 12.f, 120.f, 0.18f);
}

void paintConfetti(Canvas& c, int k) {
  const V2 m(16.f, 16.f);
  const Paint colours[4] = {Paint::rgb(255, 70, 120), Paint::rgb(60, 200, 255), Paint::rgb(255, 210, 40), Paint::rgb(90, 230, 110)};
  const Paint colour = colours[k];
  Dist piece;
  switch (k) {
    case 0: piece = [=](V2 p) { return Sdf::capsule(p, m + V2(-10.f, 6.f), m + V2(10.f, -6.f), 8.f); }; break;  // a strip
    case 1: piece = [=](V2 p) { return Sdf::circle(p, m, 9.f); }; break;                                   // a dot
    case 2: {
      const V2 tri[] = {m + V2(0.f, -12.f), m + V2(-11.f, 9.f), m + V2(11.f, 9.f)};
      piece = [=](V2 p) { return Sdf::polygon(p, tri) - 1.f; };
      break;
    }
    default: piece = [=](V2 p) { return Sdf::arc(p, m + V2(0.f, 8.f), 11.f, 5.f, 20.f, 160.f); }; break;  // a curl
  }
  Painting::gradient(c, piece, 2.f, 30.f, colour.shade(1.35f), colour.shade(0.75f));
}

}  // namespace

void RaceSprites::paint(std::vector<SpriteArt>& out) {
  const struct {
    const char* name;
    Paint metal;
  } cups[] = {{"goldCup", Paint::rgb(236, 178, 40)}, {"silverCup", Paint::rgb(184, 192, 206)}, {"bronzeCup", Paint::rgb(196, 112, 58)}};
  for (const auto& cup : cups) {
    SpriteArt s = raceSprite(cup.name, 128, 160);
    paintCup(s.canvas, cup.metal);
    out.push_back(std::move(s));
  }
  // The loss mark: a grey cup broken along a zig-zag, its halves apart.
  {
    Canvas whole(128, 160);
    paintCup(whole, Paint::rgb(92, 94, 100));
    SpriteArt s = raceSprite("loseIcon", 128, 160);
    const V2 crack[] = {{70.f, 0.f}, {54.f, 34.f}, {72.f, 56.f}, {56.f, 84.f}, {68.f, 108.f}, {60.f, 160.f}};
    auto leftOfCrack = [&](V2 p) {
      for (std::size_t i = 0; i + 1 < std::size(crack); ++i)
        if (p.y >= crack[i].y && p.y <= crack[i + 1].y) {
          const float t = (p.y - crack[i].y) / (crack[i + 1].y - crack[i].y);
          return p.x - (crack[i].x + (crack[i + 1].x - crack[i].x) * t);
        }
      return 0.f;
    };
    for (int side = 0; side < 2; ++side) {
      const float shift = side == 0 ? -6.f : 6.f, drop = side == 0 ? 0.f : 5.f;
      s.canvas.fill([&](V2 p, Paint& o) {
        const V2 q = p - V2(shift, drop);
        const int x = static_cast<int>(q.x), y = static_cast<int>(q.y);
        if (x < 0 || y < 0 || x >= 128 || y >= 160) return 0.f;
        const float d = leftOfCrack(q);
        const float inSide = side == 0 ? Sdf::cover(d + 1.f) : Sdf::cover(-d + 1.f);
        o = whole.at(x, y);
        return inSide;
      });
    }
    out.push_back(std::move(s));
  }

  const struct {
    const char* name;
    Paint colour;
    bool lit;
  } lights[] = {{"light_off", Paint::rgb(60, 60, 60), false},
                {"light_red", Paint::rgb(250, 30, 20), true},
                {"light_yellow", Paint::rgb(255, 196, 0), true},
                {"light_green", Paint::rgb(40, 220, 70), true}};
  for (const auto& l : lights) {
    SpriteArt s = raceSprite(l.name, 96, 96);
    paintLight(s.canvas, l.colour, l.lit);
    out.push_back(std::move(s));
  }

  SpriteArt dial = raceSprite("tachometer", kDialSize, kDialSize);
  paintDial(dial.canvas);
  out.push_back(std::move(dial));
  SpriteArt needle = raceSprite("needle", 110, 16);
  paintNeedle(needle.canvas);
  out.push_back(std::move(needle));

  SpriteArt base = raceSprite("joystick_base", 200, 200);
  paintJoystickBase(base.canvas);
  out.push_back(std::move(base));
  SpriteArt thumb = raceSprite("joystick_thumb", 90, 90);
  paintJoystickThumb(thumb.canvas);
  out.push_back(std::move(thumb));

  SpriteArt spinner = raceSprite("spinner", 128, 128);
  paintSpinner(spinner.canvas);
  out.push_back(std::move(spinner));

  for (int k = 0; k < 4; ++k) {
    SpriteArt s = raceSprite("wrongway_" + std::to_string(k), 128, 128);
    paintWrongWay(s.canvas, k);
    out.push_back(std::move(s));
    SpriteArt piece = raceSprite("confetti_" + std::to_string(k), 32, 32);
    paintConfetti(piece.canvas, k);
    out.push_back(std::move(piece));
  }
}

}  // namespace rivora::uicook
