#include "trackcook/TexturePainter.h"

#include <algorithm>
#include <cmath>
#include <cstdint>

namespace rivora::trackcook {

namespace {

std::uint32_t hash(std::uint32_t x, std::uint32_t y, std::uint32_t seed) {
  std::uint32_t h = x * 0x8DA6B343u ^ y * 0xD8163841u ^ seed * 0xCB1AB31Fu;
  h ^= h >> 13;
  h *= 0x5BD1E995u;
  h ^= h >> 15;
  return h;
}

/// Value noise on a lattice of `period` cells that wraps, so textures tile.
double noise(double x, double y, int period, std::uint32_t seed) {
  const int x0 = static_cast<int>(std::floor(x)), y0 = static_cast<int>(std::floor(y));
  const double fx = x - x0, fy = y - y0;
  auto v = [&](int i, int j) {
    const auto xi = static_cast<std::uint32_t>(((i % period) + period) % period);
    const auto yj = static_cast<std::uint32_t>(((j % period) + period) % period);
    return (hash(xi, yj, seed) & 0xFFFFFF) / 16777215.0;
  };
  const double sx = smoothStep(fx), sy = smoothStep(fy);
  const double a = v(x0, y0) + (v(x0 + 1, y0) - v(x0, y0)) * sx;
  const double b = v(x0, y0 + 1) + (v(x0 + 1, y0 + 1) - v(x0, y0 + 1)) * sx;
  return a + (b - a) * sy;
}

/// Fractal noise in [0, 1] over a picture of `size` pixels that tiles.
double fbm(double px, double py, int size, int baseCells, int octaves, std::uint32_t seed) {
  double sum = 0.0, amp = 0.5, norm = 0.0;
  int cells = baseCells;
  for (int o = 0; o < octaves; ++o) {
    sum += amp * noise(px / size * cells, py / size * cells, cells, seed + static_cast<std::uint32_t>(o));
    norm += amp;
    amp *= 0.5;
    cells *= 2;
  }
  return sum / norm;
}

std::uint8_t u8(double v) { return static_cast<std::uint8_t>(std::clamp(std::lround(v), 0L, 255L)); }
Rgba mix(Rgba a, Rgba b, double t) {
  t = clampd(t, 0.0, 1.0);
  return {u8(a[0] + (b[0] - a[0]) * t), u8(a[1] + (b[1] - a[1]) * t), u8(a[2] + (b[2] - a[2]) * t),
          u8(a[3] + (b[3] - a[3]) * t)};
}
Rgba shade(Rgba c, double f) { return {u8(c[0] * f), u8(c[1] * f), u8(c[2] * f), c[3]}; }

/// A noisy surface of one colour.
Image speckle(int size, Rgba base, double amount, int cells, std::uint32_t seed) {
  Image img(size, size);
  for (int y = 0; y < size; ++y)
    for (int x = 0; x < size; ++x) {
      const double n = fbm(x, y, size, cells, 4, seed);
      img.set(x, y, shade(base, 1.0 - amount + 2.0 * amount * n));
    }
  return img;
}

struct SkyLook {
  Rgba zenith, horizon, ground, cloud, cloudShadow;
  double cover;  // 0..1 share of the sky under cloud
  double sunX, sunY;
  Rgba sun;
};

SkyLook skyLook(const std::string& name) {
  if (name == "sky_2")
    return {{64, 58, 120, 255},
            {252, 160, 90, 255},
            {120, 90, 80, 255},
            {255, 190, 150, 255},
            {150, 90, 110, 255},
            0.45,
            0.3,
            0.45,
            {255, 230, 160, 255}};
  if (name == "sky_3")
    return {{110, 150, 205, 255},
            {214, 222, 228, 255},
            {150, 150, 145, 255},
            {245, 245, 245, 255},
            {190, 195, 205, 255},
            0.3,
            0.62,
            0.18,
            {255, 255, 235, 255}};
  if (name == "skybox")
    return {{70, 82, 110, 255},
            {170, 165, 170, 255},
            {90, 95, 90, 255},
            {200, 200, 210, 255},
            {110, 115, 130, 255},
            0.7,
            0.8,
            0.4,
            {240, 210, 170, 255}};
  return {{48, 110, 200, 255},
          {178, 212, 242, 255},
          {110, 130, 100, 255},
          {255, 255, 255, 255},
          {196, 206, 222, 255},
          0.35,
          0.15,
          0.22,
          {255, 250, 225, 255}};
}

}  // namespace

const std::vector<std::string>& TexturePainter::skyNames() {
  static const std::vector<std::string> names{"sky_1", "sky_2", "sky_3", "skybox"};
  return names;
}

const std::vector<std::string>& TexturePainter::textureNames() {
  static const std::vector<std::string> names{"road",     "kerb",        "shoulder", "grass",         "sand",
                                              "terrain",  "terrainSand", "armco",    "wall",          "tyres",
                                              "building", "stand",       "stadium",  "startLine",     "marking",
                                              "hoarding", "lampPost",    "water",    "arrow",         "treePalm",
                                              "treePine", "treeBroadleaf", "flag"};
  return names;
}

Image TexturePainter::sky(const std::string& name) {
  const SkyLook k = skyLook(name);
  const int w = 1024, h = 512;
  Image img(w, h);
  std::uint32_t seed = 2166136261u;  // FNV-1a of the name: each sky its own clouds
  for (unsigned char ch : name) seed = (seed ^ ch) * 16777619u;
  for (int y = 0; y < h; ++y) {
    const double v = static_cast<double>(y) / (h - 1);  // 0 at the zenith, 0.5 at the horizon
    for (int x = 0; x < w; ++x) {
      Rgba c;
      if (v < 0.5) {
        const double t = std::pow(v / 0.5, 1.6);
        c = mix(k.zenith, k.horizon, t);
        // Clouds thin out towards the zenith and flatten towards the horizon.
        const double stretch = 1.0 + 3.0 * t;
        const double n = fbm(x, y * stretch, w, 6, 5, seed);
        const double cloud = smoothStep((n - (1.0 - k.cover)) / 0.18) * (0.35 + 0.65 * t);
        const double lit = fbm(x + 37.0, y * stretch + 11.0, w, 12, 3, seed + 9);
        c = mix(c, mix(k.cloudShadow, k.cloud, lit), cloud);
        const double dx = (static_cast<double>(x) / w - k.sunX) * 2.0, dy = v - k.sunY;
        const double d = std::sqrt(dx * dx + dy * dy);
        c = mix(c, k.sun, std::exp(-d * 40.0) + 0.25 * std::exp(-d * 6.0));
      } else {
        c = mix(k.horizon, k.ground, std::min(1.0, (v - 0.5) / 0.08));
      }
      img.set(x, y, c);
    }
  }
  return img;
}

Image TexturePainter::texture(const std::string& name) {
  if (name == "road") {
    Image img = speckle(256, {78, 78, 82, 255}, 0.12, 32, 11);
    for (int y = 0; y < 256; ++y)
      for (int x = 0; x < 256; ++x)
        if ((x >= 4 && x < 10) || (x >= 246 && x < 252)) img.set(x, y, {232, 232, 228, 255});  // edge lines
    return img;
  }
  if (name == "kerb") {
    Image img(64, 64);
    for (int y = 0; y < 64; ++y)
      for (int x = 0; x < 64; ++x) img.set(x, y, y < 32 ? Rgba{200, 30, 30, 255} : Rgba{240, 240, 240, 255});
    return img;
  }
  if (name == "hoarding") {
    // Four made-up sponsors' boards, one per quarter of the height (4:1, as the boards are): a bold ground, a
    // word of blocky letters and a mark at the right end, framed dark.
    const int w = 512, row = 128;
    Image img(w, 4 * row);
    const Rgba ground[4] = {{196, 30, 36, 255}, {250, 200, 30, 255}, {22, 62, 160, 255}, {240, 240, 236, 255}};
    const Rgba ink[4] = {{250, 250, 250, 255}, {24, 24, 24, 255}, {250, 250, 250, 255}, {30, 140, 60, 255}};
    const Rgba frame{58, 58, 62, 255};
    for (int k = 0; k < 4; ++k) {
      const int top = k * row;
      for (int y = 0; y < row; ++y)
        for (int x = 0; x < w; ++x) img.set(x, top + y, ground[k]);
      // The word: letters 18 to 34 px wide with 8 px between, some with a counter cut out.
      int x = 36;
      for (int letter = 0; letter < 9 + k; ++letter) {
        const int lw = 18 + static_cast<int>(hash(letter, k, 31) % 17);
        if (x + lw > 360) break;
        const bool counter = hash(letter, k, 32) % 3 == 0;
        for (int y = 36; y < 92; ++y)
          for (int xx = x; xx < x + lw; ++xx) {
            const bool hole = counter && xx > x + 5 && xx < x + lw - 5 && y > 50 && y < 78;
            if (!hole) img.set(xx, top + y, ink[k]);
          }
        x += lw + 8;
      }
      // The mark: a disc, chevrons, a swoosh or a chequer, by design.
      for (int y = 12; y < row - 12; ++y)
        for (int xx = 384; xx < w - 12; ++xx) {
          const double u = (xx - 440.0) / 52.0, v = (y - 63.5) / 52.0;
          bool on = false;
          if (k == 0) on = u * u + v * v < 0.8 && u * u + v * v > 0.3;
          if (k == 1) on = std::fmod(xx * 1.0 + std::fabs(y - 63.5) + 512.0, 40.0) < 16.0;
          if (k == 2) on = std::fabs(v - 0.5 * std::sin(u * 2.2)) < 0.18;
          if (k == 3) on = ((xx - 384) / 20 + (y - 12) / 20) % 2 == 0;
          if (on) img.set(xx, top + y, k == 3 ? Rgba{24, 24, 24, 255} : ink[k]);
        }
      for (int y = 0; y < row; ++y)
        for (int xx = 0; xx < w; ++xx)
          if (y < 6 || y >= row - 6 || xx < 6 || xx >= w - 6) img.set(xx, top + y, frame);
    }
    return img;
  }
  if (name == "lampPost") {
    // Painted grey metal; the bottom eighth is the lamp's warm glass.
    Image img = speckle(32, {120, 124, 128, 255}, 0.05, 4, 25);
    for (int y = 28; y < 32; ++y)
      for (int x = 0; x < 32; ++x) img.set(x, y, {255, 236, 180, 255});
    return img;
  }
  if (name == "marking") return speckle(64, {236, 236, 230, 255}, 0.06, 8, 24);  // road paint, a little worn
  if (name == "shoulder") return speckle(128, {150, 150, 146, 255}, 0.08, 16, 12);
  if (name == "grass") return speckle(256, {82, 126, 58, 255}, 0.18, 16, 13);
  if (name == "sand") return speckle(256, {208, 188, 136, 255}, 0.12, 24, 14);
  if (name == "terrain") return speckle(256, {90, 120, 62, 255}, 0.22, 8, 15);
  if (name == "terrainSand") return speckle(256, {196, 170, 120, 255}, 0.18, 8, 16);
  if (name == "armco") {
    Image img(128, 64);
    for (int y = 0; y < 64; ++y)
      for (int x = 0; x < 128; ++x) {
        const double ridge = 0.85 + 0.15 * std::cos(y / 64.0 * 6.0 * kPi);
        img.set(x, y, shade({176, 180, 186, 255}, ridge * (x % 64 < 3 ? 0.7 : 1.0)));
      }
    return img;
  }
  if (name == "wall") {
    Image img = speckle(128, {190, 188, 180, 255}, 0.06, 16, 17);
    for (int y = 0; y < 20; ++y)
      for (int x = 0; x < 128; ++x)
        img.set(x, 127 - 44 - y / 2, (x / 32) % 2 ? Rgba{200, 40, 40, 255} : Rgba{240, 240, 240, 255});
    return img;
  }
  if (name == "tyres") {
    Image img(128, 64, {30, 30, 32, 255});
    for (int y = 0; y < 64; ++y)
      for (int x = 0; x < 128; ++x) {
        const double dx = (x % 32) - 15.5, dy = (y % 32) - 15.5;
        const double r = std::sqrt(dx * dx + dy * dy);
        if (r < 14.0 && r > 6.0) img.set(x, y, shade({52, 52, 56, 255}, 0.8 + 0.02 * r));
      }
    return img;
  }
  if (name == "building") {
    // One tile is 6 m: a storey of concrete with two windows.
    Image img = speckle(64, {176, 170, 160, 255}, 0.05, 8, 18);
    for (int y = 10; y < 44; ++y)
      for (int x = 0; x < 64; ++x)
        if ((x >= 6 && x < 26) || (x >= 38 && x < 58))
          img.set(x, y, shade({60, 84, 120, 255}, 0.8 + 0.4 * fbm(x, y, 64, 4, 2, 19)));
    return img;
  }
  if (name == "stand") {
    Image img(64, 64);
    for (int y = 0; y < 64; ++y)
      for (int x = 0; x < 64; ++x) img.set(x, y, (y / 4) % 2 ? Rgba{60, 90, 170, 255} : Rgba{200, 200, 205, 255});
    return img;
  }
  if (name == "stadium") {
    Image img(128, 128);
    for (int y = 0; y < 128; ++y)
      for (int x = 0; x < 128; ++x) {
        Rgba c = y < 64 ? Rgba{210, 206, 196, 255} : ((y / 4) % 2 ? Rgba{220, 60, 40, 255} : Rgba{230, 230, 230, 255});
        if (y < 64 && (x / 16 + y / 16) % 2 == 0) c = shade(c, 0.92);
        img.set(x, y, c);
      }
    return img;
  }
  if (name == "startLine" || name == "flag") {
    Image img(64, 64);
    for (int y = 0; y < 64; ++y)
      for (int x = 0; x < 64; ++x)
        img.set(x, y, ((x / 32) + (y / 32)) % 2 ? Rgba{20, 20, 20, 255} : Rgba{245, 245, 245, 255});
    return img;
  }
  if (name == "water") {
    Image img(256, 256);
    for (int y = 0; y < 256; ++y)
      for (int x = 0; x < 256; ++x) {
        const double n = fbm(x, y, 256, 8, 5, 20);
        const double ripple = 0.5 + 0.5 * std::sin((y + 20.0 * n) / 256.0 * 16.0 * kPi);
        img.set(x, y, mix({28, 84, 140, 255}, {70, 140, 190, 255}, 0.6 * n + 0.3 * ripple));
      }
    return img;
  }
  if (name == "arrow") {
    // Black chevrons on yellow, pointing along +u; one chevron per square tile.
    Image img(128, 128, {250, 200, 20, 255});
    for (int y = 0; y < 128; ++y)
      for (int x = 0; x < 128; ++x) {
        const double v = std::fabs(y - 63.5) / 64.0;
        const double d = std::fmod(x / 128.0 + 0.6 * v, 1.0);
        if (d > 0.25 && d < 0.55) img.set(x, y, {20, 20, 20, 255});
      }
    return img;
  }
  if (name == "treePalm" || name == "treePine" || name == "treeBroadleaf") {
    // A card: transparent, trunk up the middle, foliage shape per kind. Bottom of the picture is the foot.
    Image img(128, 256, {0, 0, 0, 0});
    const Rgba trunk{96, 70, 44, 255};
    const bool palm = name == "treePalm", pine = name == "treePine";
    for (int y = 0; y < 256; ++y)
      for (int x = 0; x < 128; ++x) {
        const double u = (x - 63.5) / 64.0, v = 1.0 - y / 255.0;  // v: 0 at the foot
        const double n = fbm(x, y, 128, 8, 3, palm ? 21 : (pine ? 22 : 23));
        bool leaf = false;
        if (palm) {
          // Drooping fronds from a crown 50 px below the top, in pixels.
          const double px = x - 63.5, py = 50.0 - y;  // up positive
          for (int f = 0; f < 7 && !leaf; ++f) {
            const double a = kPi * (0.08 + 0.84 * f / 6.0);  // from right round to left
            for (int k = 0; k <= 24 && !leaf; ++k) {
              const double t = 60.0 * k / 24.0;
              const double cx = t * std::cos(a), cy = t * std::sin(a) * 0.8 - 0.018 * t * t;
              const double w = 9.0 * (1.0 - t / 70.0) * (0.8 + 0.4 * n);
              leaf = (px - cx) * (px - cx) + (py - cy) * (py - cy) < w * w;
            }
          }
          if (!leaf && std::fabs(u + 0.08 * std::sin(v * 3.0)) < 0.06 && v < 0.81)
            img.set(x, y, shade(trunk, 0.85 + 0.3 * n));
        } else if (pine) {
          // Tiers of branches, each widest at its foot.
          const double w = (1.0 - v) * 0.75 * (0.6 + 0.4 * (1.0 - std::fmod(v * 6.0, 1.0)));
          leaf = v > 0.18 && std::fabs(u) < w * (0.85 + 0.3 * n);
          if (!leaf && std::fabs(u) < 0.05 && v < 0.2) img.set(x, y, trunk);
        } else {
          const double dx = u, dy = (v - 0.62) * 1.6;
          leaf = dx * dx + dy * dy < 0.6 * (0.75 + 0.5 * n);
          if (!leaf && std::fabs(u) < 0.07 && v < 0.45) img.set(x, y, shade(trunk, 0.9 + 0.2 * n));
        }
        if (leaf) {
          const Rgba g = pine ? Rgba{34, 78, 46, 255} : (palm ? Rgba{70, 130, 50, 255} : Rgba{58, 110, 44, 255});
          img.set(x, y, shade(g, 0.7 + 0.6 * n));
        }
      }
    return img;
  }
  return Image(8, 8, {255, 0, 255, 255});
}

}  // namespace rivora::trackcook
