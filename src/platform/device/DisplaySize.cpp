#include "platform/device/DisplaySize.h"

#include <cmath>
#include <utility>

#include "platform/device/Screen.h"

namespace rv {

namespace {
const Screen* boundScreen = nullptr;
std::function<std::optional<DisplaySize::Centimetres>()>& injected() {
  static std::function<std::optional<DisplaySize::Centimetres>()> q;
  return q;
}
}  // namespace

std::optional<DisplaySize::Centimetres> DisplaySize::fromPixels(int width, int height, float dpi) {
  if (!(dpi > 0.f) || !std::isfinite(dpi) || width <= 0 || height <= 0) return std::nullopt;
  return Centimetres{static_cast<float>(width) / dpi * centimetresPerInch,
                     static_cast<float>(height) / dpi * centimetresPerInch};
}

std::optional<DisplaySize::Centimetres> DisplaySize::query() {
  if (injected()) return injected()();
  if (!boundScreen) return std::nullopt;
  return fromPixels(boundScreen->width, boundScreen->height, boundScreen->dpi);
}

void DisplaySize::bind(const Screen* screen) { boundScreen = screen; }
const Screen* DisplaySize::bound() { return boundScreen; }

void DisplaySize::setQuery(std::function<std::optional<Centimetres>()> query) { injected() = std::move(query); }

}  // namespace rv
