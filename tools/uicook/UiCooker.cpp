#include "uicook/UiCooker.h"

#include <fstream>
#include <thread>

#include "uicook/AchievementIcons.h"
#include "uicook/AtlasPacker.h"
#include "uicook/CardPainter.h"
#include "uicook/CareerIcons.h"
#include "uicook/CityPainter.h"
#include "uicook/GenericSprites.h"
#include "uicook/IconSprites.h"
#include "uicook/PackagedImages.h"
#include "uicook/RaceSprites.h"
#include "uicook/WinPrefab.h"

namespace rivora::uicook {

namespace fs = std::filesystem;

namespace {

bool writeText(const fs::path& file, const std::string& text) {
  std::ofstream f(file, std::ios::binary | std::ios::trunc);
  f << text;
  return static_cast<bool>(f);
}

const std::string kAtlasImage = "UI/atlases/Hud.png";
const std::string kAtlasFile = "UI/atlases/Hud.atlas.json";
const std::string kWinPrefab = "gameResources/Particle_win.panel.json";

}  // namespace

UiCookResult UiCooker::cook(const fs::path& outDir, const fs::path& preview, const fs::path& trackDefinitions) {
  UiCookResult r;
  std::error_code ec;
  for (const char* dir : {"UI/atlases", "UITexture", "UITexture/citys", "DummyAds/textures", "gameResources",
                          "StreamingAssets/files"}) {
    fs::create_directories(outDir / dir, ec);
    if (ec) {
      r.errors.push_back(fs::path(outDir / dir).string());
      r.errors.back() += ": cannot be made: " + ec.message();
      return r;
    }
  }
  auto written = [&](bool ok, const std::string& rel) {
    if (ok) {
      r.files.push_back(rel);
    } else {
      r.errors.push_back(fs::path(outDir / rel).string());
      r.errors.back() += ": cannot be written";
    }
  };
  auto save = [&](const trackcook::Image& image, const std::string& rel) { written(image.writePng(outDir / rel), rel); };

  // The cards are the largest pictures and independent of the atlas: paint them beside it.
  struct Card {
    const char* name;
    int width, height;
  };
  static constexpr Card kCards[] = {{"card_1024x768", 1024, 768}, {"card_768x1024", 768, 1024},
                                    {"banner_320x50", 320, 50},   {"banner_wide", 728, 90},
                                    {"medium_300x250", 300, 250}};
  std::vector<trackcook::Image> cards;
  std::thread cardPainter([&] {
    for (const Card& c : kCards) cards.push_back(CardPainter::card(c.width, c.height).toImage());
  });
  // The city pictures lay every track out, the longest part of the cook: beside the rest too.
  std::vector<CityPainter::Painted> cities;
  std::vector<std::string> cityErrors;
  std::thread cityPainter([&] {
    if (!trackDefinitions.empty()) cities = CityPainter::paintAll(trackDefinitions, cityErrors);
  });

  std::vector<SpriteArt> sprites;
  GenericSprites::paint(sprites);
  IconSprites::paint(sprites);
  RaceSprites::paint(sprites);
  const AtlasPacker::Result atlas = AtlasPacker::pack(sprites, 1024, 4);
  r.sprites = static_cast<int>(atlas.sprites.size());
  r.atlasWidth = atlas.image.width();
  r.atlasHeight = atlas.image.height();
  save(atlas.image.toImage(), kAtlasImage);
  written(writeText(outDir / kAtlasFile, AtlasPacker::describe(atlas, kAtlas)), kAtlasFile);

  if (!preview.empty()) {
    // Dark glass on the left half, light on the right, so that both white icons and dark panels show.
    Canvas backdrop(atlas.image.width(), atlas.image.height());
    backdrop.fill([&](V2 p, Paint& c) {
      const bool dark = p.x < 0.5f * static_cast<float>(backdrop.width());
      const bool check = (static_cast<int>(p.x) / 16 + static_cast<int>(p.y) / 16) % 2 == 0;
      c = dark ? Paint::rgb(check ? 60 : 70, check ? 78 : 88, check ? 96 : 106) : Paint::rgb(check ? 196 : 214, check ? 200 : 218, check ? 206 : 224);
      return 1.f;
    });
    backdrop.draw(atlas.image, 0, 0);
    if (!backdrop.toImage().writePng(preview)) r.errors.push_back(preview.string() + ": cannot be written");
  }
  save(CardPainter::flag(128, 85).toImage(), "UITexture/INA.png");
  written(writeText(outDir / kWinPrefab, WinPrefab::json(kAtlas)), kWinPrefab);

  save(CareerIcons::normal().toImage(), "UITexture/Normal.png");
  save(CareerIcons::knockOut().toImage(), "UITexture/KnockOut.png");
  save(CareerIcons::timeLimit().toImage(), "UITexture/TimeLimit.png");
  save(CareerIcons::cup(1).toImage(), "UITexture/goldCup.png");
  save(CareerIcons::cup(2).toImage(), "UITexture/silverCup.png");
  save(CareerIcons::cup(3).toImage(), "UITexture/bronzeCup.png");
  save(AchievementIcons::locked().toImage(), "UITexture/locked_achievement.png");
  save(AchievementIcons::unlocked().toImage(), "UITexture/unlock_achievement.png");
  // The package's own pictures, read by the packaged-image loaders.
  save(PackagedImages::logo(256, 128).toImage(), "StreamingAssets/files/logo.png");
  for (int i = 0; i < 3; ++i)
    save(PackagedImages::showcase(400, 240, i).toImage(), "StreamingAssets/files/showcase" + std::to_string(i + 1) + ".png");
  save(PackagedImages::tileBackground(240, 120).toImage(), "StreamingAssets/files/tile_background.png");

  cityPainter.join();
  r.errors.insert(r.errors.end(), cityErrors.begin(), cityErrors.end());
  for (const CityPainter::Painted& c : cities) save(c.image, "UITexture/citys/city" + std::to_string(c.track + 1) + ".png");
  cardPainter.join();
  for (std::size_t i = 0; i < cards.size(); ++i) save(cards[i], std::string("DummyAds/textures/") + kCards[i].name + ".png");
  return r;
}

}  // namespace rivora::uicook
