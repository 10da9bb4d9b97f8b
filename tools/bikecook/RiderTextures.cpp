#include "bikecook/RiderTextures.h"

#include <array>

namespace rivora::bikecook {

using trackcook::Rgba;
using trackcook::Vec2;

namespace {

constexpr int kSize = 128;

struct Kit {
  const char* name;
  Rgba colour;
};
// The five suit colours, in the order of the skins' rider colours.
constexpr Kit kKits[] = {{"red", {204, 28, 28, 255}},
                         {"yellow", {242, 196, 24, 255}},
                         {"pink", {236, 104, 168, 255}},
                         {"blue", {26, 76, 204, 255}},
                         {"green", {34, 158, 56, 255}}};
constexpr Rgba kWhite{240, 240, 240, 255};
constexpr Rgba kBlack{22, 22, 24, 255};
constexpr Rgba kVisor{40, 48, 60, 255};

// A helmet shell in `shell` with a dark visor band and a racing stripe over the crown, into rows y0..y1.
void helmet(Image& img, int y0, int y1, Rgba shell, Rgba stripe) {
  const double h = y1 - y0;
  img.fillQuad({0, double(y0)}, {kSize, double(y0)}, {kSize, double(y1)}, {0, double(y1)}, shell);
  img.fillQuad({0, y0 + 0.42 * h}, {kSize, y0 + 0.42 * h}, {kSize, y0 + 0.62 * h}, {0, y0 + 0.62 * h}, kVisor);
  img.fillQuad({56, double(y0)}, {72, double(y0)}, {72, y0 + 0.42 * h}, {56, y0 + 0.42 * h}, stripe);
  img.fillQuad({0, y0 + 0.80 * h}, {kSize, y0 + 0.80 * h}, {kSize, y0 + 0.86 * h}, {0, y0 + 0.86 * h}, stripe);
}

// A leather suit in `base` with dark side panels, a diagonal flash in `flash` and a zip down the middle.
void suit(Image& img, int y0, int y1, Rgba base, Rgba flash) {
  const double h = y1 - y0;
  img.fillQuad({0, double(y0)}, {kSize, double(y0)}, {kSize, double(y1)}, {0, double(y1)}, base);
  img.fillQuad({0, y0 + 0.55 * h}, {24, y0 + 0.55 * h}, {24, double(y1)}, {0, double(y1)}, kBlack);
  img.fillQuad({104, y0 + 0.55 * h}, {kSize, y0 + 0.55 * h}, {kSize, double(y1)}, {104, double(y1)}, kBlack);
  img.fillQuad({10, y0 + 0.45 * h}, {40, y0 + 0.45 * h}, {118, y0 + 0.05 * h}, {88, y0 + 0.05 * h}, flash);
  img.line({64, double(y0)}, {64, double(y1)}, 2.0, kBlack);
}

Image helmetImage(Rgba shell, Rgba stripe) {
  Image img(kSize, kSize);
  helmet(img, 0, kSize, shell, stripe);
  return img;
}

Image suitImage(Rgba base, Rgba flash) {
  Image img(kSize, kSize);
  suit(img, 0, kSize, base, flash);
  return img;
}

}  // namespace

std::map<std::string, Image> RiderTextures::make() {
  std::map<std::string, Image> out;
  int n = 1;
  for (const Kit& k : kKits) {
    out.emplace(std::string("playertex/helm_") + k.name, helmetImage(k.colour, kWhite));
    out.emplace(std::string("playertex/body_") + k.name, suitImage(k.colour, kWhite));
    Image menu(kSize, kSize);
    helmet(menu, 0, kSize / 2, k.colour, kWhite);
    suit(menu, kSize / 2, kSize, k.colour, kWhite);
    out.emplace("playerTexture/player_0" + std::to_string(n++), std::move(menu));
  }
  // White under the AI rider's tint; the details stay mid grey so that they read in any colour.
  const Rgba grey{150, 150, 150, 255};
  out.emplace("playertex/Helm_X", helmetImage(kWhite, grey));
  out.emplace("playertex/Body_X", suitImage(kWhite, grey));
  const Rgba charcoal{44, 46, 50, 255}, orange{230, 120, 20, 255};
  out.emplace("playertex/HelmTex", helmetImage(charcoal, orange));
  out.emplace("playertex/BodyTex", suitImage(charcoal, orange));
  return out;
}

}  // namespace rivora::bikecook
