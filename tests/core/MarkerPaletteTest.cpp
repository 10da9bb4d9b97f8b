#include <gtest/gtest.h>

#include <string>

#include "core/MarkerPalette.h"

namespace rivora {
namespace {

// Markers this far apart (CIE76 ΔE) read as different colours at a glance on a small map; 2.3 is the barely
// noticeable difference.
constexpr float apart = 20.f;

TEST(MarkerPalette, EveryPairOfEveryPaletteStaysApartForEachKindOfColourVision) {
  for (int p = 0; p < MarkerPalette::count; ++p) {
    const MarkerPalette::Colours& c = MarkerPalette::colours(p);
    const struct {
      const char* pair;
      rv::Color a, b;
    } pairs[] = {{"player/rival", c.player, c.rival}, {"player/line", c.player, c.line}, {"rival/line", c.rival, c.line}};
    for (ColourVision::Kind kind : ColourVision::kinds)
      for (const auto& pair : pairs)
        EXPECT_GE(ColourVision::difference(pair.a, pair.b, kind), apart)
            << "palette " << p << ", " << pair.pair << ", " << ColourVision::name(kind);
  }
}

TEST(MarkerPalette, TheSimulationMergesWhatEachKindCannotTellApart) {
  // An orange and an olive green of one lightness: plain to normal vision, one colour to a deuteranope and close
  // for a protanope; a blue and a green merge for a tritanope only.
  const rv::Color orange{0.8f, 0.35f, 0.f}, olive{0.45f, 0.55f, 0.f};
  EXPECT_GE(ColourVision::difference(orange, olive, ColourVision::Kind::Normal), 3.f * apart);
  EXPECT_LT(ColourVision::difference(orange, olive, ColourVision::Kind::Deuteranopia), apart / 2.f);
  EXPECT_LT(ColourVision::difference(orange, olive, ColourVision::Kind::Protanopia), apart);
  EXPECT_GE(ColourVision::difference(orange, olive, ColourVision::Kind::Tritanopia), 3.f * apart);
  const rv::Color blue{0.f, 0.45f, 0.7f}, green{0.f, 0.6f, 0.5f};
  EXPECT_GE(ColourVision::difference(blue, green, ColourVision::Kind::Deuteranopia), 2.f * apart);
  EXPECT_LT(ColourVision::difference(blue, green, ColourVision::Kind::Tritanopia), apart);
  const rv::Color red{0.9f, 0.1f, 0.1f};
  // Grey stays grey for every kind, and a colour is no distance from itself.
  for (ColourVision::Kind kind : ColourVision::kinds) {
    const rv::Color g = ColourVision::simulate({0.5f, 0.5f, 0.5f}, kind);
    EXPECT_NEAR(g.r, 0.5f, 0.02f) << ColourVision::name(kind);
    EXPECT_NEAR(g.g, 0.5f, 0.02f) << ColourVision::name(kind);
    EXPECT_NEAR(g.b, 0.5f, 0.02f) << ColourVision::name(kind);
    EXPECT_FLOAT_EQ(ColourVision::difference(red, red, kind), 0.f);
  }
  // An out-of-range setting reads the standard palette.
  EXPECT_EQ(&MarkerPalette::colours(7), &MarkerPalette::colours(0));
}

}  // namespace
}  // namespace rivora
