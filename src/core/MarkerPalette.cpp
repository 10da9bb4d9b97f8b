#include "core/MarkerPalette.h"

#include <algorithm>
#include <cmath>

#include "core/GameSettings.h"

namespace rivora {
namespace {

// The standard palette is the markers' own materials (the map's white line, "mapStart" red for the player, the
// bikes' dark frame grey for the rivals): they already stay apart for every kind, so nothing is recoloured by
// default. The contrast palette puts a yellow player and near-black rivals on a light blue line.
const std::array<MarkerPalette::Colours, MarkerPalette::count> palettes = {{
    {{1.f, 1.f, 1.f, 1.f}, {0.9f, 0.1f, 0.1f, 1.f}, {0.12f, 0.12f, 0.13f, 1.f}},
    {{0.35f, 0.7f, 0.9f, 1.f}, {0.95f, 0.9f, 0.25f, 1.f}, {0.05f, 0.05f, 0.05f, 1.f}},
}};

using Matrix = std::array<std::array<float, 3>, 3>;

// Machado et al. 2009, severity 1, on linear RGB.
const Matrix& matrixOf(ColourVision::Kind kind) {
  static const Matrix identity = {{{1.f, 0.f, 0.f}, {0.f, 1.f, 0.f}, {0.f, 0.f, 1.f}}};
  static const Matrix protanopia = {
      {{0.152286f, 1.052583f, -0.204868f}, {0.114503f, 0.786281f, 0.099216f}, {-0.003882f, -0.048116f, 1.051998f}}};
  static const Matrix deuteranopia = {
      {{0.367322f, 0.860646f, -0.227968f}, {0.280085f, 0.672501f, 0.047413f}, {-0.011820f, 0.042940f, 0.968881f}}};
  static const Matrix tritanopia = {
      {{1.255528f, -0.076749f, -0.178779f}, {-0.078411f, 0.930809f, 0.147602f}, {0.004733f, 0.691367f, 0.303900f}}};
  switch (kind) {
    case ColourVision::Kind::Protanopia: return protanopia;
    case ColourVision::Kind::Deuteranopia: return deuteranopia;
    case ColourVision::Kind::Tritanopia: return tritanopia;
    case ColourVision::Kind::Normal: break;
  }
  return identity;
}

float toLinear(float v) {
  v = std::clamp(v, 0.f, 1.f);
  return v <= 0.04045f ? v / 12.92f : std::pow((v + 0.055f) / 1.055f, 2.4f);
}

float toSrgb(float v) {
  v = std::clamp(v, 0.f, 1.f);
  return v <= 0.0031308f ? v * 12.92f : 1.055f * std::pow(v, 1.f / 2.4f) - 0.055f;
}

std::array<float, 3> simulatedLinear(const rv::Color& c, ColourVision::Kind kind) {
  const std::array<float, 3> in = {toLinear(c.r), toLinear(c.g), toLinear(c.b)};
  const Matrix& m = matrixOf(kind);
  std::array<float, 3> out{};
  for (int i = 0; i < 3; ++i)
    out[static_cast<std::size_t>(i)] = std::clamp(m[static_cast<std::size_t>(i)][0] * in[0] +
                                                      m[static_cast<std::size_t>(i)][1] * in[1] +
                                                      m[static_cast<std::size_t>(i)][2] * in[2],
                                                  0.f, 1.f);
  return out;
}

std::array<float, 3> lab(const std::array<float, 3>& rgb) {
  // Linear sRGB to XYZ (D65), then to L*a*b* against the D65 white.
  const float x = 0.4124f * rgb[0] + 0.3576f * rgb[1] + 0.1805f * rgb[2];
  const float y = 0.2126f * rgb[0] + 0.7152f * rgb[1] + 0.0722f * rgb[2];
  const float z = 0.0193f * rgb[0] + 0.1192f * rgb[1] + 0.9505f * rgb[2];
  const auto f = [](float t) { return t > 0.008856f ? std::cbrt(t) : 7.787f * t + 16.f / 116.f; };
  const float fx = f(x / 0.95047f), fy = f(y), fz = f(z / 1.08883f);
  return {116.f * fy - 16.f, 500.f * (fx - fy), 200.f * (fy - fz)};
}

}  // namespace

const MarkerPalette::Colours& MarkerPalette::colours(int index) {
  return palettes[static_cast<std::size_t>(index >= 0 && index < count ? index : 0)];
}

const MarkerPalette::Colours& MarkerPalette::current() { return colours(GameSettings::getInt(GameSettings::PALETTE)); }

std::string_view ColourVision::name(Kind kind) {
  switch (kind) {
    case Kind::Protanopia: return "protanopia";
    case Kind::Deuteranopia: return "deuteranopia";
    case Kind::Tritanopia: return "tritanopia";
    case Kind::Normal: break;
  }
  return "normal";
}

rv::Color ColourVision::simulate(const rv::Color& c, Kind kind) {
  const std::array<float, 3> v = simulatedLinear(c, kind);
  return {toSrgb(v[0]), toSrgb(v[1]), toSrgb(v[2]), c.a};
}

float ColourVision::difference(const rv::Color& a, const rv::Color& b, Kind kind) {
  const std::array<float, 3> la = lab(simulatedLinear(a, kind)), lb = lab(simulatedLinear(b, kind));
  return std::sqrt((la[0] - lb[0]) * (la[0] - lb[0]) + (la[1] - lb[1]) * (la[1] - lb[1]) +
                   (la[2] - lb[2]) * (la[2] - lb[2]));
}

}  // namespace rivora
