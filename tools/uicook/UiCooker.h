#pragma once
#include <filesystem>
#include <string>
#include <vector>

namespace rivora::uicook {

struct UiCookResult {
  std::vector<std::string> errors;
  int sprites = 0;
  int atlasWidth = 0, atlasHeight = 0;
  std::vector<std::string> files;  ///< written, relative to the output folder
  bool ok() const { return errors.empty(); }
};

/// Paints the interface art into the cooked content folder:
///   UI/atlases/Hud.png + Hud.atlas.json   every HUD, menu and results sprite (resource "UI/atlases/Hud")
///   UITexture/INA.png                      the flag of Indonesia, 128 × 85
///   DummyAds/textures/*.png                the in-house advert card backgrounds (1024 × 768, 768 × 1024, 320 × 50,
///                                          728 × 90 "banner_wide", 300 × 250)
///   gameResources/Particle_win.panel.json  the win celebration prefab
///   UITexture/Normal, KnockOut, TimeLimit  the career cards' race rules (126 × 98)
///   UITexture/goldCup, silverCup, bronzeCup  the cups of the best ranks (96 × 112)
///   UITexture/locked_achievement, unlock_achievement  the achievement cards' medals (128 × 128)
///   UITexture/citys/city1..city18.png      the career cards' pictures of the tracks (256 × 192), from the track
///                                          definitions when a folder of them is given
/// Everything is drawn from code and the track definitions; the same build writes the same bytes every time.
class UiCooker {
 public:
  UiCooker() = delete;
  static constexpr const char* kAtlas = "UI/atlases/Hud";
  /// With `preview`, also writes there a picture of the atlas over a dark and a light backdrop (for looking at it).
  /// With `trackDefinitions` (content/tracks), also the city pictures.
  static UiCookResult cook(const std::filesystem::path& outDir, const std::filesystem::path& preview = {},
                           const std::filesystem::path& trackDefinitions = {});
};

}  // namespace rivora::uicook
