#pragma once
#include <functional>
#include <optional>

namespace rv {

struct Screen;

/// The display's physical size, from its pixel size and its density. The query is injectable: the application
/// points it at its screen (`bind`); tests set a query of their own. A display that reports no density (offscreen
/// and headless runs, some drivers) has no physical size.
class DisplaySize {
 public:
  DisplaySize() = delete;
  static constexpr float centimetresPerInch = 2.54f;

  struct Centimetres {
    float width = 0.f;
    float height = 0.f;
  };

  /// The size in cm, or nothing when the density is unknown.
  static std::optional<Centimetres> query();
  /// Answers from `screen` (its pixels over its dots per inch) from now on; null answers nothing.
  static void bind(const Screen* screen);
  static const Screen* bound();
  /// Answers with `query` from now on (tests); an empty function goes back to the bound screen.
  static void setQuery(std::function<std::optional<Centimetres>()> query);
  /// Width × height pixels at `dpi` dots per inch, cm; nothing when `dpi` is not above 0 or a side is empty.
  static std::optional<Centimetres> fromPixels(int width, int height, float dpi);
};

}  // namespace rv
