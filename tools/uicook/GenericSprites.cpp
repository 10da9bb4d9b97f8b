#include "uicook/GenericSprites.h"

#include <cmath>

#include "uicook/Painting.h"

namespace rivora::uicook {

namespace {

SpriteArt sliced(std::string name, int w, int h, int border) {
  return {std::move(name), Canvas(w, h), {border, border, border, border}};
}

SpriteArt simple(std::string name, int w, int h) { return {std::move(name), Canvas(w, h), {0, 0, 0, 0}}; }

/// A rounded box inset `inset` pixels from the canvas edges (more at the bottom for the shadow).
auto boxIn(const Canvas& c, float inset, float insetBottom, float radius) {
  const float w = static_cast<float>(c.width()), h = static_cast<float>(c.height());
  const V2 lo(inset, inset), hi(w - inset, h - insetBottom);
  const V2 centre = 0.5f * (lo + hi), half = 0.5f * (hi - lo);
  return [=](V2 p) { return Sdf::roundBox(p, centre, half, radius); };
}

void paintButton(std::vector<SpriteArt>& out, const char* name, Paint base) {
  SpriteArt s = sliced(name, 96, 64, 20);
  const auto body = boxIn(s.canvas, 3.f, 6.f, 14.f);
  Painting::button(s.canvas, body, 3.f, 58.f, base);
  out.push_back(std::move(s));
}

}  // namespace

void GenericSprites::paint(std::vector<SpriteArt>& out) {
  const Paint white{1.f, 1.f, 1.f, 1.f};

  // Plain white, 4 × 4; the packer repeats its edge, so it samples white everywhere.
  SpriteArt plain = simple("white", 4, 4);
  plain.canvas.fill([&](V2, Paint& p) { return p = white, 1.f; });
  out.push_back(std::move(plain));

  SpriteArt round = sliced("round", 32, 32, 12);
  round.canvas.fill([&](V2 p, Paint& c) { return c = white, Sdf::cover(Sdf::roundBox(p, V2(16.f), V2(16.f), 10.f)); });
  out.push_back(std::move(round));

  SpriteArt frame = sliced("frame", 32, 32, 12);
  frame.canvas.fill([&](V2 p, Paint& c) {
    const float d = Sdf::roundBox(p, V2(16.f), V2(16.f), 10.f);
    return c = white, Sdf::cover(d) * Sdf::cover(-d - 3.f);
  });
  out.push_back(std::move(frame));

  SpriteArt circle = simple("circle", 64, 64);
  circle.canvas.fill([&](V2 p, Paint& c) { return c = white, Sdf::cover(Sdf::circle(p, V2(32.f), 31.5f)); });
  out.push_back(std::move(circle));

  // Soft light, brightest in the middle, gone at the edge.
  SpriteArt glow = simple("glow", 128, 128);
  glow.canvas.fill([&](V2 p, Paint& c) {
    const float r = glm::length(p - V2(64.f)) / 64.f;
    const float a = r >= 1.f ? 0.f : std::pow(1.f - r, 2.2f);
    return c = white, a;
  });
  out.push_back(std::move(glow));

  // Dark glass with a thin light rim: every HUD box and dialog.
  SpriteArt panel = sliced("panel", 64, 64, 20);
  Painting::glass(panel.canvas, boxIn(panel.canvas, 4.f, 6.f, 14.f), 4.f, 58.f);
  out.push_back(std::move(panel));

  SpriteArt light = sliced("panel_light", 64, 64, 20);
  {
    const auto body = boxIn(light.canvas, 4.f, 6.f, 14.f);
    Painting::shadow(light.canvas, body, 2.f, 5.f, 0.4f);
    Painting::gradient(light.canvas, body, 4.f, 58.f, Paint::rgb(248, 250, 253, 0.97f), Paint::rgb(214, 221, 232, 0.97f));
    Painting::rim(light.canvas, body, 1.5f, 4.f, 58.f, Paint::rgb(255, 255, 255), Paint::rgb(150, 160, 178));
  }
  out.push_back(std::move(light));

  paintButton(out, "button_green", Paint::rgb(52, 190, 78));
  paintButton(out, "button_blue", Paint::rgb(42, 132, 236));
  paintButton(out, "button_red", Paint::rgb(226, 58, 50));
  paintButton(out, "button_orange", Paint::rgb(250, 142, 28));
  paintButton(out, "button_grey", Paint::rgb(128, 138, 154));

  // A round glass button with a bright rim, for icons.
  SpriteArt roundButton = simple("button_round", 96, 96);
  {
    const auto disc = [](V2 p) { return Sdf::circle(p, V2(48.f, 46.f), 42.f); };
    Canvas& c = roundButton.canvas;
    Painting::shadow(c, disc, 2.5f, 5.f, 0.5f);
    Painting::gradient(c, disc, 4.f, 88.f, Paint::rgb(48, 58, 80, 0.9f), Paint::rgb(12, 15, 26, 0.94f));
    Painting::gloss(c, disc, 4.f, 88.f, 0.16f);
    Painting::rim(c, disc, 3.f, 4.f, 88.f, Paint::rgb(235, 242, 255, 0.95f), Paint::rgb(120, 135, 160, 0.9f));
  }
  out.push_back(std::move(roundButton));

  // The bar: a sunken dark track and a bright fill (white, tinted by its panel).
  SpriteArt barBg = sliced("bar_bg", 48, 24, 10);
  {
    const auto track = [](V2 p) { return Sdf::roundBox(p, V2(24.f, 12.f), V2(23.f, 11.f), 9.f); };
    Painting::gradient(barBg.canvas, track, 1.f, 23.f, Paint::rgb(4, 6, 12, 0.85f), Paint::rgb(30, 36, 50, 0.8f));
    Painting::rim(barBg.canvas, track, 1.2f, 1.f, 23.f, Paint{0.f, 0.f, 0.f, 0.6f}, Paint{1.f, 1.f, 1.f, 0.3f});
  }
  out.push_back(std::move(barBg));
  SpriteArt barFill = sliced("bar_fill", 48, 24, 10);
  {
    const auto fill = [](V2 p) { return Sdf::roundBox(p, V2(24.f, 12.f), V2(22.f, 9.f), 8.f); };
    Painting::gradient(barFill.canvas, fill, 3.f, 21.f, Paint::rgb(255, 255, 255), Paint::rgb(196, 204, 216));
    Painting::gloss(barFill.canvas, fill, 3.f, 21.f, 0.5f);
  }
  out.push_back(std::move(barFill));

  // The ribbon behind "FINAL LAP", knock-out and hint messages: dark glass between amber edges, with notched ends.
  SpriteArt banner = sliced("banner", 160, 64, 24);
  {
    const V2 outline[] = {{2.f, 8.f}, {158.f, 8.f}, {146.f, 32.f}, {158.f, 56.f}, {2.f, 56.f}, {14.f, 32.f}};
    const auto ribbon = [&](V2 p) { return Sdf::polygon(p, outline); };
    Canvas& c = banner.canvas;
    Painting::shadow(c, ribbon, 2.f, 5.f, 0.45f);
    Painting::gradient(c, ribbon, 8.f, 56.f, Paint::rgb(36, 30, 44, 0.9f), Paint::rgb(12, 10, 18, 0.92f));
    c.fill([&](V2 p, Paint& o) {
      o = Painting::amber();
      const float stripe = std::min(Sdf::cover(std::fabs(p.y - 12.f) - 2.f), 1.f) + Sdf::cover(std::fabs(p.y - 52.f) - 2.f);
      return std::min(stripe, 1.f) * Sdf::cover(ribbon(p));
    });
    Painting::gloss(c, ribbon, 8.f, 56.f, 0.1f);
  }
  out.push_back(std::move(banner));

  // The toast: a dark pill.
  SpriteArt toast = sliced("toast", 72, 56, 20);
  {
    const auto pill = boxIn(toast.canvas, 3.f, 5.f, 17.f);
    Painting::glass(toast.canvas, pill, 3.f, 51.f);
  }
  out.push_back(std::move(toast));
}

}  // namespace rivora::uicook
