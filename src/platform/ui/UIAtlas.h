#pragma once
#include <filesystem>
#include <map>
#include <memory>
#include <string>
#include <string_view>

#include "platform/resources/Asset.h"

namespace rv {

class Resources;
class Texture;

/// Named rectangles of one image (`.atlas.json`): the sprites that UISprite draws.
///
///   {"texture": "UI/atlases/Hud", "sprites": {"button": {"rect": [x, y, w, h], "border": [l, b, r, t]}, ...}}
///
/// Rectangles are pixels of the image from its top-left corner; the border (optional, pixels) is the part of each
/// side that a sliced sprite keeps unstretched. Instead of "texture", {"generated": "shapes"} makes the engine's
/// own small image with the sprites "white" (plain), "round" (a rounded box, border 12), "frame" (its outline,
/// border 12) and "circle" (a disc): enough for plain panels, bars and buttons without art.
class UIAtlas : public Asset {
 public:
  struct Sprite {
    int x = 0, y = 0, width = 0, height = 0;
    int left = 0, bottom = 0, right = 0, top = 0;  ///< border, pixels
  };

  UIAtlas(std::shared_ptr<Texture> texture, std::map<std::string, Sprite, std::less<>> sprites);
  ~UIAtlas() override;

  const std::shared_ptr<Texture>& texture() const { return texture_; }
  /// Null for a name the atlas does not have.
  const Sprite* sprite(std::string_view name) const;
  const std::map<std::string, Sprite, std::less<>>& sprites() const { return sprites_; }

  /// The engine's generated atlas (see the class comment).
  static std::shared_ptr<UIAtlas> shapes();
  /// Reads an atlas file; its image loads through `store`. Null with the error reported (file and what).
  static std::shared_ptr<UIAtlas> parse(const std::string& bytes, const std::filesystem::path& file, Resources& store);

 private:
  std::shared_ptr<Texture> texture_;
  std::map<std::string, Sprite, std::less<>> sprites_;
};

}  // namespace rv
