#pragma once
#include <array>
#include <string_view>

#include "platform/core/Color.h"

namespace rivora {

/// The colours of the minimap: its track line, the player's marker and the rivals' markers, by the `palette`
/// setting. Both palettes keep every pair apart for the common colour blindnesses (ColourVision): "standard" is the
/// map as its materials draw it (white line, red player, dark grey rivals: apart by lightness as much as by hue),
/// "contrast" a yellow player over near-black rivals on a light blue line, for players who want more.
class MarkerPalette {
 public:
  MarkerPalette() = delete;

  struct Colours {
    rv::Color line;
    rv::Color player;
    rv::Color rival;
  };

  static constexpr int count = 2;
  /// Palette `index` (the setting's value; out of range: the standard one).
  static const Colours& colours(int index);
  /// The colours of the setting in force.
  static const Colours& current();
};

/// How a colour looks to a viewer with a colour vision deficiency, by the simulation of Machado, Oliveira and
/// Fernandes (2009) at full severity, and how far apart two colours look (CIE76 ΔE in L*a*b*, D65).
class ColourVision {
 public:
  ColourVision() = delete;

  enum class Kind { Normal, Protanopia, Deuteranopia, Tritanopia };
  static constexpr std::array<Kind, 4> kinds = {Kind::Normal, Kind::Protanopia, Kind::Deuteranopia, Kind::Tritanopia};
  static std::string_view name(Kind kind);

  /// The sRGB colour (alpha ignored) as the viewer sees it, in sRGB.
  static rv::Color simulate(const rv::Color& c, Kind kind);
  /// ΔE between two sRGB colours as a viewer of `kind` sees them.
  static float difference(const rv::Color& a, const rv::Color& b, Kind kind);
};

}  // namespace rivora
