#include "bikecook/EffectAssets.h"

#include <algorithm>
#include <cmath>

#include "trackcook/GlbWriter.h"
#include "trackcook/MeshPart.h"

namespace rivora::bikecook {

using trackcook::MeshPart;
using trackcook::Rgba;
using trackcook::Vec2;
using trackcook::Vec3;

namespace {

std::uint8_t byte(double v) { return static_cast<std::uint8_t>(std::lround(std::clamp(v, 0.0, 1.0) * 255.0)); }

// Distance of pixel (x, y) from the middle of a size × size image, 0 at the centre and 1 at the edge's middle.
double radius(int x, int y, int size) {
  const double c = 0.5 * size;
  return std::hypot(x + 0.5 - c, y + 0.5 - c) / c;
}

Image puff() {
  constexpr int n = 64;
  Image img(n, n, {255, 255, 255, 0});
  for (int y = 0; y < n; ++y)
    for (int x = 0; x < n; ++x) {
      const double r = std::min(radius(x, y, n), 1.0);
      const double a = (1.0 - r * r) * (1.0 - r * r);
      img.set(x, y, {255, 255, 255, byte(a)});
    }
  return img;
}

Image skid() {
  constexpr int n = 64;
  Image img(n, n, {255, 255, 255, 0});
  for (int y = 0; y < n; ++y)
    for (int x = 0; x < n; ++x) {
      const double u = (x + 0.5) / n, v = (y + 0.5) / n;
      // Soft edges across the strip and a chevron tread along it (four blocks per segment).
      const double edge = std::clamp(std::min(u, 1.0 - u) / 0.15, 0.0, 1.0);
      const double chevron = std::fmod(4.0 * v + 1.5 * std::fabs(u - 0.5), 1.0);
      const double tread = chevron < 0.55 ? 1.0 : 0.6;
      img.set(x, y, {255, 255, 255, byte(edge * tread)});
    }
  return img;
}

Image blob() {
  constexpr int n = 64;
  Image img(n, n, {0, 0, 0, 0});
  for (int y = 0; y < n; ++y)
    for (int x = 0; x < n; ++x) {
      const double r = radius(x, y, n);
      const double a = r >= 1.0 ? 0.0 : 0.75 * std::pow(1.0 - r, 1.3);
      img.set(x, y, {0, 0, 0, byte(a)});
    }
  return img;
}

// Streaks rushing out from the middle, on clear: the middle of the view stays free for the road.
Image speedLines() {
  constexpr int n = 256;
  constexpr double pi = 3.14159265358979323846;
  Image img(n, n, {255, 255, 255, 0});
  for (int i = 0; i < 28; ++i) {
    const double a = i * (2.0 * pi / 28.0) + (i % 3) * 0.06;
    const Vec2 dir(std::cos(a), std::sin(a));
    const double from = 64.0 + (i % 5) * 10.0;
    img.line(Vec2(128, 128) + dir * from, Vec2(128, 128) + dir * 178.0, 1.2 + (i % 2) * 0.6, {255, 255, 255, 200});
  }
  return img;
}

}  // namespace

std::map<std::string, Image> EffectAssets::textures() {
  std::map<std::string, Image> out;
  out.emplace("moto/textures/dustPuff", puff());
  out.emplace("moto/textures/skidmark", skid());
  out.emplace("moto/textures/shadowBlob", blob());
  out.emplace("moto/textures/speedLines", speedLines());
  return out;
}

std::vector<std::uint8_t> EffectAssets::shadowQuad() {
  MeshPart quad("blob", "shadow");
  const double hx = 0.5, hy = 1.1;
  quad.quad(Vec3(-hx, -hy, 0.0), Vec3(hx, -hy, 0.0), Vec3(hx, hy, 0.0), Vec3(-hx, hy, 0.0), Vec2(0.0, 1.0),
            Vec2(1.0, 1.0), Vec2(1.0, 0.0), Vec2(0.0, 0.0), Vec3(0.0, 0.0, -1.0));
  trackcook::GlbMaterial m;
  m.name = "shadow";
  m.colour = {0.0, 0.0, 0.0, 0.6};
  return trackcook::GlbWriter::write("shadowBlob", {&quad}, {m});
}

std::vector<std::uint8_t> EffectAssets::speedLinesQuad() {
  MeshPart quad("lines", "speedLines");
  const double h = 0.5;
  quad.quad(Vec3(-h, -h, 0.0), Vec3(h, -h, 0.0), Vec3(h, h, 0.0), Vec3(-h, h, 0.0), Vec2(0.0, 1.0), Vec2(1.0, 1.0),
            Vec2(1.0, 0.0), Vec2(0.0, 0.0), Vec3(0.0, 0.0, -1.0));
  trackcook::GlbMaterial m;
  m.name = "speedLines";
  return trackcook::GlbWriter::write("speedLines", {&quad}, {m});
}

std::map<std::string, EffectAssets::Json> EffectAssets::materials() {
  // Additive puffs: the particles' start colour gives each surface its dust. The speed lines start clear: their
  // effect brings them up with the bike's speed.
  return {{"moto/materials/wheelDust",
           Json{{"shader", "Additive"},
                {"colors", {{"_Color", Json::array({0.5, 0.5, 0.5, 1.0})}}},
                {"textures", {{"_MainTex", "moto/textures/dustPuff"}}}}},
          {"moto/materials/speedLines",
           Json{{"shader", "Additive"},
                {"colors", {{"_Color", Json::array({1.0, 1.0, 1.0, 0.0})}}},
                {"textures", {{"_MainTex", "moto/textures/speedLines"}}}}}};
}

std::map<std::string, EffectAssets::Json> EffectAssets::prefabs() {
  // A short-lived cloud from the tyre: born small, growing threefold as it fades, drifting up a little. The bike
  // switches its emission and sets its colour by the surface under the wheel.
  const Json wheel{{"name", "WheelParticle"},
                   {"components",
                    Json::array({{{"type", "ParticleSystem"},
                                  {"duration", 1.0},
                                  {"loop", true},
                                  {"playOnAwake", true},
                                  {"startLifetime", 0.8},
                                  {"startSpeed", 1.2},
                                  {"startSize", 0.3},
                                  {"endSizeScale", 3.0},
                                  {"startColor", Json::array({0.55, 0.55, 0.55, 0.6})},
                                  {"endAlphaScale", 0.0},
                                  {"gravityModifier", -0.05},
                                  {"rateOverTime", 40.0},
                                  {"coneAngle", 60.0},
                                  {"shapeRadius", 0.1},
                                  {"maxParticles", 64},
                                  {"material", {{"asset", "moto/materials/wheelDust"}}}}})}};
  // Free ride's speed lines, hung in front of its camera: a square of streaks 2.4 m across facing the camera (the
  // quad faces its −z), which SpeedLines fades in with the bike's speed.
  const Json lines{{"name", "lines"},
                   {"transform", {{"scale", Json::array({2.4, 2.4, 1.0})}}},
                   {"components",
                    Json::array({{{"type", "MeshFilter"}, {"mesh", {{"asset", speedLinesMeshPath}}}},
                                 {{"type", "MeshRenderer"},
                                  {"materials", Json::array({{{"asset", "moto/materials/speedLines"}}})}}})}};
  const Json speed{{"name", "Effect_Speed"},
                   {"components", Json::array({{{"type", "SpeedLines"}, {"lines", {{"node", "lines"}}}}})},
                   {"children", Json::array({lines})}};
  return {{"moto/effects/wheelParticle", wheel}, {speedEffectPath, speed}};
}

}  // namespace rivora::bikecook
